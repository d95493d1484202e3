// The record windows and the app-list button, built in a running scene with
// the menu sheet, against a stand-in game layer and Java side.
#include "../shell/shell_fixture.h"

#include "engine/key_value_store.h"
#include "engine/sprite_frame_cache.h"
#include "records/applilink_handler.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/stat_data.h"
#include "shell/daily_result.h"
#include "shell/result.h"
#include "shell/settings_screen.h"
#include "shell/stats_menu.h"
#include "table/score_type.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The Java side of the game service and the ad network, counting what it is asked.
class ServiceJavaSide : public shelltest::FakeJavaSide {
public:
    // Set by the tests by hand. login() and logout() leave it alone, so a test can hold the time
    // between asking and the state changing.
    bool signedIn = false;
    int logins = 0, logouts = 0, statusChecks = 0;
    std::vector<int> boardsShown;
    // The first three entries are the player's own, with the rank first and the result third.
    // After them come groups of rank, name and result, so these nine strings make two rows.
    std::vector<std::string> daily = {"2", "", "1:40", "1", "Ana", "1:20", "2", "Me", "1:40"};
    std::map<int, std::vector<std::string>> dailyByBoard;  // when set, the answer of each board
    std::vector<int> dailyAsked;
    bool isLoggedIn() override { return signedIn; }
    // The count is at least 1 after the increment, so the result converts to true.
    bool login() override { return ++logins; }
    bool logout() override { return ++logouts; }
    bool showLeaderboard(int board) override {
        boardsShown.push_back(board);
        return true;
    }
    std::optional<std::vector<std::string>> loadDailyResults(int board) override {
        dailyAsked.push_back(board);
        // A board missing from the map gets an empty list, which is still an answer and not
        // nullopt.
        if (!dailyByBoard.empty()) return dailyByBoard[board];
        return daily;
    }
    bool checkApplilinkStatus() override { return ++statusChecks; }
};

// Finds the first item with this callback, or null. The caption is needed only where several items
// share a callback, as the table buttons of the statistics window do; an empty one matches any.
const NamedItem* item(const MenuWindow& window, const std::string& callback,
                      const std::string& caption = "") {
    for (const NamedItem& named : window.getItems())
        if (named.callback == callback && (caption.empty() || named.caption == caption)) return &named;
    return nullptr;
}

// The frame the app-list button shows.
const engine::SpriteFrame* frameOf(engine::Node* button) {
    // A null button, or one of another type, falls through the casts to null.
    auto* item = dynamic_cast<engine::MenuItemSprite*>(button);
    auto* sprite = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
    return sprite ? sprite->getFrame() : nullptr;
}

// The room a name has: from its column to the list's right edge.
float widthOfListColumn(const DailyResult& window) { return window.getListWidth() * 0.35f; }

// The handlers and settings used here are singletons that outlive a single test, so SetUp puts
// back what an earlier test may have left in them.
class RecordWindowsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Replaces the Java side that the base SetUp installed, and the settings are then loaded
        // again with this one in place.
        bridge::install(java);
        settings = Settings::getInstance();
        settings->loadSettings();
        ApplilinkHandler::getInstance()->updateJNI(ApplilinkHandler::kNoAnswerYet,
                                                   ApplilinkHandler::kUnreadUnknown);
        // Drops the callback a window of an earlier test may have left waiting.
        ApplilinkHandler::getInstance()->fireWhenReady(nullptr);
        SocialServices::getInstance()->clearData();
        SocialServices::getInstance()->setMyScore("");
        screen(720, 1280);
    }
    // Builds the window and puts it into the running scene. Options that the window reads while it
    // is built must be set before this call.
    template <class Window>
    engine::Ref<Window> open() {
        auto window = Window::create(&owner_);
        scene()->addChild(window, 998);
        return window;
    }

    Settings* settings = nullptr;
    // The bridge gets this same object, so a test can change the answers and read the counts while
    // windows are open.
    std::shared_ptr<ServiceJavaSide> java = std::make_shared<ServiceJavaSide>();
};

TEST_F(RecordWindowsTest, SettingsOptionsFlipAndAreStoredAtOnce) {
    auto window = open<SettingsScreen>();
    auto& store = engine::KeyValueStore::getInstance();
    const struct {
        const char* callback;
        const char* key;
    } options[] = {{"leftPressed", "HAND_TYPE"},
                   {"soundPressed", "SOUND_ON"},
                   {"notificationsPressed", "NOTIFICATIONS_ON"},
                   {"timerPressed", "TIMER_ON"},
                   {"movesPressed", "MOVES_ON"}};
    for (const auto& option : options) {
        // The fallback is what an option counts as before it is first stored: off for the hand, on
        // for the others. The check below falls back to the old value, so a push that stored
        // nothing fails.
        const bool before = store.getBool(option.key, option.callback != std::string("leftPressed"));
        item(*window, option.callback)->item->activate();
        EXPECT_EQ(store.getBool(option.key, before), !before) << option.key;
    }
    window->highlightPressed();
    // This option is stored as an int, so it stands outside the loop. The fallback 1 makes a
    // missing key fail.
    EXPECT_EQ(store.getInt("HIGHLIGHT", 1), 0);
}

