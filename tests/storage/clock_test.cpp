/*
 * Switches the one static clock between virtual, shifted and plain wall time; each test ends on
 * useWall() so that no mode carries over.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

namespace {

using engine::Clock;

TEST(ClockTest, VirtualClockMovesOnlyWhenAdvanced) {
    Clock::useVirtual(1767268800000.0);
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_EQ(Clock::nowMs(), 1767268800000.0);
    // 16.5 is exact in binary, so the sum can be compared with EXPECT_EQ.
    Clock::advance(16.5);
    Clock::advance(16.5);
    EXPECT_EQ(Clock::nowMs(), 1767268800033.0);
    Clock::useWall();
}

TEST(ClockTest, ShiftedWallClockStartsWhereAskedAndKeepsPace) {
    Clock::useWallFrom(1000.0);
    double first = Clock::nowMs();
    EXPECT_NEAR(first, 1000.0, 50.0);
    Clock::advance(1e9);  // no effect on a wall clock
    EXPECT_LT(Clock::nowMs(), first + 1000.0);
    EXPECT_GE(Clock::nowMs(), first);
    Clock::useWall();
    EXPECT_GT(Clock::nowMs(), 1.7e12);
}

}  // namespace
