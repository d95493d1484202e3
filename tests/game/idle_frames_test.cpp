// The game asleep between the moments that matter: how few frames each screen
// needs when nobody plays, and a loop that sleeps by the director's answers
// keeping the header's clock, the footer's hide and the automatic hint on time.
#include "table_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/clock.h"
#include "engine/director.h"
#include "records/header.h"
#include "shell/footer.h"
#include "shell/help_menu.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

class IdleFramesTest : public TableTest {
protected:
    // Draws as the backend does, then asks when the next frame is due.
    static double nextFrame() {
        auto& d = engine::Director::getInstance();
        d.takeSceneChanged();
        return d.secondsUntilNextFrame();
    }
    static void step(double ms) {
        engine::Clock::advance(ms);
        engine::Director::getInstance().step(static_cast<float>(ms / 1000.0));
    }
    // The desktop loop left alone for `seconds`: after each frame the clock
    // jumps to the director's next moment (a frame at least, whole ms rounded
    // up). `watch` runs after each frame. Returns the frames run.
    static int sleepFor(double seconds, const std::function<void()>& watch = {}) {
        const double end = engine::Clock::nowMs() + seconds * 1000;
        int n = 0;
        for (;;) {
            const double wait = nextFrame();
            const double ms = std::max(kFrameMs, std::ceil(std::min(wait, 3600.0) * 1000));
            if (engine::Clock::nowMs() + ms > end) break;
            step(ms);
            ++n;
            if (watch) watch();
        }
        engine::Clock::advance(end - engine::Clock::nowMs());
        return n;
    }
    // A new deal dealt and at rest.
    void newDeal() {
        game->restartGame(false);
        settle();
        // While the solver thinks the table looks for its answer now and then;
        // once the verdict is known it sleeps.
        ASSERT_TRUE(game->awaitSolver(60'000));
        sleepFor(5);  // the footer's captions fade
    }
    std::string timeText() const { return game->getHeader()->getTimeString()->getString(); }
};

TEST_F(IdleFramesTest, NoScreenLeftAloneStepsAFrameAtSixtyASecond) {
    struct Case {
        const char* screen;
        std::function<void()> open;
        int mostFrames;  // in 10 s; at 60 a second: 600
    };
    const Case cases[] = {
        // The daily challenge button shines every 2.52 s: 17 frames and the
        // first one back, each drawn without a frame after it.
        {"home", [] {}, 4 * 18},
        {"a new deal", [this] { newDeal(); }, 0},
        {"pause",
         [this] {
             newDeal();
             game->pause();
         },
         0},
        {"settings", [this] { game->switchState(Solitaire::kSettings, true); }, 0},
        {"statistics", [this] { game->switchState(Solitaire::kStats, true); }, 0},
        {"help, once built",
         [this] {
             game->switchState(Solitaire::kHelp, true);
             auto* help = dynamic_cast<HelpMenu*>(game->getOpenWindow());
             ASSERT_TRUE(help);
             for (int i = 0; i < 2000 && help->isBuilding(); ++i) {
                 EXPECT_EQ(nextFrame(), 0) << "a line a frame while it builds";
                 step(kFrameMs);
             }
         },
         0},
    };
    for (const Case& c : cases) {
        c.open();
        sleepFor(5);  // what the screen does as it opens
        const int state = game->getCurrState();
        EXPECT_LE(sleepFor(10), c.mostFrames) << c.screen;
        EXPECT_EQ(game->getCurrState(), state) << c.screen;
        game->switchState(Solitaire::kHome, true);
    }
}

TEST_F(IdleFramesTest, AsleepTheClockTicksEachSecondAndTheHintComesAtTenSeconds) {
    rules(2, 1);  // no score: no floating time penalty to animate at 11 s
    newDeal();
    tapStockBase();  // the first move: a draw
    ASSERT_TRUE(game->getFirstMove());
    ASSERT_EQ(moves(), 1);
    const double moved = engine::Clock::nowMs();
    const double hintDue = game->getHintTimer() + 10000;

    std::vector<double> ticks;  // ms after the move at which the time text changed
    double hintAt = -1, glowGoneAt = -1;
    std::string shown = timeText();
    const int frames = sleepFor(12.5, [&] {
        const double now = engine::Clock::nowMs();
        if (timeText() != shown) {
            shown = timeText();
            ticks.push_back(now - moved);
        }
        if (game->getGlow() && hintAt < 0) hintAt = now;
        if (!game->getGlow() && hintAt >= 0 && glowGoneAt < 0) glowGoneAt = now;
    });
    ASSERT_EQ(ticks.size(), 12u) << shown;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        EXPECT_GE(ticks[k], 1000.0 * (k + 1)) << k;
        EXPECT_LT(ticks[k], 1000.0 * (k + 1) + kFrameMs) << k;
    }
    EXPECT_EQ(shown, "0:12");
    EXPECT_NEAR(hintAt, hintDue, kFrameMs) << "the automatic hint";
    EXPECT_NEAR(glowGoneAt - hintAt, 750, kFrameMs) << "its glow expires";
    EXPECT_LT(frames, 40) << "the draw's flight, a tick and the frame after it each second, the hint's two";
}

TEST_F(IdleFramesTest, AsleepTheFooterHidesTwoSecondsAfterItShows) {
    newDeal();
    ASSERT_FALSE(game->getFooter()->getShown());
    touchAt({5, 5});  // the empty table in the bottom-left corner
    ASSERT_TRUE(game->getFooter()->getShown());
    const double shownAt = game->getFooter()->getTimeOut();
    double hiddenAt = -1;
    sleepFor(4, [&] {
        if (hiddenAt < 0 && !game->getFooter()->getShown()) hiddenAt = engine::Clock::nowMs();
    });
    EXPECT_GE(hiddenAt - shownAt, 2000);
    EXPECT_LT(hiddenAt - shownAt, 2000 + kFrameMs);
}

}  // namespace