TEST_F(RecordWindowsTest, TheScoreTypeGatesCumulativeScoring) {
    auto window = open<SettingsScreen>();
    EXPECT_TRUE(window->isCumulativeLocked());  // the next deal is standard
    window->vegasPressed();
    EXPECT_FALSE(window->isCumulativeLocked());
    EXPECT_EQ(settings->getNextScoring(), kVegasScore);
    EXPECT_EQ(settings->getScoring(), kStandardScore);  // the deal in play keeps its type
    // The box is unlocked by the Vegas choice above, so this push takes effect.
    window->cumulativePressed();
    EXPECT_TRUE(settings->getCumulative());
    window->nonePressed();
    // Leaving Vegas clears the option as well as locking the box.
    EXPECT_FALSE(settings->getCumulative());
    EXPECT_TRUE(window->isCumulativeLocked());
    // A push on the locked box must change nothing.
    window->cumulativePressed();
    EXPECT_FALSE(settings->getCumulative());

    // Winnable deals are never Vegas: the button and the box cannot be used.
    settings->setWinnable(true);
    // A second window, because the first was built before the deals became winnable.
    auto winnable = open<SettingsScreen>();
    EXPECT_FALSE(item(*winnable, "vegasPressed")->item->isEnabled());
    EXPECT_TRUE(winnable->isCumulativeLocked());
    winnable->vegasPressed();
    // kNoScore is what nonePressed() left above, so the refused push changed nothing.
    EXPECT_EQ(settings->getNextScoring(), kNoScore);
}

TEST_F(RecordWindowsTest, TheSignInItemWaitsForTheStateToChange) {
    auto window = open<SettingsScreen>();
    engine::MenuItem* signIn = item(*window, "loginPushed")->item;
    signIn->activate();
    EXPECT_FALSE(signIn->isEnabled());
    signIn->activate();  // disabled: no second sign-in
    EXPECT_EQ(java->logins, 1);
    // update() watches the sign-in state. As long as it is what it was at the push, the item stays
    // disabled.
    window->update(0);
    EXPECT_FALSE(signIn->isEnabled());
    java->signedIn = true;
    window->update(0);
    EXPECT_TRUE(signIn->isEnabled());
    // The same button signs out once the player is signed in.
    window->loginPushed();
    EXPECT_EQ(java->logouts, 1);
}

TEST_F(RecordWindowsTest, TheStatisticsWindowShowsTheRecordOfTheSelectedMode) {
    // The record of random deals at draw 3. It is pushed, and the settings turned to draw 3,
    // before the window opens, so that the window finds it.
    StatData record(0, 3);
    record.setWins(4);
    record.setCurrentStreak(2);
    record.addStandardScore(7300, "3/10/2026");
    record.push();
    settings->setNumCardsFlipped(3);
    auto window = open<StatsMenu>();
    EXPECT_EQ(window->getRecord().getWins(), 4);
    EXPECT_EQ(window->getShownTable(), StatsMenu::kNormalTable);
    EXPECT_TRUE(item(*window, "tableButtonPushed", "Vegas")->item->isEnabled());

    // False picks the winnable deals, as in the home menu. Nothing was recorded for them, so the
    // wins drop from 4 to 0, and Vegas is off because winnable deals have no such scoring.
    window->winnablePushed(false);
    EXPECT_EQ(window->getRecord().getWins(), 0);
    EXPECT_FALSE(item(*window, "tableButtonPushed", "Vegas")->item->isEnabled());
    window->tableButtonPushed(StatsMenu::kMovesTable, true);
    EXPECT_EQ(window->getShownTable(), StatsMenu::kMovesTable);

    // Signed out, the leaderboard waits for the sign-in, then shows the window's mode.
    window->gcPushed();
    EXPECT_EQ(java->logins, 1);
    window->update(0);
    EXPECT_TRUE(java->boardsShown.empty());
    java->signedIn = true;
    window->update(0);
    // A second update after the sign-in: the pending request must be used up by the first, or
    // board 6 would be listed twice.
    window->update(0);
    EXPECT_EQ(java->boardsShown, (std::vector<int>{6}));  // draw 3, winnable

    // Signed in, too, the trophy opens the board of the mode on show, not the settings' one.
    window->drawPushed(true);
    window->winnablePushed(true);
    window->gcPushed();
    EXPECT_EQ(java->boardsShown.back(), 3);  // draw 1, random
    // The window's buttons change only the mode it shows; the option for the next deal stays at 3.
    EXPECT_EQ(settings->getNumCardsFlipped(), 3);
}

