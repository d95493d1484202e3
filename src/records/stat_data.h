#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of a statistics table: the value (-1 = empty) and the date it
// was made, month/day/year.
struct Score {
    int value = -1;
    std::string text = "-";
};
// A time entry, in milliseconds.
struct TimeScore {
    float value = -1.0f;
    std::string text = "blah";
};

// The statistics record of one draw count and deal type, and its file in the
// writable directory. The file is four int counters and five rows of
// (standard score, Vegas score, time, moves) entries, all integers 32-bit
// little-endian, each entry its value, its text length and the text bytes.
class StatData {
public:
    static constexpr int kTableRows = 5;
    static constexpr int kEmptyBestCumulative = -52;

    // Reads the mode's file. A missing file gives an empty record, written at
    // once; a damaged or short one, or anything but a regular file, is set
    // aside (engine::Files::setAside) and the mode starts from an empty
    // record, written at once. A file that cannot be read stays as it is: the
    // record reads empty and push() never writes over it.
    StatData(int winnable, int cardsFlipped);
    static StatData load(int winnable, int cardsFlipped) { return StatData(winnable, cardsFlipped); }

    // Writes the whole record over its file (atomically); false when it could
    // not, or when the file could not be read and is left alone.
    bool push() const;
    // Five empty entries in each table, counters 0, best cumulative -52.
    void clear();

    // "RANDOM_DRAW_ONE_savedata" and the like.
    static std::string fileName(int winnable, int cardsFlipped);
    std::string filePath() const;
    // Today's date on the game clock, local time, month/day/year without leading zeros.
    static std::string dateText();

    // The file's bytes, and the record they hold (none when they are short or damaged).
    std::vector<std::uint8_t> serialize() const;
    static std::optional<StatData> parse(int winnable, int cardsFlipped,
                                         const std::vector<std::uint8_t>& bytes);

    int getWinnable() const { return winnable_; }
    int getCardsFlipped() const { return cardsFlipped_; }

    int getWins() const { return wins_; }
    void setWins(int v) { wins_ = v; }
    int getCurrentStreak() const { return streak_; }
    void setCurrentStreak(int v) { streak_ = v; }
    int getBestStreak() const { return bestStreak_; }
    void setBestStreak(int v) { bestStreak_ = v; }
    int getBestCumulative() const { return bestCumulative_; }
    void setBestCumulative(int v) { bestCumulative_ = v; }

    // Best first (scores), fastest first (times), fewest first (moves).
    std::vector<Score>& getStandardScores() { return standard_; }
    const std::vector<Score>& getStandardScores() const { return standard_; }
    std::vector<Score>& getVegasScores() { return vegas_; }
    const std::vector<Score>& getVegasScores() const { return vegas_; }
    std::vector<TimeScore>& getTimes() { return times_; }
    const std::vector<TimeScore>& getTimes() const { return times_; }
    std::vector<Score>& getMoves() { return moves_; }
    const std::vector<Score>& getMoves() const { return moves_; }

    // A won deal's entries. A score goes before the first entry it beats and
    // pushes the last one out; an equal score goes after the stored one, so
    // a score equal to the fifth does not enter. A time or a move count goes
    // before the first entry that is larger or empty, and that list grows by
    // one (only five rows are written). Each returns whether it entered.
    bool addStandardScore(int score, const std::string& date);
    bool addVegasScore(int score, const std::string& date);
    bool addTime(float ms, const std::string& date);
    bool addMoves(int moves, const std::string& date);

private:
    struct Empty {};
    StatData(int winnable, int cardsFlipped, Empty) : winnable_(winnable), cardsFlipped_(cardsFlipped) {
        clear();
    }

    int winnable_;
    int cardsFlipped_;
    std::vector<Score> standard_;
    std::vector<Score> vegas_;
    std::vector<TimeScore> times_;
    std::vector<Score> moves_;
    int wins_ = 0;
    int streak_ = 0;
    int bestStreak_ = 0;
    int bestCumulative_ = kEmptyBestCumulative;
    bool readable_ = true;
};
