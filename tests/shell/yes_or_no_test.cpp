// The popup dialog: size, buttons and layout of every type, and what each button does.
#include "shell_fixture.h"

#include "records/settings.h"
#include "records/utilities.h"
#include "shell/links.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"
#include "text/text_tables.h"

#include <functional>

namespace shelltest {
namespace {

using YesOrNoTest = ShellTest;

// Only the callback and the caption are kept from a NamedItem, because the item node differs from
// popup to popup. The defaulted comparison lets whole lists be compared in one expectation.
struct Button {
    std::string callback, caption;
    bool operator==(const Button&) const = default;
};

// The order of the items is kept, so the comparison also fixes the order in which a popup adds its
// buttons.
std::vector<Button> buttons(const YesOrNo& popup) {
    std::vector<Button> out;
    for (const NamedItem& item : popup.getItems()) out.push_back({item.callback, item.caption});
    return out;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float e = 0.5f;
    return inner.getMinX() >= outer.getMinX() - e && inner.getMaxX() <= outer.getMaxX() + e &&
           inner.getMinY() >= outer.getMinY() - e && inner.getMaxY() <= outer.getMaxY() + e;
}

// The comparisons are strict, so boxes that only share an edge, such as 0 to 10 and 10 to 20, do
// not overlap. A box of no width lying within another one would, which is why empty messages are
// left out of the check below.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// The sizes are shares of the screen's sides. On 720 x 1280 the won popup takes 0.85 of the short
// side and 0.65 of the long one, 612 x 832. The intro and played popups take 0.8 and 0.5, and the
// other two 0.7 and 0.3.
TEST_F(YesOrNoTest, TheTypeChoosesTheWindowSize) {
    struct Case {
        int type;
        float ww, wh;
    };
    // 720 x 1280: short side 720, long side 1280.
    for (const Case& c :
         {Case{kPopupChallengeWon, 612, 832}, Case{kPopupChallengeIntro, 576, 640},
          Case{kPopupChallengePlayed, 576, 640}, Case{kPopupRedeal, 504, 384}, Case{kPopupNews, 504, 384}}) {
        SCOPED_TRACE(c.type);
        auto popup = YesOrNo::create(&owner_, c.type);
        EXPECT_FLOAT_EQ(popup->getBGRect().size.width, c.ww);
        EXPECT_FLOAT_EQ(popup->getBGRect().size.height, c.wh);
    }
}

TEST_F(YesOrNoTest, EveryTypeHasItsButtons) {
    const Button yesIcon{"yesPushed", ""}, noIcon{"noPushed", ""}, ok{"noPushed", "OK"};
    // The row index is the popup type, so the rows must stay in the order of the enum. There are
    // 19, for types 0 to 18. The loop below indexes without a bounds check, so a new type needs
    // its row here first.
    const std::vector<std::vector<Button>> expected = {
        {yesIcon, noIcon},                                                                             // 0
        {yesIcon, noIcon},                                                                             // 1
        {yesIcon, noIcon},                                                                             // 2
        {yesIcon, noIcon},                                                                             // 3
        {{"noPushed", "Play on"}, {"yesPushed", "New game"}},                                          // 4
        {{"noPushed", "No"}, {"yesPushed", "Yes"}},                                                    // 5
        {{"otherPushed", "Maybe Later"}, {"yesPushed", "Rate It Now"}, {"noPushed", "No Thank You"}},  // 6
        {{"noPushed", "Cancel"}, {"yesPushed", "OK"}},                                                 // 7
        {{"noPushed", "LATER"}, {"yesPushed", "PLAY"}},                                                // 8
        {{"yesPushed", "LEADERBOARD"}, ok},                                                            // 9
        {{"noPushed", "No"}, {"yesPushed", "Yes"}},                                                    // 10
        {ok},                                                                                          // 11
        {{"noPushed", "No"}, {"yesPushed", "Yes"}},                                                    // 12
        {ok},
        {ok},
        {ok},
        {ok},
        {ok},                            // 13 .. 17
        {ok, {"yesPushed", "details"}},  // 18
    };
    for (int type = 0; type < kPopupTypeCount; ++type) {
        SCOPED_TRACE(type);
        auto popup = YesOrNo::create(&owner_, type);
        EXPECT_EQ(buttons(*popup), expected[type]);
        // Icons depend on enum order too: the types up to and including kPopupGoHome have one and
        // the later types must not. A type inserted before it would be expected to have an icon.
        EXPECT_EQ(popup->getIcon() != nullptr, type <= kPopupGoHome);
    }
}

// What the screenshots are looked at for, on every type, screen and language:
// the text and the buttons stay in the window and clear of each other.
TEST_F(YesOrNoTest, NothingRunsOutOfTheWindowOrOverlaps) {
    struct Screen {
        float w, h;
    };
    for (const Screen& s : {Screen{720, 1280}, Screen{1280, 720}}) {
        for (const char* lang : {"en", "ja"}) {
            // Size and language are set before the popup is created, since its texts and layout
            // are made at creation. Japanese is tried as well because its strings have other
            // widths and line breaks.
            screen(s.w, s.h);
            language(lang);
            for (int type = 0; type < kPopupTypeCount; ++type) {
                SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " " << lang << " type " << type);
                auto popup = YesOrNo::create(&owner_, type);
                // The popup must be in the running scene before boxes are taken, so that they are
                // measured in the window where it is shown.
                scene()->addChild(popup, 999);
                const engine::Rect window = worldBox(popup->getBackground());
                const engine::Rect message = worldBox(popup->getMessageLabel());
                EXPECT_TRUE(inside(message, window));
                // The auto-complete popup is the one type without a message, and this holds in
                // both languages. A text missing from a table would show up here as an unexpected
                // empty message.
                EXPECT_EQ(popup->getMessage().empty(), type == kPopupAutoComplete);
                // Message fonts are not shrunk past reading.
                if (type != kPopupAutoComplete) {
                    EXPECT_GE(popup->getMessageLabel()->getTTFSize(), 14);
                }
                std::vector<engine::Rect> boxes;
                for (const NamedItem& item : popup->getItems()) {
                    const engine::Rect box = worldBox(item.item);
                    EXPECT_TRUE(inside(box, window)) << item.callback;
                    if (!popup->getMessage().empty()) {
                        EXPECT_FALSE(overlap(box, message)) << item.callback;
                    }
                    // Each button is compared with those already collected and then joins them, so
                    // every pair is tested once. Three buttons give 0 + 1 + 2 = 3 comparisons.
                    for (const engine::Rect& other : boxes) {
                        EXPECT_FALSE(overlap(box, other)) << item.callback;
                    }
                    boxes.push_back(box);
                }
                // A std::function is used because the lambda has to call itself by name, which a
                // plain auto lambda can't do. Starting from the background, it also reaches
                // captions nested inside buttons. Labels without text are skipped, as they draw
                // nothing.
                std::function<void(engine::Node*)> labelsInside = [&](engine::Node* n) {
                    if (auto* label = dynamic_cast<engine::Label*>(n); label && !label->getString().empty()) {
                        EXPECT_TRUE(inside(worldBox(label), window)) << label->getString();
                    }
                    for (const auto& child : n->getChildren()) labelsInside(child);
                };
                labelsInside(popup->getBackground());
                if (popup->getIcon()) {
                    const engine::Rect icon = worldBox(popup->getIcon());
                    EXPECT_TRUE(inside(icon, window));
                    if (!popup->getMessage().empty()) {
                        EXPECT_FALSE(overlap(icon, message));
                    }
                }
                // The next popup goes into the same scene, so this one is taken out first.
                popup->removeFromParent();
            }
        }
    }
}

// The numbers pick both the value and the grammar. One win leaves 3 - 1 = 2 "wins to go", in the
// plural, while the bonus and won texts need the singular "1 more chance" and "1 time".
TEST_F(YesOrNoTest, MessagesFillTheirPlaceholders) {
    Settings* settings = Settings::getInstance();
    settings->setNumChallengesWon(1);
    settings->setNoobCounter(2);
    EXPECT_EQ(YesOrNo::create(&owner_, kPopupCustomLocked)->getMessage(),
              "Win 3 Daily Challenges to unlock this feature! 2 wins to go!");
    EXPECT_EQ(YesOrNo::create(&owner_, kPopupBonusAttempts)->getMessage(),
              "BONUS!\nYou have 1 more chance to try today's challenge.");
    EXPECT_EQ(YesOrNo::create(&owner_, kPopupChallengeWon)->getMessage(),
              "You've won 1 time on the Daily Challenge");
    EXPECT_EQ(YesOrNo::create(&owner_, kPopupNews)->getMessage(), "News body");
    // The language change is followed by a new popup, as the text is fetched when a popup is made.
    // The fake owner gives the Japanese body for language number 1.
    language("ja");
    EXPECT_EQ(YesOrNo::create(&owner_, kPopupNews)->getMessage(), "ニュース本文");
}

// The labels of a popup in the order they were added, as their texts.
std::vector<std::string> labelTexts(engine::Node* node) {
    std::vector<std::string> out;
    // A node's own text is recorded before those of its children, so a parent label comes ahead of
    // what is nested in it.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* label = dynamic_cast<engine::Label*>(n)) out.push_back(label->getString());
        for (const auto& child : n->getChildren()) walk(child);
    };
    walk(node);
    return out;
}