TEST_F(RecordWindowsTest, TheDailyBoardOrTheSignInPrompt) {
    // Differs from the 1:40 in the service's answer, so the replacement further down can be seen.
    settings->setDailyTime("2:00");
    auto signedOut = open<DailyResult>();
    // Without a sign-in there are no rows, and the service is not even asked.
    EXPECT_EQ(signedOut->getRowCount(), 0u);
    EXPECT_TRUE(java->dailyAsked.empty());
    EXPECT_EQ(DailyResult::convertRank(-1), "-");

    java->signedIn = true;
    auto window = open<DailyResult>();
    // Opening the window fetches the score board, 12, by itself; the time board is 13.
    EXPECT_EQ(java->dailyAsked, (std::vector<int>{12}));
    EXPECT_EQ(window->getRowCount(), 2u);
    window->newBoard(DailyResult::kTimeBoard);
    EXPECT_EQ(java->dailyAsked.back(), 13);
    // The service's own result of the player becomes the day's text.
    EXPECT_EQ(settings->getDailyTime(), "1:40");
    window->newBoard(DailyResult::kTimeBoard);  // already shown: nothing
    EXPECT_EQ(java->dailyAsked.size(), 2u);
}

// Names come from players in any script: every one is drawn with glyphs in
// either language, and a long one is cut, not shrunk.
TEST_F(RecordWindowsTest, TheDailyBoardDrawsNamesInAnyScriptAndCutsLongOnes) {
    const std::string longName =
        "Zo\u00eb M\u00fcller-L\u00fcdenscheidt the Magnificent Champion of Everything";
    const std::vector<std::string> names = {
        "\u5c71\u7530\u592a\u90ce", "Oc\u00e9ane", longName,
        "\u4f50\u85e4\u82b1\u5b50\u3055\u3093\u3068\u5c71\u7530\u592a\u90ce\u3055\u3093\u3068\u4f50\u85e4"};
    // A player without a rank: -1, then two empty entries. The rows added below follow as groups
    // of three.
    java->daily = {"-1", "", ""};
    for (std::size_t i = 0; i < names.size(); ++i)
        java->daily.insert(java->daily.end(), {std::to_string(i + 1), names[i], "100"});
    java->signedIn = true;
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        java->lang = lang;
        auto window = open<DailyResult>();
        std::vector<engine::Label*> labels;
        // A std::function, because the lambda has to call itself to reach labels at any depth.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n)) labels.push_back(l);
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(window.get());
        // Starts over for each language. The first name found sets the size that the other three
        // must share.
        float nameSize = 0;
        for (const std::string& name : names) {
            // Six bytes tell the four names apart and are short enough to survive the cut. A
            // Japanese character here takes three bytes, so that is two of them.
            const std::string cut = name.substr(0, 6);
            auto found = std::find_if(labels.begin(), labels.end(), [&](engine::Label* l) {
                return l->getString().compare(0, cut.size(), cut) == 0;
            });
            // Stops before the end iterator is dereferenced below.
            ASSERT_NE(found, labels.end()) << name;
            engine::Label* label = *found;
            for (char32_t cp : engine::decodeUtf8(label->getString()))
                EXPECT_TRUE(label->getFont()->hasGlyph(cp))
                    << name << " U+" << std::hex << static_cast<int>(cp);
            // A scale of 1 together with the shared font size rules out both ways of shrinking a
            // long name.
            EXPECT_EQ(label->getScaleX(), 1.0f) << name;
            if (nameSize == 0) nameSize = label->getTTFSize();
            EXPECT_EQ(label->getTTFSize(), nameSize) << name;
            const bool isLong = name == longName || name == names.back();
            if (isLong) {
                const std::string shown = label->getString();
                // The ellipsis takes three bytes in UTF-8. A shorter text would make the unsigned
                // size() - 3 wrap round.
                ASSERT_GE(shown.size(), 3u);
                EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
                // Without the ellipsis, the text must be the exact start of the name. A label of 9
                // bytes, for example, has its first 6 compared.
                EXPECT_EQ(name.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
                EXPECT_LT(label->getContentSize().width, widthOfListColumn(*window)) << shown;
            } else {
                EXPECT_EQ(label->getString(), name);
            }
        }
    }
}

