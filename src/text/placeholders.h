#pragma once
#include <string>

// Texts with a number filled in. Counts are written in plain decimal; lang is
// Settings::getLang().
namespace texts {

// `text` with the first occurrence of `token` replaced by `value`; unchanged
// when `token` does not occur (or is empty). Utilities::insertToString is this.
std::string fillPlaceholder(std::string text, const std::string& token, const std::string& value);

// Text 82: how many daily-challenge wins are still missing for the custom
// theme (3 minus the wins so far); meant for while that number is above 0.
std::string customThemeCountdownText(int lang, int challengesWon);
// Popup message 13: the custom theme is locked, with the wins still missing.
std::string customThemeLockedMessage(int lang, int challengesWon);
// Popup message 14: the attempts at today's challenge still left.
std::string bonusAttemptsMessage(int lang, int attemptsLeft);
// Popup message 15: the number of daily challenges won.
std::string challengeWinsMessage(int lang, int challengesWon);

}  // namespace texts
