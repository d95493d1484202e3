// A new card theme on a table in play.
#include "table_fixture.h"

#include "engine/sprite_frame_cache.h"
#include "records/settings.h"

namespace {

class ThemesTest : public TableTest {};

TEST_F(ThemesTest, ANewCardSheetReachesEveryCardAndPlaceAtOnce) {
    rules(0, 1);
    play(TableBuilder()
             .column(0, {{card(C, 5), false}, {card(H, 12), true}})
             .foundation(0, {card(D, 1)})
             .waste({card(S, 3), card(H, 9)})
             .stock({card(C, 7), card(D, 13)})
             .build());
    auto& frames = engine::SpriteFrameCache::getInstance();
    // This address is kept only to be compared with the new sheet's, so the old texture is not
    // read after the theme change.
    const engine::Texture* before = frames.getFrame("card_front")->getTexture();
    ASSERT_NE(Settings::getInstance()->getCardTheme(), "modern");

    game->loadTheme("modern");
    game->placeCards(false);
    const engine::Texture* sheet = frames.getFrame("card_front")->getTexture();
    // If the frame name still led to the old texture, the sheet comparisons below could pass with
    // no new theme loaded.
    ASSERT_NE(sheet, before);
    auto shown = [](engine::Node* node) {
        return static_cast<engine::Sprite*>(node)->getFrame()->getTexture();
    };
    // Seven cards are placed by name above and the other 45 lie face down in column 6, so the loop
    // meets both kinds.
    for (int id = 0; id < 52; ++id) {
        Card* c = game->getCard(id);
        SCOPED_TRACE(testing::Message() << "card " << id << (c->getFlipped() ? " face up" : " face down"));
        // Frames are compared by address: a card must hold the very frame the cache now has under
        // that name.
        EXPECT_EQ(c->getFrame(), frames.getFrame(c->getFlipped() ? "card_front" : "card_back").get());
        EXPECT_EQ(c->getChildren().size(), c->getFlipped() ? 3u : 0u);
        for (const auto& part : c->getChildren()) EXPECT_EQ(shown(part.get()), sheet);
    }
    EXPECT_EQ(shown(game->getStockBase()), sheet);
}

}  // namespace
