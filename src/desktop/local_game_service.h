#pragma once
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The online game service as the desktop plays it: the local account's
// player signs in, and achievements, the fifteen leaderboards and the daily
// reminder preference are kept in one file of the writable directory,
// replaced atomically at every change. Runs on the game thread.
namespace desktop {

class LocalGameService {
public:
    static constexpr const char* kFileName = "game_service.json";
    static constexpr const char* kBoardPage = "leaderboard.html";
    static constexpr int kBoards = 15;
    static constexpr int kAchievements = 60;

    // One result on a board.
    struct Result {
        std::string name;
        long long value = 0;
        long long day = 0;  // the service's day the result was posted on (daily boards only)
    };

    // Opens a file (argv[0] "xdg-open", argv[1] the path); true when started.
    using Opener = std::function<bool(const std::vector<std::string>& argv)>;

    // dir: the writable directory (ending in '/'); player: the name shown on the boards.
    LocalGameService(std::string dir, std::string player, Opener opener);

    bool login();
    bool logout();
    bool isLoggedIn() const { return signedIn_; }
    // Out-of-range numbers are refused (false).
    bool postAchievement(int achievement);
    bool postScore(int board, int value);
    // Writes the board as a page and opens it.
    bool showLeaderboard(int board);
    // The rows of today's daily board (12..14): the player's rank, an unused
    // element, the player's result, then rank, name and result for each row.
    std::optional<std::vector<std::string>> loadDailyResults(int board);
    bool setRemindersEnabled(bool enabled);

    const std::set<int>& achievements() const { return achievements_; }
    const std::vector<Result>& board(int board) const { return boards_.at(static_cast<std::size_t>(board)); }
    std::optional<bool> remindersEnabled() const { return reminders_; }
    const std::string& player() const { return player_; }

    // The board's results, best first (today's only for a daily board).
    std::vector<Result> ranked(int board) const;
    // The page showLeaderboard writes; every text in it is escaped.
    std::string boardPage(int board) const;
    // A result as the board shows it: a score, a time (ms) or a move count.
    static std::string formatted(int board, long long value);
    // Days since 1970 of the UTC time eight hours ago: daily boards start afresh at 08:00 UTC.
    static long long serviceDay();

private:
    void load();
    bool save();

    std::string dir_;
    std::string player_;
    Opener opener_;
    bool signedIn_ = false;
    std::set<int> achievements_;
    std::array<std::vector<Result>, kBoards> boards_;
    std::optional<bool> reminders_;
    bool readable_ = true;  // false: the file could not be read and is left alone
};

// The text made safe to stand in HTML text or in a quoted attribute.
std::string escapeHtml(const std::string& text);

// The name of the account the game runs under: the full name of its
// password entry when it has one, otherwise the login name.
std::string accountPlayerName();

}  // namespace desktop
