/*
 * Subtracts the noob counter from an allowance set by challenge wins.
 */
#include "records/challenge_attempts.h"

#include <algorithm>

#include "records/settings.h"

namespace {

constexpr int kBeginnerAttempts = 3;
constexpr int kPlayerAttempts = 1;

}  // namespace

int challengeAttemptsLeft(const Settings& settings) {
    const int attempts =
        settings.getNumChallengesWon() > kBeginnerChallengeWins ? kPlayerAttempts : kBeginnerAttempts;
    // With 3 wins and a counter of 2, 1 - 2 becomes 0.
    return std::max(0, attempts - settings.getNoobCounter());
}
