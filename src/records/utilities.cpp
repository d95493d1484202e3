#include "records/utilities.h"

#include "engine/clock.h"
#include "text/placeholders.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

std::tm utcAt(double ms) {
    // floor instead of a plain cast keeps times before 1970 on the right second: -500 ms becomes
    // second -1, where truncation would give 0.
    std::time_t seconds = static_cast<std::time_t>(std::floor(ms / 1000.0));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return tm;
}

std::tm utcNow() { return utcAt(Utilities::getTimeTick()); }

// The UTC date of eight hours ago: the challenge day's.
std::tm challengeDate() {
    constexpr double kDayStartMs = 8 * 3600 * 1000.0;
    return utcAt(Utilities::getTimeTick() - kDayStartMs);
}

}  // namespace

double Utilities::getTimeTick() { return engine::Clock::nowMs(); }

std::string Utilities::convertTime(float ms) {
    float minutes = ms / 60000.0f;
    if (minutes > 99) return "99:59";
    int rest = static_cast<int>(ms) % 60000;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(minutes), rest / 1000);
    return text;
}

std::string Utilities::convertScore(int value) {
    // Widened before the absolute value is taken, since the lowest int has no positive counterpart
    // in an int. -1234 ends up as "-1,234".
    long long a = std::llabs(static_cast<long long>(value));
    if (a > 999999) a = 999999;
    char text[16];
    if (a < 1000)
        std::snprintf(text, sizeof text, "%s%lld", value < 0 ? "-" : "", a);
    else
        std::snprintf(text, sizeof text, "%s%lld,%03lld", value < 0 ? "-" : "", a / 1000, a % 1000);
    return text;
}

std::string Utilities::reformatScore(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return convertScore(std::atoi(digits.c_str()));
}

std::string Utilities::insertToString(std::string text, const std::string& token, const std::string& value) {
    return texts::fillPlaceholder(std::move(text), token, value);
}

// The challenge day starts at 08:00 UTC: the day of the year of the UTC date
// eight hours ago. Before 08:00 on 1 January that is 31 December's day (364,
// or 365 after a leap year), never -1, which stands for "never finished".
int Utilities::getToday() { return challengeDate().tm_yday; }

int Utilities::getTodayYear() { return challengeDate().tm_year + 1900; }

std::string Utilities::hereComesTomorrow() {
    std::tm tm = utcNow();
    // At 10:20 this gives 40 minutes and 21 hours, "21:40". On a full hour the minutes are 0 and
    // the hours one short, so 07:00 goes from 0 to 1, "1:00".
    int minutes = (60 - tm.tm_min) % 60;
    int hours = (31 - tm.tm_hour) % 24;
    if (tm.tm_min == 0) hours += 1;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", hours, minutes);
    return text;
}
