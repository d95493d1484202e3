#pragma once

class Settings;

// Players with more daily-challenge wins than this get one attempt a day; the
// others get three.
inline constexpr int kBeginnerChallengeWins = 2;

// The attempts at today's challenge the player still has, after the ones the
// noob counter says were given up today (0 once the day is done).
int challengeAttemptsLeft(const Settings& settings);
