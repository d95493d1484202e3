// What the home screen asks of the game layer: the news check, the
// daily-challenge button, and the help window's back steps.
#include "table_fixture.h"

#include "engine/clock.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/help_menu.h"
#include "shell/home_menu.h"
#include "shell/popup_type.h"

namespace {

using HomeScreenTest = TableTest;

// Drives the home screen's news check, challenge button and help window, and judges them by the
// popup requested or the state reached. The news tests put a feed into the static newsJson and set
// nextNewsTime to 0 so that a look is due; a look then requests the news popup or leaves the
// request at -1. They clear the feed at the end, because it outlives the fixture. This feed is the
// whole one, with both languages and an hour until the next look.
constexpr const char* kFeed =
    R"({"available": 1, "next": 3600, "message": "Hello", "message_j": "こんにちは", "withUrl": 1,
        "url": "https://news.example/en", "url_j": "https://news.example/ja"})";

TEST_F(HomeScreenTest, AFeedShowsOnlyWhenWholeAndWellTyped) {
    struct Case {
        const char* name;
        std::string json;
        bool shown;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"not JSON", "{available: 1", false},
        {"an array", "[1, 2]", false},
        {"not available", R"({"available": 0, "next": 10, "message": "a", "message_j": "b", "withUrl": 1,
                              "url": "https://a", "url_j": "https://b"})",
         false},
        {"a number for the message", R"({"available": 1, "next": 10, "message": 5, "message_j": "b",
                                         "withUrl": 1, "url": "https://a", "url_j": "https://b"})",
         false},
        {"a string for next", R"({"available": 1, "next": "10", "message": "a", "message_j": "b",
                                  "withUrl": 1, "url": "https://a", "url_j": "https://b"})",
         false},
        {"whole", kFeed, true},
    };
    for (const Case& c : cases) {
        // Both the popup and the waiting time can carry over from the case before. An open popup
        // holds the news back, and a feed's "next" can put off the following look.
        game->closePopup();
        Solitaire::nextNewsTime = 0;
        Solitaire::newsJson = c.json;
        game->checkNews();
        EXPECT_EQ(game->getRequestedPopup(), c.shown ? kPopupNews : -1) << c.name;
    }
    // Index 0 picks the plain fields and index 1 those ending in "_j".
    EXPECT_EQ(game->getNewsMessage(0), "Hello");
    EXPECT_EQ(game->getNewsLink(1), "https://news.example/ja");
    Solitaire::newsJson.clear();
}

TEST_F(HomeScreenTest, AFeedWaitsItsTimeEvenWhenItLacksALink) {
    // Without "url_j" nothing shows, but the next look waits "next" seconds.
    Solitaire::nextNewsTime = 0;
    Solitaire::newsJson = R"({"available": 1, "next": 60, "message": "a", "message_j": "b", "withUrl": 1,
                              "url": "https://a"})";
    game->checkNews();
    EXPECT_EQ(game->getRequestedPopup(), -1);
    Solitaire::newsJson = kFeed;
    // The feed is whole now, but the 60 seconds taken from the incomplete one have not passed.
    game->checkNews();
    EXPECT_EQ(game->getRequestedPopup(), -1);
    // In milliseconds: 61 seconds, just past the wait of 60.
    engine::Clock::advance(61000);
    // An open popup holds the news back without using up its turn.
    game->createYesNoPopup(kPopupCustomLocked);
    game->checkNews();
    EXPECT_EQ(game->getRequestedPopup(), kPopupCustomLocked);
    game->closePopup();
    // No time is added before this look, so it succeeds only if the one blocked by the popup did
    // not start a new wait.
    game->checkNews();
    EXPECT_EQ(game->getRequestedPopup(), kPopupNews);
    Solitaire::newsJson.clear();
}

TEST_F(HomeScreenTest, TheHomeScreenLooksAtTheNewsOneAndAHalfSecondsAfterItIsBuilt) {
    Solitaire::nextNewsTime = 0;
    Solitaire::newsJson = kFeed;
    game->switchState(Solitaire::kHome, true);
    ASSERT_NE(dynamic_cast<HomeMenu*>(game->getOpenWindow()), nullptr);
    // At 60 frames a second the look is due at frame 90; the checks stand at frames 80 and 100, on
    // either side of it.
    frames(80);  // 1.33 s
    EXPECT_EQ(game->getRequestedPopup(), -1);
    frames(20);  // 1.67 s
    EXPECT_EQ(game->getRequestedPopup(), kPopupNews);
    Solitaire::newsJson.clear();
}

TEST_F(HomeScreenTest, TheChallengeButtonOffersTodayOrShowsItIsDone) {
    Settings* settings = Settings::getInstance();
    const int today = Utilities::getToday();
    struct Case {
        int finished, wins, noob;
        int popup;
        int noobAfter;
    };
    // Three wins or three used attempts close today's challenge. The second row's 5 attempts
    // belong to yesterday, so they fall to 0 and the intro is offered; the last row keeps its 1.
    const Case cases[] = {
        {today - 1, 0, 0, kPopupChallengeIntro, 0},
        {today - 1, 0, 5, kPopupChallengeIntro, 0},  // a new day brings new attempts
        {today, 3, 0, kPopupChallengePlayed, 0},
        {today, 0, 3, kPopupChallengePlayed, 3},
        {today, 1, 1, kPopupChallengeIntro, 1},  // attempts left today
    };
    for (const Case& c : cases) {
        settings->setChallengeFinished(c.finished);
        // The year is this year in each row, so the day alone decides whether the counts are
        // today's.
        settings->setChallengeFinishedYear(Utilities::getTodayYear());
        settings->setNumChallengesWon(c.wins);
        settings->setNoobCounter(c.noob);
        game->challengePushed();
        EXPECT_EQ(game->getRequestedPopup(), c.popup) << c.finished << " " << c.wins << " " << c.noob;
        EXPECT_EQ(settings->getNoobCounter(), c.noobAfter);
        game->closePopup();
    }
}

TEST_F(HomeScreenTest, BackInTheHelpReturnsToTheRulesThenToWhereTheHelpWasOpened) {
    game->switchState(Solitaire::kHome, true);
    game->switchState(Solitaire::kHelp, false);
    auto* help = dynamic_cast<HelpMenu*>(game->getOpenWindow());
    ASSERT_NE(help, nullptr);
    // Moves off the rules page, so that the first step back has a page to return to inside the
    // help.
    help->switchMode(HelpMenu::kHelpTerms);
    game->goBack();
    EXPECT_EQ(game->getCurrState(), Solitaire::kHelp);
    // The same window object must stay open; the first step back changes its page and does not
    // rebuild it.
    EXPECT_EQ(game->getOpenWindow(), help);
    EXPECT_EQ(help->getHelpMode(), HelpMenu::kHelpRules);
    game->goBack();
    EXPECT_EQ(game->getCurrState(), Solitaire::kHome);
}

}  // namespace
