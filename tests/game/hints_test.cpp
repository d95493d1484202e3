// The hint search, its order over several presses, and the automatic hint.
#include "table_fixture.h"

#include "records/utilities.h"

namespace {

class HintsTest : public TableTest {};

TEST_F(HintsTest, RepeatedPressesWalkTheCandidatesThenTheStock) {
    rules(0, 1);
    // Column 2: a black six alone at the bottom, playable on the red seven of
    // column 4. Column 5: a red five on a face-down card, playable on the six.
    play(TableBuilder()
             .column(0, {{card(S, 13), true}})
             .column(1, {{card(C, 13), true}})
             .column(2, {{card(C, 6), true}})
             .column(3, {{card(D, 13), true}})
             .column(4, {{card(D, 7), true}})
             .column(5, {{card(S, 2), false}, {card(H, 5), true}})
             .column(6, {{card(H, 13), true}})
             .stock({card(D, 10)})
             .build());
    EXPECT_EQ(game->getHint(true), game->getCard(card(C, 6)));
    EXPECT_EQ(game->getHint(true), game->getCard(card(H, 5)));
    EXPECT_EQ(game->getHint(true), nullptr);  // the draw hint
    ASSERT_NE(game->getGlow(), nullptr);
    EXPECT_EQ(game->getGlow()->getParent(), game->getCard(card(D, 10)));
    EXPECT_EQ(game->getHint(true), game->getCard(card(C, 6)));
}

TEST_F(HintsTest, AMoveThatFreesNothingIsNotHinted) {
    rules(0, 1);
    // The red five lies on a face-up black nine; moving it onto the black six
    // uncovers only that nine, which cannot go up.
    play(TableBuilder()
             .column(0, {{card(S, 13), true}})
             .column(1, {{card(C, 9), true}, {card(H, 5), true}})
             .column(2, {{card(S, 6), true}})
             .column(3, {{card(H, 13), true}})
             .column(4, {{card(D, 13), true}})
             .column(5, {{card(C, 13), true}})
             .column(6, {{card(D, 2), true}})
             .build());
    EXPECT_EQ(game->getHint(false), nullptr);
    EXPECT_EQ(game->getGlow(), nullptr);  // empty stock, no waste: nothing at all
}

TEST_F(HintsTest, OneAutomaticHintPerIdleSpellAndGlowsExpire) {
    rules(0, 1);
    play(TableBuilder().column(2, {{card(C, 6), true}}).column(4, {{card(D, 7), true}}).build());
    game->setHintTimer(Utilities::getTimeTick());
    frames(9 * 60);
    EXPECT_EQ(game->getGlow(), nullptr);
    frames(61 + 2);
    ASSERT_NE(game->getGlow(), nullptr);  // after 10 s without a touch
    EXPECT_EQ(game->getHintTimer(), -1);
    frames(46);  // a bright glow lasts 750 ms
    EXPECT_EQ(game->getGlow(), nullptr);
    frames(20 * 60);
    EXPECT_EQ(game->getGlow(), nullptr);  // no second automatic hint
}

}  // namespace