// The whole label text has to match. A note that is only part of a longer label is not found.
bool hasText(engine::Node* node, const std::string& text) {
    for (const std::string& t : labelTexts(node))
        if (t == text) return true;
    return false;
}

TEST_F(YesOrNoTest, TheDailyWinNoteFollowsTheWins) {
    struct Case {
        int won;
        std::string note;
    };
    // With 1 win the note counts 3 - 1 = 2 more wins, and with 2 it switches to the singular.
    // Exactly 3 announces the unlocked theme, and beyond that the note only invites the player
    // back, so 3 and 5 must differ.
    for (const Case& c : {Case{1, "2 more wins to unlock the Custom Theme option!"},
                          Case{2, "1 more win to unlock the Custom Theme option!"},
                          Case{3, texts::text(0, texts::TextId::kCustomUnlocked)},
                          Case{5, texts::text(0, texts::TextId::kComeBackTomorrow)}}) {
        SCOPED_TRACE(c.won);
        Settings::getInstance()->setNumChallengesWon(c.won);
        EXPECT_TRUE(hasText(YesOrNo::create(&owner_, kPopupChallengeWon), c.note));
    }
}

TEST_F(YesOrNoTest, AlreadyPlayedCountsDownToTomorrow) {
    // The countdown is joined here just as the label shows it: the table text, a space, the
    // remaining time and an exclamation mark. A change in that punctuation breaks the exact match.
    auto popup = YesOrNo::create(&owner_, kPopupChallengePlayed);
    EXPECT_TRUE(hasText(popup, std::string(texts::text(0, texts::TextId::kNextChallengeIn)) + " " +
                                   Utilities::hereComesTomorrow() + "!"));
    EXPECT_TRUE(hasText(popup, texts::text(0, texts::TextId::kCheckYourScore)));
}

