#pragma once
#include <string>
#include <vector>

// One row of the daily leaderboard as the game service formats it.
struct Entry {
    std::string name;
    int rank = -1;
    std::string score;
};

// The game's front to the online game service of the Java side: sign-in,
// achievements with their unlock rules, leaderboards and the rows of the
// daily board last loaded. A call the Java side cannot take is skipped.
class SocialServices {
public:
    // What checkAchievements is given a value of.
    enum AchievementType {
        kTotalWins = 0,
        kTotalGames = 1,
        kWinningStreak = 2,
        kWonDealMoves = 3,    // met when the value is at most the threshold
        kWonDealSeconds = 4,  // met when the value is at most the threshold
        kStandardFinalScore = 5,
        kVegasPot = 6,
    };
    // Achievements a won deal posts directly.
    static constexpr int kWonWithoutUndo = 33;
    static constexpr int kWonWithoutHint = 34;
    static constexpr int kWonUnderVegas = 47;
    // Callers unlock achievements whole.
    static constexpr int kFullPercent = 100;

    // Leaderboards 0..11: the mode's base plus one of these.
    static constexpr int kBoardFinalScore = 0, kBoardTime = 1, kBoardMoves = 2;
    // The daily challenge's boards: score, time in ms, moves.
    static constexpr int kDailyScoreBoard = 12, kDailyTimeBoard = 13, kDailyMovesBoard = 14;
    static constexpr int kBoardCount = 15;
    // The first board of a mode: draw 1 winnable 0, draw 1 random 3, draw 3 winnable 6, draw 3 random 9.
    static int modeBoardBase(int cardsFlipped, bool random);

    static SocialServices* getInstance();
    virtual ~SocialServices() = default;

    virtual std::vector<Entry> getEntryList() const { return entries_; }
    virtual void setEntryList(std::vector<Entry> entries) { entries_ = std::move(entries); }
    virtual int getMyRank() const { return myRank_; }
    virtual void setMyRank(int rank) { myRank_ = rank; }
    virtual std::string getMyScore() const { return myScore_; }
    virtual void setMyScore(std::string score) { myScore_ = std::move(score); }
    virtual bool getDataLoaded() const { return dataLoaded_; }
    virtual void setDataLoaded(bool loaded) { dataLoaded_ = loaded; }

    static void login();
    static void logout();
    static bool isLoggedIn();
    // The percent is not passed on: an achievement unlocks whole.
    static void postAchievement(int id, int percent);
    // Posts every achievement of the type whose threshold the value meets, in
    // order, up to the first one it misses.
    static void checkAchievements(int value, int type);
    static void postScore(int board, int value);
    static void showLeaderboard(int board);
    // Fetches the rows of board 12, 13 or 14 before it returns; a fetch the
    // Java side cannot make leaves the rows as they were.
    static void loadDailyScores(int board);

    // The board (12, 13 or 14) the rows and the player's own result are
    // from; -1 before the first load.
    int getLoadedBoard() const { return loadedBoard_; }

    void clearData();
    void pushEntry(const std::string& name, const std::string& score, int rank);

private:
    std::vector<Entry> entries_;
    std::string myScore_;
    int myRank_ = -1;
    bool dataLoaded_ = false;
    int loadedBoard_ = -1;
};
