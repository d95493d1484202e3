// What a deal leaves in the records when it ends: the streak a lost deal
// breaks, and the hint and undo marks a win reports.
#include "as_nobody.h"
#include "table_fixture.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "records/header.h"
#include "records/played_count.h"
#include "records/settings.h"
#include "records/stat_data.h"
#include "shell/footer.h"
#include "shell/home_menu.h"
#include "shell/pause_screen.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

// Plays deals through the table and its windows, then reads the stored records back to see what
// each ending left there. The fixture gives all four modes a streak of 3, so a broken one shows as
// 0 and an untouched one stays apart from it. A deal with a move that is left for a new one counts
// as lost in the mode it was dealt in, while a won deal or one without a move does not. Further
// tests follow the hint and undo marks, the played counts behind the win rate, and count files
// that are damaged or cannot be read.
constexpr int kStreak = 3;

// The four modes as (winnable, draw).
using Mode = std::pair<int, int>;
const Mode kModes[] = {{0, 1}, {0, 3}, {1, 1}, {1, 3}};

// Compares the streaks of all four modes at once, so a loss booked to the wrong mode fails twice:
// the right streak is still 3 and another is 0.
class DealRecordsTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        for (auto [winnable, draw] : kModes) {
            StatData record = StatData::load(winnable, draw);
            record.setCurrentStreak(kStreak);
            // The record is a local copy; without the push the streak set on it would be gone
            // before a test loads it again.
            record.push();
        }
    }
    // Loads each record anew, so the result is what was stored and not what the table holds in
    // memory.
    std::map<Mode, int> streaks() const {
        std::map<Mode, int> out;
        for (auto [winnable, draw] : kModes)
            out[{winnable, draw}] = StatData::load(winnable, draw).getCurrentStreak();
        return out;
    }
    // Every streak at its start but the one of `broken`.
    static std::map<Mode, int> allBut(std::optional<Mode> broken) {
        std::map<Mode, int> out;
        // An empty `broken` equals no mode, so std::nullopt gives 3 everywhere. With Mode{0, 3}
        // the result is 3, 0, 3, 3 in the order of kModes.
        for (Mode m : kModes) out[m] = m == broken ? 0 : kStreak;
        return out;
    }
    void mode(int winnable, int draw) {
        Settings::getInstance()->setWinnable(winnable != 0);
        Settings::getInstance()->setNumCardsFlipped(draw);
    }
    // A new deal from the home screen in the current mode, with one draw made.
    void dealAndDraw() {
        game->switchState(Solitaire::kHome, true);
        game->restartGame(false);
        game->setFirstMove(true);
        game->tapDeck();
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_EQ(moves(), 1);
    }
    // Null when another kind of window is open, so the state must be switched before the result is
    // used.
    HomeMenu* home() const { return dynamic_cast<HomeMenu*>(game->getOpenWindow()); }
    PauseScreen* pauseScreen() const { return dynamic_cast<PauseScreen*>(game->getOpenWindow()); }
};

