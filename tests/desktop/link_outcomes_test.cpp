/*
 * Checks that links which fail to open are remembered by target until someone asks.
 * LinkOutcomes::watching wraps a spawner. A program that can't start counts as a failure at once,
 * and one that does start is waited for until its finish call tells how it ended. The first test
 * uses a fake spawner to choose that moment, the second runs real programs.
 */
#include "desktop/link_outcomes.h"

#include "desktop/desktop_java_side.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Argv = std::vector<std::string>;

// A spawner that starts (or not) and keeps the call that reports the end.
struct FakeSpawn {
    bool starts = true;
    // Holds the latest call only: starting another program replaces it, so a test must finish one
    // link before it opens the next.
    std::function<void(bool)> finish;
    // The returned function points back at this object, which must outlive it and stay in place.
    std::function<bool(const Argv&, std::function<void(bool)>)> spawner() {
        return [this](const Argv&, std::function<void(bool)> finished) {
            finish = std::move(finished);
            return starts;
        };
    }
};

TEST(LinkOutcomesTest, AnOpenerThatCannotStartOrGivesUpIsAFailureOfItsTarget) {
    auto outcomes = std::make_shared<LinkOutcomes>();
    FakeSpawn spawn;
    auto open = LinkOutcomes::watching(outcomes, spawn.spawner());

    EXPECT_TRUE(open({"xdg-open", "https://example.org/a"}));
    EXPECT_TRUE(outcomes->waiting());
    EXPECT_TRUE(outcomes->takeFailures().empty()) << "not ended yet";
    spawn.finish(true);
    EXPECT_FALSE(outcomes->waiting());
    EXPECT_TRUE(outcomes->takeFailures().empty()) << "a browser opened it";

    EXPECT_TRUE(open({"xdg-open", "https://example.org/b"}));
    spawn.finish(false);  // "no method available"
    spawn.starts = false;
    // Nothing will ever report the end of a program that didn't start, so the target must be
    // recorded here and nothing left waiting.
    EXPECT_FALSE(open({"xdg-open", "/tmp/board.html"}));
    EXPECT_FALSE(outcomes->waiting());
    EXPECT_EQ(outcomes->takeFailures(), (Argv{"https://example.org/b", "/tmp/board.html"}));
    EXPECT_TRUE(outcomes->takeFailures().empty()) << "each failure is told once";
}

TEST(LinkOutcomesTest, TheRealSpawnerReportsHowTheProgramEnded) {
    auto outcomes = std::make_shared<LinkOutcomes>();
    auto open = LinkOutcomes::watching(outcomes, desktop::DesktopJavaSide::spawnWatched);
    // true and false ignore their argument and exit with 0 and 1, so the second word serves purely
    // as the target's name.
    EXPECT_TRUE(open({"true", "ok"}));
    EXPECT_TRUE(open({"false", "refused"}));
    EXPECT_FALSE(open({"verdanell-no-such-program", "missing"}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (outcomes->waiting() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(outcomes->waiting());
    auto failed = outcomes->takeFailures();
    // The programs end in no fixed order, so the failures are sorted before the comparison.
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (Argv{"missing", "refused"}));
}

}  // namespace
