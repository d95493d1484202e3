/*
 * Pins down how scores and times are written out, and how the challenge day, its year and the
 * countdown follow from the clock. The day tests put the engine clock at a chosen instant, which
 * is state shared by the whole process, so they have to hand it back to wall time at the end.
 */
#include "records/utilities.h"

#include "engine/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(UtilitiesTest, ScoresAndTimes) {
    // Values are held within 999,999 on either side. The smallest int is spelled as a subtraction
    // because 2147483648 does not fit an int.
    const std::pair<int, const char*> scores[] = {{0, "0"},
                                                  {7, "7"},
                                                  {-52, "-52"},
                                                  {999, "999"},
                                                  {1005, "1,005"},
                                                  {12000, "12,000"},
                                                  {-1234, "-1,234"},
                                                  {1000000, "999,999"},
                                                  {2500000, "999,999"},
                                                  {-2147483647 - 1, "-999,999"}};
    for (auto [value, text] : scores) EXPECT_EQ(Utilities::convertScore(value), text) << value;

    // Part seconds are cut off: 65432 ms is 65 seconds, shown as 1:05. Just one millisecond past
    // 99 minutes the text jumps to 99:59.
    const std::pair<float, const char*> times[] = {{0, "0:00"},        {65432, "1:05"},
                                                   {754000, "12:34"},  {5940000, "99:00"},
                                                   {5940001, "99:59"}, {9999999, "99:59"}};
    for (auto [ms, text] : times) EXPECT_EQ(Utilities::convertTime(ms), text) << ms;

    EXPECT_EQ(Utilities::reformatScore("1,250"), "1,250");
    EXPECT_EQ(Utilities::reformatScore("12,000x"), "12,000");
    EXPECT_EQ(Utilities::reformatScore("-"), "0");
    EXPECT_EQ(Utilities::insertToString("You've won {n} {n}", "{n}", "3"), "You've won 3 {n}");
    EXPECT_EQ(Utilities::insertToString("no token", "{n}", "3"), "no token");
}

TEST(UtilitiesTest, ChallengeDayTurnsAtEightUtc) {
    // timegm reads the fields as UTC, so the machine's time zone cannot shift the results.
    auto at = [](const char* iso) {
        std::tm tm{};
        strptime(iso, "%Y-%m-%dT%H:%M:%S", &tm);
        engine::Clock::useVirtual(static_cast<double>(timegm(&tm)) * 1000.0);
    };
    // The day is counted from zero after taking off eight hours: 07:59:59 on 2 January becomes
    // 23:59:59 on the 1st, day 0. The second that remains is rounded up to 0:01.
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"2026-01-02T07:59:59", 0, 2026, "0:01"},  // still the day before
        {"2026-01-02T08:00:00", 1, 2026, "24:00"},
        {"2026-01-02T07:30:00", 0, 2026, "0:30"},
        {"2026-01-02T10:00:00", 1, 2026, "22:00"},
        {"2026-01-02T23:45:00", 1, 2026, "8:15"},
        {"2024-12-31T12:00:00", 365, 2024, "20:00"},  // leap year
        // Before 08:00 on 1 January the day is the last one of the year before, never -1 ("never finished").
        {"2026-01-01T07:59:59", 364, 2025, "0:01"},
        {"2025-01-01T00:00:00", 365, 2024, "8:00"},
        {"2026-01-01T08:00:00", 0, 2026, "24:00"},
    };
    for (auto [iso, day, year, countdown] : cases) {
        at(iso);
        EXPECT_EQ(Utilities::getToday(), day) << iso;
        EXPECT_EQ(Utilities::getTodayYear(), year) << iso;
        EXPECT_EQ(Utilities::hereComesTomorrow(), countdown) << iso;
    }
    engine::Clock::useWall();
}

}  // namespace
