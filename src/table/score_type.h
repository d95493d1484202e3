#pragma once
// How a deal is scored (Settings::getScoring, stored as "SCORE_TYPE"); a new
// choice takes effect at the next deal.

enum ScoreType : int {
    kStandardScore = 0,
    kVegasScore = 1,
    kNoScore = 2,
};