// After the moves board was the last one fetched, the score board opened
// signed out shows (and keeps) the day's score, not the moves.
TEST_F(RecordWindowsTest, ThePlayersRowIsOfTheBoardShownEvenAfterSigningOut) {
    // Boards 12, 13 and 14 are score, time and moves. Each has its own result, so a row taken from
    // the wrong board shows at once.
    java->dailyByBoard = {{12, {"1", "", "27,579", "1", "Me", "27,579"}},
                          {13, {"1", "", "3:05", "1", "Me", "3:05"}},
                          {14, {"1", "", "95", "1", "Me", "95"}}};
    settings->setDailyScore("27,579");
    java->signedIn = true;
    {
        auto window = open<DailyResult>();
        EXPECT_EQ(window->getMyScoreText(), "27,579");
        window->newBoard(DailyResult::kTimeBoard);
        // Leaves the moves as the last board fetched, which is the state the signed-out window
        // below has to cope with.
        window->newBoard(DailyResult::kMovesBoard);
        EXPECT_EQ(window->getMyScoreText(), "95");
        EXPECT_EQ(window->getMyRankText(), "1");
        window->removeFromParent();
    }
    java->signedIn = false;
    // Signed out, the text comes from the stored score and the rank turns into a dash.
    auto window = open<DailyResult>();
    EXPECT_EQ(window->getMyScoreText(), "27,579");
    EXPECT_EQ(window->getMyRankText(), "-");
    EXPECT_EQ(settings->getDailyScore(), "27,579");
    // The moves fetched earlier stay in their own setting, and the score has not been overwritten
    // by them, in memory or in the store.
    EXPECT_EQ(settings->getDailyMoves(), "95");
    EXPECT_EQ(engine::KeyValueStore::getInstance().getString("DAILY_SCORE", ""), "27,579");
}

TEST_F(RecordWindowsTest, TheResultWindowShowsTheModesLeaderboard) {
    java->signedIn = true;
    // Set before the window opens. The number of cards is left as loaded, and the board for
    // winnable deals is then 0.
    settings->setWinnable(true);
    auto window = open<Result>();
    window->gcPushed();
    EXPECT_EQ(java->boardsShown, (std::vector<int>{0}));
    item(*window, "newGamePushed")->item->activate();
    EXPECT_EQ(owner_.calls.back(), "restartGame");
}

TEST_F(RecordWindowsTest, TheAppListButtonComesWithTheNetworksAnswerOnTheNewestWindow) {
    ApplilinkHandler* handler = ApplilinkHandler::getInstance();
    // Both windows are built before the network has answered, so neither has a button yet.
    auto older = open<Result>();
    auto newer = open<StatsMenu>();
    EXPECT_EQ(older->getAdButton(), nullptr);
    EXPECT_EQ(newer->getAdButton(), nullptr);
    // Storing the answer and telling the waiting window are two steps; the button is expected only
    // after the second. Three unread entries call for the frame "adButtonNew".
    handler->updateJNI(ApplilinkHandler::kAvailable, 3);
    handler->fireCallbackJNI();
    EXPECT_EQ(older->getAdButton(), nullptr);
    ASSERT_NE(newer->getAdButton(), nullptr);
    EXPECT_EQ(frameOf(newer->getAdButton()),
              engine::SpriteFrameCache::getInstance().getFrame("adButtonNew").get());
    const engine::Rect box = worldBox(newer->getAdButton());
    EXPECT_NEAR(box.getMaxX(), 720, 1);  // the screen's top-right corner
    EXPECT_NEAR(box.getMaxY(), 1280, 1);

    // Once available, a window gets the button as it is built: plain without unread entries.
    handler->updateJNI(ApplilinkHandler::kAvailable, 0);
    // No callback is fired this time: the window reads the stored answer while it is built.
    auto plain = open<SettingsScreen>();
    ASSERT_NE(plain->getAdButton(), nullptr);
    EXPECT_EQ(frameOf(plain->getAdButton()),
              engine::SpriteFrameCache::getInstance().getFrame("adButton").get());
    EXPECT_EQ(item(*plain, "adRecommendClicked")->callback, "adRecommendClicked");

    // Not available: every new window asks the network again, and gets no button.
    handler->updateJNI(2, 0);
    auto none = open<DailyResult>();
    EXPECT_EQ(none->getAdButton(), nullptr);
    // The windows before this one opened with no answer yet or with the list available, and none
    // of them asked, so the count is exactly 1.
    EXPECT_EQ(java->statusChecks, 1);
    none->adListError();
    // An error in the list is passed to the owner as popup 16.
    EXPECT_EQ(owner_.calls.back(), "createYesNoPopup 16");
}

}  // namespace
