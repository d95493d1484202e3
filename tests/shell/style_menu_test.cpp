// The style and custom theme windows: what a pick loads and stores, the
// locked custom button, the hidden buttons, the pages of the custom rows.
#include "shell_fixture.h"

#include "engine/key_value_store.h"
#include "records/settings.h"
#include "shell/custom_menu.h"
#include "shell/footer.h"
#include "shell/style_menu.h"
#include "text/text_tables.h"

namespace shelltest {
namespace {

using StyleMenuTest = ShellTest;

// The owner loads themes into the settings as the game does.
class ThemeOwner : public FakeOwner {
public:
    // Both halves are written after the call is logged, so a menu that reads the settings once
    // loadTheme returns finds the new theme. FakeOwner alone would only log, and the framed theme
    // would stay as it was.
    void loadTheme(const std::string& theme) override {
        FakeOwner::loadTheme(theme);
        Settings::getInstance()->setCardTheme(theme);
        Settings::getInstance()->setBGTheme(theme);
    }
    // Only the card half changes here and only the backdrop half in loadBG. That is how the two
    // can come to differ, as in the CUSTOM case below.
    void loadCards(const std::string& theme) override {
        FakeOwner::loadCards(theme);
        Settings::getInstance()->setCardTheme(theme);
    }
    void loadBG(const std::string& theme) override {
        FakeOwner::loadBG(theme);
        Settings::getInstance()->setBGTheme(theme);
    }
};

// Callback and caption must both match exactly, and the first match wins. The custom button is
// looked up with an empty caption. The result is null when nothing matches, so callers that can't
// be sure assert on it before they use it.
const NamedItem* itemWith(const MenuWindow& window, const std::string& callback, const std::string& caption) {
    for (const NamedItem& named : window.getItems())
        if (named.callback == callback && named.caption == caption) return &named;
    return nullptr;
}

// The footer is handed to the owner before the pick, because the menu can reach it only through
// getFooter(). Without it there would be no bar to compare afterwards.
TEST_F(StyleMenuTest, APickLoadsBothHalvesStoresThemAndRebuildsWithTheFooter) {
    ThemeOwner owner;
    owner.state = WindowOwner::kStyle;
    auto footer = Footer::create(&owner);
    owner.footer = footer;
    auto menu = StyleMenu::create(&owner);
    scene()->addChild(menu, 998);
    // The old preview and bar are noted before the pick and compared by address afterwards. A node
    // that was merely updated in place would compare equal and fail the test.
    const auto oldPreview = menu->getPreview();
    engine::Node* oldBar = footer->getBar();
    menu->stylePushed("fantasy");
    // The whole log is compared, so a pick must be one loadTheme call. A loadCards plus a loadBG
    // would give the same settings but fail here.
    EXPECT_EQ(owner.calls, std::vector<std::string>{"loadTheme fantasy"});
    auto& store = engine::KeyValueStore::getInstance();
    // The default is an empty string, so a key that was not written can't pass for a stored theme.
    EXPECT_EQ(store.getString("CARD_THEME", ""), "fantasy");
    EXPECT_EQ(store.getString("BG_THEME", ""), "fantasy");
    EXPECT_NE(menu->getPreview(), oldPreview);
    EXPECT_NE(footer->getBar(), oldBar);
    // Six theme buttons and the custom button make seven, the two hidden themes included. A
    // rebuild that added to the old list instead of replacing it would give a higher count.
    EXPECT_EQ(menu->getItems().size(), 7u);
}

TEST_F(StyleMenuTest, TheThemeInUseIsFramedAndNamed) {
    struct Case {
        const char* cards;
        const char* backdrop;
        int wins;
        const char* framed;  // the caption of the framed button; "" for none, "custom" for the custom button
        const char* name;
    };
    // Equal halves name one theme and frame its button. Modern cards on a fantasy backdrop count
    // as CUSTOM, with 3 wins stored so that the custom button is unlocked. The snp3 theme has a
    // name but no frame, as its button is hidden.
    for (const Case& c :
         {Case{"modern", "modern", 0, "modern", "MODERN"},
          Case{"halloween", "halloween", 0, "halloween", "HALLOWEEN"},
          Case{"modern", "fantasy", 3, "custom", "CUSTOM"}, Case{"snp3", "snp3", 0, "", "SAKURA"}}) {
        SCOPED_TRACE(std::string(c.cards) + "/" + c.backdrop);
        // The settings are one shared object, so each case writes all three values before it
        // creates its menu. Otherwise it would inherit those of the case before.
        Settings::getInstance()->setCardTheme(c.cards);
        Settings::getInstance()->setBGTheme(c.backdrop);
        Settings::getInstance()->setNumChallengesWon(c.wins);
        ThemeOwner owner;
        auto menu = StyleMenu::create(&owner);
        EXPECT_EQ(menu->getActiveName(), c.name);
        engine::Sprite* mark = menu->getActiveMark();
        if (std::string(c.framed).empty()) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        // "custom" is a marker of this table and not a caption, so it is turned into a lookup by
        // callback.
        const NamedItem* framed = std::string(c.framed) == "custom"
                                      ? itemWith(*menu, "customPushed", "")
                                      : itemWith(*menu, "stylePushed", c.framed);
        ASSERT_NE(framed, nullptr);
        EXPECT_EQ(mark->getPosition(), framed->item->getPosition());
        // The mark's width is taken as drawn, with its scale. It has to be wider than the button,
        // or the frame would be hidden by what it surrounds.
        EXPECT_GT(mark->getContentSize().width * mark->getScaleX(), framed->item->getContentSize().width);
    }
    // A pick moves the frame to the new theme.
    ThemeOwner owner;
    // The loop ends with snp3 stored for both halves, so this menu starts without a frame. The
    // pick therefore has to create one and not just shift it.
    auto menu = StyleMenu::create(&owner);
    menu->stylePushed("fantasy");
    EXPECT_EQ(menu->getActiveName(), "FANTASY");
    // The button is looked up again after the pick, since the pick rebuilds the window and its
    // items.
    EXPECT_EQ(menu->getActiveMark()->getPosition(),
              itemWith(*menu, "stylePushed", "fantasy")->item->getPosition());
}

TEST_F(StyleMenuTest, TheCustomButtonOpensOnlyFromThreeDailyWins) {
    struct Case {
        int wins;
        const char* frame;
        const char* call;
    };
    // 2 and 3 are the two sides of the limit, and 5 shows that the button stays open above it. The
    // numbers in the calls are the popup type and the state as FakeOwner prints them, so
    // renumbering either enum changes these strings.
    for (const Case& c : {Case{2, "lock", "createYesNoPopup 13"}, Case{3, "CustomTheme", "switchState 9"},
                          Case{5, "CustomTheme", "switchState 9"}}) {
        Settings::getInstance()->setNumChallengesWon(c.wins);
        owner_.calls.clear();
        auto menu = StyleMenu::create(&owner_);
        EXPECT_EQ(menu->getCustomFrame(), c.frame);
        menu->customPushed();
        EXPECT_EQ(owner_.calls, std::vector<std::string>{c.call}) << c.wins;
    }
}

// The two buttons stay in the item list, so code that counts or searches items still meets them.
// Hiding alone is not enough: each must be disabled as well.
TEST_F(StyleMenuTest, TheSeasonalAndSpecialButtonsAreBuiltButNeitherShowNorAnswer) {
    auto menu = StyleMenu::create(&owner_);
    scene()->addChild(menu, 998);
    for (const char* theme : {"snp3", "christmas"}) {
        const NamedItem* named = itemWith(*menu, "stylePushed", theme);
        ASSERT_NE(named, nullptr) << theme;
        EXPECT_FALSE(named->item->isVisible());
        EXPECT_FALSE(named->item->isEnabled());
    }
    for (const char* theme : {"classic", "modern", "fantasy", "halloween"})
        EXPECT_TRUE(itemWith(*menu, "stylePushed", theme)->item->isEffectivelyVisible()) << theme;
}

TEST_F(StyleMenuTest, WindowsStayOnScreenAndAwayFromThePreview) {
    for (const engine::Size size : {engine::Size{720, 1280}, engine::Size{1280, 720}}) {
        // This makes a new scene, so it has to run before the menu is created and added. A menu
        // made earlier would be laid out for the previous window size.
        screen(size.width, size.height);
        for (bool custom : {false, true}) {
            // The base class reference keeps the menu, and with it the raw preview pointer, alive
            // after the typed variable of either branch has gone out of scope.
            engine::Ref<MenuWindow> menu;
            engine::Sprite* preview;
            if (custom) {
                auto c = CustomMenu::create(&owner_);
                preview = c->getPreview();
                menu = c;
            } else {
                auto s = StyleMenu::create(&owner_);
                preview = s->getPreview();
                menu = s;
            }
            scene()->addChild(menu, 998);
            const engine::Rect window = worldBox(menu->getBackground());
            engine::Rect picture = worldBox(preview);
            // Touching the window's edge is allowed; reaching over it is not.
            picture = {picture.getMinX() + 1, picture.getMinY() + 1, picture.size.width - 2,
                       picture.size.height - 2};
            // The picture was shrunk by one point on each side, so a shared edge does not count as
            // an intersection. The screen checks below use the same shrunk box, which gives the
            // picture one point of slack and the window none.
            EXPECT_FALSE(window.intersectsRect(picture)) << size.width << (custom ? " custom" : " style");
            for (const engine::Rect& r : {window, picture}) {
                EXPECT_GE(r.getMinX(), 0);
                EXPECT_LE(r.getMaxX(), size.width);
                // The lower limit is the target bar height, 128 in the fake owner, and not 0: the
                // strip at the foot of the screen must stay free.
                EXPECT_GE(r.getMinY(), owner_.bar);
                EXPECT_LE(r.getMaxY(), size.height);
            }
            menu->removeFromParent();
        }
    }
}

TEST_F(StyleMenuTest, ATouchOutsideEitherWindowGoesBack) {
    auto style = StyleMenu::create(&owner_);
    auto custom = CustomMenu::create(&owner_);
    for (MenuWindow* menu : {static_cast<MenuWindow*>(style.get()), static_cast<MenuWindow*>(custom.get())}) {
        scene()->addChild(menu, 998);
        // Both menus share one owner, so the log is emptied for each. Only one menu is in the
        // scene at a time, which leaves no doubt about which of them answered.
        owner_.calls.clear();
        const engine::Rect bg = worldBox(menu->getBackground());
        auto& touches = engine::Director::getInstance().getEventDispatcher();
        // Two points above the lower edge is still inside the window and two points below it is
        // outside. The pair of taps pins the border to within four points.
        touches.touchBegan({bg.getMidX(), bg.getMinY() + 2});
        touches.touchEnded({bg.getMidX(), bg.getMinY() + 2});
        EXPECT_TRUE(owner_.calls.empty());
        touches.touchBegan({bg.getMidX(), bg.getMinY() - 2});
        touches.touchEnded({bg.getMidX(), bg.getMinY() - 2});
        EXPECT_EQ(owner_.calls, std::vector<std::string>{"goBack"});
        menu->removeFromParent();
    }
}

using CustomMenuTest = ShellTest;

TEST_F(CustomMenuTest, SelectorsMarkTheStoredCardsAndBackdrop) {
    Settings::getInstance()->setCardTheme("modern");
    Settings::getInstance()->setBGTheme("halloween");
    auto menu = CustomMenu::create(&owner_);
    EXPECT_EQ(menu->getCardPage(), 0);
    EXPECT_EQ(menu->getBackdropPage(), 0);
    EXPECT_TRUE(menu->getCardSelector()->isVisible());
    EXPECT_TRUE(menu->getBackdropSelector()->isVisible());
    // Thumbnails are addressed by index, with modern at 1, fantasy at 2 and halloween at 3 in both
    // rows. True asks for the card row and false for the backdrop row.
    EXPECT_EQ(menu->getCardSelector()->getPosition(), menu->getThumbnails(true)[1]->getPosition());
    EXPECT_EQ(menu->getBackdropSelector()->getPosition(), menu->getThumbnails(false)[3]->getPosition());
}

TEST_F(CustomMenuTest, PicksLoadOneHalfAndMoveItsSelector) {
    ThemeOwner owner;
    auto menu = CustomMenu::create(&owner);
    // A pick passes the thumbnail's index and the menu turns it into a theme name: 2 becomes
    // fantasy, 1 becomes modern. Reordering the row would change what these calls load.
    menu->cardPushed(2);
    menu->bgPushed(1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"loadCards fantasy", "loadBG modern"}));
    auto& store = engine::KeyValueStore::getInstance();
    EXPECT_EQ(store.getString("CARD_THEME", ""), "fantasy");
    EXPECT_EQ(store.getString("BG_THEME", ""), "modern");
    EXPECT_EQ(menu->getCardSelector()->getPosition(), menu->getThumbnails(true)[2]->getPosition());
    EXPECT_EQ(menu->getBackdropSelector()->getPosition(), menu->getThumbnails(false)[1]->getPosition());
}

