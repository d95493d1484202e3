#pragma once
#include <string>

// Static helpers: the game's one clock, score and time texts, the challenge day.
class Utilities {
public:
    // Milliseconds on the engine's clock (wall clock, or the host's virtual one).
    static double getTimeTick();

    // M:SS; 99:59 from 100 minutes on.
    static std::string convertTime(float ms);
    // Thousands separated, "-" in front of negatives, magnitude capped at 999,999.
    static std::string convertScore(int value);
    // Drops every ',' and formats the rest again.
    static std::string reformatScore(const std::string& text);
    // text with the first occurrence of token replaced by value.
    static std::string insertToString(std::string text, const std::string& token, const std::string& value);

    // Day of the year (0..365) of the UTC date, that of the day before until
    // 08:00 UTC (on 1 January the last day of the year before).
    static int getToday();
    // The UTC year of that day (on 1 January before 08:00, the year before).
    static int getTodayYear();
    // Time left until the next 08:00 UTC as H:MM.
    static std::string hereComesTomorrow();
};