TEST_F(DealRecordsTest, ALostDealBreaksTheStreakOfItsOwnMode) {
    struct Case {
        const char* what;
        std::function<void()> run;
        // The mode whose streak must fall to 0, or empty when all four must stay at 3.
        std::optional<Mode> broken;
    };
    const Case cases[] = {
        {"draw 1 left for home, draw 3 chosen, new deal",
         [this] {
             mode(0, 1);
             dealAndDraw();
             game->switchState(Solitaire::kHome, false);
             // The choice changes after the deal is left and before the next one starts. Booking
             // the loss by the current settings would break {0, 3} instead of {0, 1}.
             home()->drawPushed(false, true);
             home()->startPushed();
         },
         Mode{0, 1}},
        {"random draw 3 left for home, winnable chosen, new deal",
         [this] {
             mode(0, 3);
             dealAndDraw();
             game->switchState(Solitaire::kHome, false);
             home()->diffPushed(false, true);
             home()->startPushed();
         },
         Mode{0, 3}},
        {"a challenge given up, then a new deal",
         [this] {
             mode(0, 3);
             game->switchState(Solitaire::kHome, true);
             // Set before the deal is made, so that the deal given up is a challenge. Giving it up
             // costs no streak, although a card was drawn.
             Settings::getInstance()->setChallengeMode(true);
             game->restartGame(false);
             game->setFirstMove(true);
             game->tapDeck();
             game->pause();
             pauseScreen()->homePushed();
             // Checked before the answer, since yesPushed would otherwise confirm whatever popup
             // happened to be open.
             ASSERT_EQ(game->getRequestedPopup(), kPopupQuitChallenge);
             game->getPopup()->yesPushed();
             game->closePopup();
             ASSERT_EQ(game->getCurrState(), Solitaire::kHome);
             home()->startPushed();
         },
         std::nullopt},
        {"a restored deal with a move, redealt",
         [this] {
             mode(1, 3);
             dealAndDraw();
             // The move was made before the reopening, and the restored deal must still count as
             // played when it is redealt.
             reopen();
             ASSERT_EQ(game->getCurrState(), Solitaire::kPause);
             pauseScreen()->redealPushed();
         },
         Mode{1, 3}},
        {"a restored deal with a move, replayed",
         [this] {
             mode(1, 1);
             dealAndDraw();
             reopen();
             // Dealing the same cards again gives up the running attempt, so it breaks the streak
             // just as a redeal does.
             pauseScreen()->replayPushed();
         },
         Mode{1, 1}},
        {"a deal without a move, redealt",
         [this] {
             mode(0, 1);
             game->switchState(Solitaire::kHome, true);
             game->restartGame(false);
             game->setFirstMove(true);  // a card touched, nothing moved
             game->pause();
             pauseScreen()->redealPushed();
         },
         std::nullopt},
        {"a won deal, then a new one",
         [this] {
             mode(0, 3);
             dealAndDraw();
             // Reports the win directly, without playing the cards out. The expected streak is
             // still exactly 3, so the restart after it must not book a loss.
             game->getHeader()->finishGame();
             game->restartGame(false);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        EXPECT_EQ(streaks(), allBut(c.broken));
        // The new SetUp also puts the streaks back to 3; the first case alone leaves {0, 1} at 0.
        // Running the pair after the last case too leaves a live scene for the TearDown that
        // GoogleTest calls itself.
        TearDown();  // a fresh scene and folder for the next case
        SetUp();
    }
}

TEST_F(DealRecordsTest, TheHintAndUndoMarksLastUntilTheNextDeal) {
    mode(0, 1);
    dealAndDraw();
    Footer* footer = game->getFooter();
    footer->hintPushed();
    footer->undoPushed();
    // Away from the table and back: pause, the settings and help windows, resume.
    game->pause();
    // Three steps back are needed: from the settings to the pause screen, from the help to the
    // pause screen, and from there to the table.
    pauseScreen()->settingsPushed();
    game->goBack();
    pauseScreen()->helpPushed();
    game->goBack();
    game->goBack();
    ASSERT_EQ(game->getCurrState(), Solitaire::kGame);
    EXPECT_TRUE(footer->getHintUsed());
    EXPECT_TRUE(footer->getUndoUsed());

    for (bool replay : {false, true}) {
        // Pressed again on each pass, because the restart of the first pass has cleared both marks
        // and the replay would otherwise have nothing to clear.
        footer->hintPushed();
        footer->undoPushed();
        game->restartGame(replay);
        EXPECT_FALSE(footer->getHintUsed()) << replay;
        EXPECT_FALSE(footer->getUndoUsed()) << replay;
    }
}

// The labels a window shows, in drawing order.
void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
    // A node's own text comes before those of its children, depth first; nodes that are not labels
    // add nothing but are still searched.
    if (auto* label = dynamic_cast<const engine::Label*>(node)) out.push_back(label->getString());
    for (const auto& child : node->getChildren()) collectTexts(child, out);
}

// Two lost deals and one win make 3 played and 1 won, and 100 / 3 is shown as 33.
TEST_F(DealRecordsTest, TheWinRateCountsTheFinishedDealsOfEachMode) {
    rules(0, 1);
    mode(0, 1);
    dealAndDraw();
    dealAndDraw();             // the first deal lost
    game->restartGame(false);  // the second lost; this one has no move, so it will not count
    // A win: every card open in the columns, finished by the auto-complete.
    SavedGame open = TableBuilder().build();
    for (auto& column : open.columns) column.clear();
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 13; number >= 1; --number)
            open.columns[suit].push_back({card(static_cast<Suit>(suit), number), true});
    play(open);
    game->setAutoWinMode(3);
    frames(60);
    ASSERT_EQ(game->getCurrState(), Solitaire::kVictory);
    // The count must still be 3 after this; booking the won deal as lost as well would make it 4.
    game->restartGame(false);  // a won deal is not lost again

    const PlayedCount count = PlayedCount::load(0, 1);
    EXPECT_EQ(count.played, 3);
    EXPECT_EQ(count.won, 1);
    EXPECT_EQ(count.percentWon(), 33);
    EXPECT_EQ(PlayedCount::load(0, 3).played, 0);  // the other modes are untouched
    EXPECT_EQ(PlayedCount::load(1, 1).played, 0);
    // The statistics file is the one every version reads: only the win and the streak in it.
    EXPECT_EQ(StatData::load(0, 1).getWins(), 1);

    game->switchState(Solitaire::kStats, true);
    std::vector<std::string> texts;
    collectTexts(game->getOpenWindow(), texts);
    auto shows = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shows("Played: 3"));
    EXPECT_TRUE(shows("Won: 33%"));
    EXPECT_TRUE(shows("Wins: 1"));
}

