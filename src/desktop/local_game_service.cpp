/*
 * Keeps sign-in state, a reminder choice, achievements and leaderboards in memory and mirrors them
 * to one JSON file. The constructor loads that file, and the methods that change something write
 * the whole of it back through save(). Board numbers carry meaning: the remainder by three selects
 * score, time or moves, and numbers from 12 up are daily boards. Reading goes through ranked(),
 * which feeds both the daily result list and the HTML page handed to the opener. When load() could
 * not read the file, readable_ blocks saving, so changes last no longer than the object.
 */
#include "desktop/local_game_service.h"

#include "engine/clock.h"
#include "engine/file_notices.h"
#include "engine/files.h"
#include "engine/write_failure_notice.h"
#include "records/utilities.h"

#include <pwd.h>
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {
namespace {

constexpr int kFirstDailyBoard = 12;
constexpr double kDayMs = 86400000.0, kDayStartMs = 8 * 3600000.0;
// The index is the board number, so the order must keep score, time, moves in each group of three
// and the daily boards last: board 7 is "Draw 3, winnable: time", as 7 % 3 is 1.
constexpr const char* kBoardNames[LocalGameService::kBoards] = {
    "Draw 1, winnable: score", "Draw 1, winnable: time", "Draw 1, winnable: moves", "Draw 1, random: score",
    "Draw 1, random: time",    "Draw 1, random: moves",  "Draw 3, winnable: score", "Draw 3, winnable: time",
    "Draw 3, winnable: moves", "Draw 3, random: score",  "Draw 3, random: time",    "Draw 3, random: moves",
    "Daily challenge: score",  "Daily challenge: time",  "Daily challenge: moves"};

// Checks the lower bound alone, so 20 passes too; pair it with validBoard() where the number comes
// from a caller.
bool isDaily(int board) { return board >= kFirstDailyBoard; }
// Score boards rank the highest first, time and move boards the lowest.
bool higherIsBetter(int board) { return board % 3 == 0; }
bool validBoard(int board) { return board >= 0 && board < LocalGameService::kBoards; }

// Sixty achievements and fifteen boards of a few players: some kilobytes.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;
constexpr const char* kWhat = "the game service's records";
constexpr const char* kStartEmpty = "the service starts empty";

}  // namespace

LocalGameService::LocalGameService(std::string dir, std::string player, Opener opener)
    : dir_(std::move(dir)), player_(std::move(player)), opener_(std::move(opener)) {
    load();
}

long long LocalGameService::serviceDay() {
    // The day changes eight hours after the clock's own multiple of 24 hours. A clock of 115200000
    // ms gives (115200000 - 28800000) / 86400000 = day 1, and one millisecond less still gives day
    // 0.
    return static_cast<long long>(std::floor((engine::Clock::nowMs() - kDayStartMs) / kDayMs));
}

// A damaged or foreign file is kept aside and the service starts empty; one
// that cannot be read is left alone and never written over.
void LocalGameService::load() {
    const std::string path = dir_ + kFileName;
    auto read = engine::Files::readBounded(path, kLargestFile);
    switch (read.status) {
    // With no file the defaults stand and readable_ is untouched, so a later save() can create it.
    case engine::Files::Read::Status::Missing: return;
    case engine::Files::Read::Status::Unreadable:
        readable_ = false;
        engine::FileNotices::unreadable(kWhat, path, read.problem);
        return;
    case engine::Files::Read::Status::Damaged:
        // The answer of damaged() decides whether save() may write to this path afterwards.
        readable_ = engine::FileNotices::damaged(kWhat, path, read.problem, kStartEmpty);
        return;
    case engine::Files::Read::Status::Read: break;
    }
    rapidjson::Document doc;
    // The iterative parser keeps its state off the call stack, so deeply nested input cannot
    // exhaust it.
    doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(read.bytes.data()),
                                              read.bytes.size());
    bool good = !doc.HasParseError() && doc.IsObject();
    // From here each member is optional: one that is absent or of the wrong type leaves its
    // default, and the rest still loads. Achievement ids out of range are dropped, and so vanish
    // from the file at the next save.
    if (good && doc.HasMember("signedIn") && doc["signedIn"].IsBool()) signedIn_ = doc["signedIn"].GetBool();
    if (good && doc.HasMember("reminders") && doc["reminders"].IsBool())
        reminders_ = doc["reminders"].GetBool();
    if (good && doc.HasMember("achievements") && doc["achievements"].IsArray()) {
        for (const auto& id : doc["achievements"].GetArray())
            if (id.IsInt() && id.GetInt() >= 0 && id.GetInt() < kAchievements)
                achievements_.insert(id.GetInt());
    }
    if (good && doc.HasMember("boards") && doc["boards"].IsArray()) {
        const auto& boards = doc["boards"];
        // A board is known by its position in the array, so an entry that is not an array is
        // skipped without shifting those after it.
        for (rapidjson::SizeType b = 0; b < boards.Size() && b < kBoards; ++b) {
            if (!boards[b].IsArray()) continue;
            for (const auto& r : boards[b].GetArray()) {
                if (!r.IsObject() || !r.HasMember("name") || !r["name"].IsString() || !r.HasMember("value") ||
                    !r["value"].IsInt64())
                    continue;
                Result result{r["name"].GetString(), r["value"].GetInt64(), 0};
                if (r.HasMember("day") && r["day"].IsInt64()) result.day = r["day"].GetInt64();
                boards_[b].push_back(std::move(result));
            }
        }
    }
    // Nothing was taken over from a document that failed to parse or is not an object, so the
    // service is still empty here.
    if (!good)
        readable_ = engine::FileNotices::damaged(kWhat, path, "not the service's records", kStartEmpty);
}

