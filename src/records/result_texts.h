#pragma once
#include <string>

class Header;

// The texts of a deal's result, as the result windows and the daily results
// show them; "-" for what the score type or the hidden counters leave out.

// The score as the bar shows it (1,250 or $-27).
std::string resultScoreText(const Header& header);
// Standard: the final score with its time bonus; Vegas: the score.
std::string resultFinalScoreText(const Header& header);
// The play time, M:SS.
std::string resultTimeText(const Header& header);
// The move count in decimal.
std::string resultMovesText(const Header& header);