TEST_F(DealRecordsTest, APlayedCountFileThatCannotBeTrueIsSetAside) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The file is two little-endian 32-bit numbers, played and then won. The second row reads as 1
    // played and 2 won, the third as -1 played, and the last holds a sound 3 and 1 with one byte
    // too many.
    const Case cases[] = {
        {"short", {1, 0, 0, 0}},
        {"more won than played", {1, 0, 0, 0, 2, 0, 0, 0}},
        {"negative", {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}},
        {"too long", {3, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    const std::filesystem::path file =
        std::filesystem::path(engine::Files::writablePath()) / PlayedCount::fileName(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy left by the previous case would let the check for the damaged file pass by
        // itself.
        std::filesystem::remove(file.string() + ".damaged");
        ASSERT_TRUE(engine::Files::writeAtomically(file.string(), c.bytes.data(), c.bytes.size()));
        const PlayedCount count = PlayedCount::load(1, 3);
        EXPECT_EQ(count.played, 0);
        EXPECT_FALSE(count.percentWon());
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // Counting starts again from nothing once the bad file is out of the way: one win and one loss
    // give 2 played and 50 percent.
    countFinishedDeal(1, 3, true);
    countFinishedDeal(1, 3, false);
    EXPECT_EQ(PlayedCount::load(1, 3).played, 2);
    EXPECT_EQ(PlayedCount::load(1, 3).percentWon(), 50);
}

// A count the system does not let the game read is the player's all the
// same: it is neither counted over nor replaced.
TEST_F(DealRecordsTest, AnUnreadablePlayedCountIsLeftAsItIs) {
    const std::string file = engine::Files::writablePath() + PlayedCount::fileName(0, 3);
    const std::uint8_t bytes[] = {5, 0, 0, 0, 2, 0, 0, 0};
    ASSERT_TRUE(engine::Files::writeAtomically(file, bytes, sizeof bytes));
    ::chmod(file.c_str(), 0);
    // Runs under another user, since root could read the file in spite of its mode. The outcome
    // comes back as a number, which the message below spells out.
    const auto check = [&] {
        const PlayedCount count = PlayedCount::load(0, 3);
        if (count.writable) return 1;
        countFinishedDeal(0, 3, true);
        return 0;
    };
    EXPECT_EQ(as_nobody::run(check), 0)
        << "1: taken as writable, 3: could not become nobody, 4: the child failed";
    ::chmod(file.c_str(), 0644);
    // Readable again, the file must still say 5 and 2; had the win been counted, it would say 6
    // and 3.
    EXPECT_EQ(PlayedCount::load(0, 3).played, 5);
    EXPECT_EQ(PlayedCount::load(0, 3).won, 2);
}

}  // namespace
