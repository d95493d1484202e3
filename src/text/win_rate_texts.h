#pragma once

// The statistics window's win rate: games played and the share won.
namespace texts {

enum WinRateText { kPlayedText = 0, kShareWonText = 1 };

// Any lang but 1 reads English.
const char* winRateText(int lang, WinRateText which);

}  // namespace texts
