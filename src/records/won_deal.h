#pragma once
#include <functional>
#include <string>

class StatData;

// What a won deal leaves for the records, read from the score keeper and the
// footer when the deal ends.
struct WonDeal {
    int finalScore = 0;  // with the time bonus (standard scoring)
    int score = 0;       // the running score: the deal's Vegas score, or the pot under cumulative Vegas
    double playMs = 0;   // play time without pauses
    int moves = 0;
    bool hintUsed = false;
    bool undoUsed = false;
    // The texts the daily challenge keeps: moves, final score and time as the result shows them.
    std::string movesText, finalScoreText, timeText;
};

// Records a won deal: the win counters, achievements and leaderboards, and,
// outside the daily challenge, the statistics record of the current mode
// (its file is written). saveCumulativeScore keeps the Vegas pot in step with
// the score; it is run for a win under cumulative Vegas.
void recordWonDeal(const WonDeal& deal, const std::function<void()>& saveCumulativeScore);

// The statistics of a won deal on a record: its tables, its counters.
void addWinToRecord(StatData& record, const WonDeal& deal, int scoreType, bool cumulative, int pot,
                    const std::string& date);

// A deal replaced by a new one after a move: the streak of the mode ends.
void recordLostDeal(int winnable, int cardsFlipped);