TEST_F(YesOrNoTest, ButtonsTakeThePopupDownThenAct) {
    struct Case {
        int type;
        const char* button;
        bool challenge;
        std::vector<std::string> calls;
    };
    // Each list begins with closePopup because the old popup must be gone before the action, which
    // may itself open a new one: declining the rating closes type 6 and then creates type 7. The
    // challenge flag changes only the no-more-moves answer, which restarts in a normal game but
    // asks to quit, type 12, in a challenge.
    const Case cases[] = {
        {kPopupRedeal, "yes", false, {"closePopup", "restartGame"}},
        {kPopupReplay, "yes", false, {"closePopup", "restartGame replay"}},
        {kPopupAutoComplete, "yes", false, {"closePopup", "setAutoWinMode 3"}},
        {kPopupAutoComplete, "no", false, {"closePopup", "setAutoWinMode 1", "setHintTimer"}},
        {kPopupGoHome, "yes", false, {"closePopup", "switchState 0"}},
        {kPopupGoHome, "no", false, {"closePopup"}},
        {kPopupNoMoreMoves, "yes", false, {"closePopup", "restartGame"}},
        {kPopupNoMoreMoves, "yes", true, {"closePopup", "createYesNoPopup 12"}},
        {kPopupNoMoreMoves, "no", false, {"closePopup", "resumeClock"}},
        {kPopupLikeGame, "yes", false, {"closePopup", "createYesNoPopup 6"}},
        {kPopupLikeGame, "no", false, {"closePopup", "createYesNoPopup 7"}},
        {kPopupRateApp, "no", false, {"closePopup", "createYesNoPopup 7"}},
        {kPopupRateApp, "other", false, {"closePopup"}},
        {kPopupChallengeIntro, "yes", false, {"closePopup", "restartGame"}},
        {kPopupChallengePlayed, "yes", false, {"closePopup", "switchState 12 quiet"}},
        {kPopupQuitChallenge, "yes", true, {"closePopup", "switchState 0"}},
        {kPopupNewTheme, "no", false, {"closePopup", "switchState 8"}},
        {kPopupServiceDisabled, "no", false, {"closePopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.button);
        owner_.calls.clear();
        // The mode is written for every case, also when it is false, because the settings are
        // shared and the intro's yes button turns it on. A later case would otherwise run in
        // challenge mode.
        Settings::getInstance()->setChallengeMode(c.challenge);
        auto popup = YesOrNo::create(&owner_, c.type);
        const std::string which = c.button;
        if (which == "yes")
            popup->yesPushed();
        else if (which == "no")
            popup->noPushed();
        else
            popup->otherPushed();
        EXPECT_EQ(owner_.calls, c.calls);
    }
}

TEST_F(YesOrNoTest, AnswersAreStoredAndLinksOpenThroughTheBridge) {
    Settings* settings = Settings::getInstance();
    YesOrNo::create(&owner_, kPopupLikeGame)->yesPushed();
    EXPECT_EQ(settings->getLikesGame(), 1);
    YesOrNo::create(&owner_, kPopupRateApp)->yesPushed();
    EXPECT_EQ(settings->getVotedGame(), 1);
    YesOrNo::create(&owner_, kPopupFeedback)->yesPushed();
    language("ja");
    YesOrNo::create(&owner_, kPopupNews)->yesPushed();
    // The links are compared in the order of the answers: rating, feedback, news. The like popup's
    // yes opens nothing, and the news link is the Japanese one because the language was switched
    // just before that popup was made.
    EXPECT_EQ(java_->opened, (std::vector<std::string>{links::storePage(), links::supportPage(),
                                                       "https://news.example/ja"}));

    YesOrNo::create(&owner_, kPopupChallengeIntro)->yesPushed();
    EXPECT_TRUE(settings->getChallengeMode());
    EXPECT_TRUE(settings->getPlayedOneChallenge());
    // Quitting counts as having played today: the three results become dashes and the finished day
    // is set to today.
    YesOrNo::create(&owner_, kPopupQuitChallenge)->yesPushed();
    EXPECT_EQ(settings->getDailyTime(), "-");
    EXPECT_EQ(settings->getDailyMoves(), "-");
    EXPECT_EQ(settings->getDailyScore(), "-");
    EXPECT_EQ(settings->getChallengeFinished(), Utilities::getToday());
}

// The item list is walked both times, so each button has to change. Checking again after resume()
// shows that pausing is undone and does not leave a dead dialog.
TEST_F(YesOrNoTest, PausingDisablesYesAndNo) {
    auto popup = YesOrNo::create(&owner_, kPopupLikeGame);
    popup->pause();
    for (const NamedItem& item : popup->getItems()) {
        EXPECT_FALSE(item.item->isEnabled()) << item.callback;
    }
    popup->resume();
    for (const NamedItem& item : popup->getItems()) {
        EXPECT_TRUE(item.item->isEnabled()) << item.callback;
    }
}

}  // namespace
}  // namespace shelltest