bool LocalGameService::save() {
    // Protects a file that load() could not take in from being overwritten with this emptier
    // state.
    if (!readable_) return false;
    rapidjson::StringBuffer out;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("player");
    w.String(player_.c_str());
    w.Key("signedIn");
    w.Bool(signedIn_);
    // The key is left out until a choice was made, so "never chosen" survives a reload as
    // something other than false.
    if (reminders_) {
        w.Key("reminders");
        w.Bool(*reminders_);
    }
    w.Key("achievements");
    w.StartArray();
    for (int id : achievements_) w.Int(id);
    w.EndArray();
    w.Key("boards");
    w.StartArray();
    // Every board is written, empty ones too, because load() tells them apart by position.
    for (int b = 0; b < kBoards; ++b) {
        w.StartArray();
        for (const Result& r : boards_[static_cast<std::size_t>(b)]) {
            w.StartObject();
            w.Key("name");
            w.String(r.name.c_str());
            w.Key("value");
            w.Int64(r.value);
            if (isDaily(b)) {
                w.Key("day");
                w.Int64(r.day);
            }
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
    static engine::WriteFailureNotice notice("the game service's records");
    const std::string path = dir_ + kFileName;
    const bool written = engine::Files::writeAtomically(path, out.GetString(), out.GetSize());
    notice.report(written, path);
    return written;
}

// The state changes in memory even when the result is false; the result tells whether it reached
// the file. The same holds for logout().
bool LocalGameService::login() {
    signedIn_ = true;
    return save();
}

bool LocalGameService::logout() {
    signedIn_ = false;
    return save();
}

bool LocalGameService::postAchievement(int achievement) {
    if (achievement < 0 || achievement >= kAchievements) return false;
    // An achievement already held counts as success and causes no write.
    if (!achievements_.insert(achievement).second) return true;
    return save();
}

// The player keeps one result per board (per day on a daily board): the best.
bool LocalGameService::postScore(int board, int value) {
    if (!validBoard(board)) return false;
    auto& results = boards_[static_cast<std::size_t>(board)];
    // Ordinary boards use day 0 throughout, so the one lookup by name and day serves both kinds.
    // On a daily board a new day finds no match and adds a row, leaving earlier days stored.
    const long long day = isDaily(board) ? serviceDay() : 0;
    auto mine = std::find_if(results.begin(), results.end(),
                             [&](const Result& r) { return r.name == player_ && r.day == day; });
    if (mine == results.end()) {
        results.push_back({player_, value, day});
    } else {
        // On score board 0, 700 replaces 500; on time board 1, 120 after 90 is dropped. An equal
        // value is not better either, and both cases return true without writing.
        const bool better = higherIsBetter(board) ? value > mine->value : value < mine->value;
        if (!better) return true;
        mine->value = value;
    }
    return save();
}

// Returns sorted copies, with earlier days of a daily board left out. The sort is stable, so equal
// results keep their stored order, and callers number rows by position: two results of 500 rank 1
// and 2.
std::vector<LocalGameService::Result> LocalGameService::ranked(int board) const {
    if (!validBoard(board)) return {};
    std::vector<Result> rows;
    const long long today = serviceDay();
    for (const Result& r : boards_[static_cast<std::size_t>(board)])
        if (!isDaily(board) || r.day == today) rows.push_back(r);
    std::stable_sort(rows.begin(), rows.end(), [board](const Result& a, const Result& b) {
        return higherIsBetter(board) ? a.value > b.value : a.value < b.value;
    });
    return rows;
}

std::string LocalGameService::formatted(int board, long long value) {
    // Values loaded from the file may exceed an int, so they are clamped before narrowing:
    // 3000000000 becomes 2147483647.
    const int v = static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    switch (board % 3) {
    case 0: return Utilities::convertScore(v);
    case 1: return Utilities::convertTime(static_cast<float>(v));
    default: return std::to_string(v);
    }
}

// The first three strings are the player's rank, an empty one and the player's result; then come
// rank, name and result for each row. A player in second place of two gets "2" in front and nine
// strings in all. With no row of their own the rank stays "-1", while a board that is not daily
// gives nullopt.
std::optional<std::vector<std::string>> LocalGameService::loadDailyResults(int board) {
    if (!isDaily(board) || !validBoard(board)) return std::nullopt;
    std::vector<std::string> answer = {"-1", "", ""};
    const std::vector<Result> rows = ranked(board);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string rank = std::to_string(i + 1), text = formatted(board, rows[i].value);
        if (rows[i].name == player_ && answer[0] == "-1") {
            answer[0] = rank;
            answer[2] = text;
        }
        answer.insert(answer.end(), {rank, rows[i].name, text});
    }
    return answer;
}

// Needs a valid board, since the title indexes kBoardNames directly; showLeaderboard() checks it
// first. Player names may come from the file, so they are escaped before they enter the markup.
std::string LocalGameService::boardPage(int board) const {
    std::string rows;
    const std::vector<Result> results = ranked(board);
    for (std::size_t i = 0; i < results.size(); ++i)
        rows += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + escapeHtml(results[i].name) + "</td><td>" +
                escapeHtml(formatted(board, results[i].value)) + "</td></tr>\n";
    if (results.empty()) rows = "<tr><td colspan=\"3\">No results yet</td></tr>\n";
    const std::string title = escapeHtml(std::string("Verdanell: ") + kBoardNames[board]);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title>\n<style>body{font-family:sans-serif;background:#12372a;color:#eee}"
           "table{border-collapse:collapse}td,th{padding:4px 16px;border-bottom:1px solid "
           "#3a6}</style></head>\n"
           "<body><h1>" +
           title + "</h1>\n<table><tr><th>Rank</th><th>Player</th><th>Result</th></tr>\n" + rows +
           "</table></body></html>\n";
}

bool LocalGameService::showLeaderboard(int board) {
    if (!validBoard(board)) return false;
    const std::string page = boardPage(board), path = dir_ + kBoardPage;
    static engine::WriteFailureNotice notice("the leaderboard page");
    const bool written = engine::Files::writeAtomically(path, page.data(), page.size());
    notice.report(written, path);
    // The order matters: the opener runs after the page was written, and a service without an
    // opener returns false though the page exists. All boards share this one path, so each call
    // replaces the previous page.
    return written && opener_ && opener_({"xdg-open", path});
}

bool LocalGameService::setRemindersEnabled(bool enabled) {
    // An unset choice equals neither true nor false, so the first call is saved even when it says
    // false.
    if (reminders_ == enabled) return true;
    reminders_ = enabled;
    return save();
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Going through the source once, character by character, keeps the ampersands of the added
    // entities from being escaped again: "<b>" becomes "&lt;b&gt;".
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string accountPlayerName() {
    // The strings that getpwuid_r finds lie in this buffer, so it must live until they are copied
    // into the returned string.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with a null `found`, hence both tests.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        std::string full = found->pw_gecos ? found->pw_gecos : "";
        // The full name ends at the first comma: "Player One,Room 4" gives "Player One", and text
        // without a comma is kept whole. If nothing is left, the login name is used, then
        // "Player".
        full = full.substr(0, full.find(','));
        if (!full.empty()) return full;
        if (found->pw_name && *found->pw_name) return found->pw_name;
    }
    return "Player";
}

}  // namespace desktop