TEST_F(CustomMenuTest, ASeasonalThemeOpensItsRowOnTheArrowsPage) {
    Settings::getInstance()->setCardTheme("christmas");
    auto menu = CustomMenu::create(&owner_);
    scene()->addChild(menu, 998);
    auto shown = [](const std::vector<engine::Ref<engine::MenuItem>>& items) {
        int n = 0;
        for (const auto& item : items) n += item->isEffectivelyVisible();
        return n;
    };
    // The items are read afresh on every call, so the same helper still counts correctly after
    // init() has rebuilt the window.
    auto arrows = [&](const char* callback) {
        int n = 0;
        for (const NamedItem& named : menu->getItems())
            n += named.callback == callback && named.item->isEffectivelyVisible();
        return n;
    };
    EXPECT_EQ(menu->getCardPage(), 1);
    EXPECT_EQ(shown(menu->getThumbnails(true)), 0);
    EXPECT_EQ(arrows("cardArrowPushed"), 2);
    EXPECT_FALSE(menu->getCardSelector()->isVisible());
    // The backdrop row is the standard page: thumbnails, no arrows.
    EXPECT_EQ(shown(menu->getThumbnails(false)), 4);
    EXPECT_EQ(arrows("bgArrowPushed"), 0);

    for (const int step : {-1, 1}) {
        // Running init() again reads the stored theme and returns the row to page 1, so both steps
        // start from the same place. With two pages, -1 leads from 1 to 0 and +1 wraps round to 0.
        menu->init();
        menu->cardArrowPushed(step);
        EXPECT_EQ(menu->getCardPage(), 0);
        EXPECT_EQ(shown(menu->getThumbnails(true)), 4);
        EXPECT_EQ(arrows("cardArrowPushed"), 0);
        // The stored theme is none of the four: nothing is marked.
        EXPECT_FALSE(menu->getCardSelector()->isVisible());
    }
}

}  // namespace
// A stored theme outside the four leaves the selector with no thumbnail to
// stand under: the first pick must still put it on the row, not half outside.
TEST_F(CustomMenuTest, AFirstPickFromAnotherThemeMarksThePickedThumbnail) {
    for (const bool cards : {true, false})
        for (const char* stored : {"christmas", "snp3"}) {
            SCOPED_TRACE(std::string(cards ? "cards " : "backdrop ") + stored);
            ThemeOwner owner;
            // The half that is not under test gets classic, one of the four, so only the tested
            // row starts without a thumbnail to mark.
            Settings::getInstance()->setCardTheme(cards ? stored : "classic");
            Settings::getInstance()->setBGTheme(cards ? "classic" : stored);
            auto menu = CustomMenu::create(&owner);
            // The row has to leave the arrows page before a thumbnail can be picked. Either
            // direction leads to the thumbnails, so one row steps forward and the other back.
            cards ? menu->cardArrowPushed(1) : menu->bgArrowPushed(-1);
            engine::Sprite* selector = cards ? menu->getCardSelector() : menu->getBackdropSelector();
            // The hidden state is checked before the pick, so the visible one afterwards must come
            // from the pick itself.
            EXPECT_FALSE(selector->isVisible());
            cards ? menu->cardPushed(3) : menu->bgPushed(3);
            EXPECT_TRUE(selector->isVisible());
            EXPECT_EQ(selector->getPosition(), menu->getThumbnails(cards)[3]->getPosition());
        }
}

}  // namespace shelltest
