#include "game/saved_game.h"

#include <filesystem>
#include <vector>

#include "engine/file_notices.h"
#include "engine/files.h"
#include "game/deal_number.h"

namespace saved_game {
namespace {

// Absolute, so the engine's reader never looks the name up among the assets.
std::string pathIn(const std::string& dir, const char* name) {
    std::error_code ec;
    auto path = std::filesystem::absolute(std::filesystem::path(dir) / name, ec);
    return ec ? (std::filesystem::path(dir) / name).string() : path.string();
}

// The history grows with every move: this is some hundred thousand of them.
constexpr std::size_t kLargestGameFile = std::size_t{32} << 20;
constexpr std::size_t kPlayTimeFileSize = 8;
constexpr const char* kWhat = "the saved game";

}  // namespace

bool saveGameFiles(const std::string& dir, const SavedGame& game) {
    // Never replace a good file with one the loader would throw away.
    if (!isValid(game)) return false;
    auto bytes = encodeGame(game);
    auto time = encodePlayTime(game.playTimeMs);
    // Both are synced before either is renamed, and the folder once after.
    // A crash between the two renames pairs the new game with the previous
    // play time: the clock is off by one action, which the player will not notice.
    const std::string number = deal_number::text(game.dealNumber) + "\n";
    // The number has a file of its own, so the two older files keep the
    // layout every earlier version reads.
    static constexpr char kDemoMark[] = "demo\n";
    std::vector<engine::Files::Contents> files = {{pathIn(dir, kGameFile), bytes.data(), bytes.size()},
                                                  {pathIn(dir, kPlayTimeFile), time.data(), time.size()}};
    const bool numbered = game.dealNumber != deal_number::kNone;
    if (numbered) files.push_back({pathIn(dir, deal_number::kFile), number.data(), number.size()});
    if (game.demoPlayed) files.push_back({pathIn(dir, kDemoFile), kDemoMark, sizeof kDemoMark - 1});
    if (!engine::Files::writeAtomically(files)) return false;
    // What this game lacks must not stay beside it from another deal.
    if (!numbered) engine::Files::remove(pathIn(dir, deal_number::kFile));
    if (!game.demoPlayed) engine::Files::remove(pathIn(dir, kDemoFile));
    return true;
}

std::optional<SavedGame> loadGameFiles(const std::string& dir, bool* leftAlone) {
    using Status = engine::Files::Read::Status;
    if (leftAlone) *leftAlone = false;
    auto keepAlone = [&](const std::string& path, const std::string& why) {
        engine::FileNotices::unreadable(kWhat, path, why);
        if (leftAlone) *leftAlone = true;
    };
    const std::string gamePath = pathIn(dir, kGameFile), timePath = pathIn(dir, kPlayTimeFile);
    auto read = engine::Files::readBounded(gamePath, kLargestGameFile);
    std::optional<SavedGame> game;
    switch (read.status) {
    case Status::Missing: return std::nullopt;
    case Status::Unreadable: keepAlone(gamePath, read.problem); return std::nullopt;
    case Status::Damaged: break;
    case Status::Read:
        game = decodeGame(read.bytes);
        if (!game) read.problem = "not a saved game";
        break;
    }
    if (!game) {
        // The play time belongs to the damaged table: it goes aside with it.
        engine::Files::setAside(timePath);
        if (!engine::FileNotices::damaged(kWhat, gamePath, read.problem, "there is no game to resume") &&
            leftAlone)
            *leftAlone = true;
        return std::nullopt;
    }
    auto time = engine::Files::readBounded(timePath, kPlayTimeFileSize);
    std::optional<double> ms;
    if (time.status == Status::Read) ms = decodePlayTime(time.bytes);
    if (ms) {
        game->playTimeMs = *ms;
        game->hasPlayTimeFile = true;
    } else if (time.status == Status::Unreadable) {
        keepAlone(timePath, time.problem);
    } else if (time.status != Status::Missing) {
        if (!engine::FileNotices::damaged("the saved game's play time", timePath,
                                          time.problem.empty() ? "not a play time" : time.problem,
                                          "the clock starts at 0") &&
            leftAlone)
            *leftAlone = true;
    }
    if (auto text = engine::Files::readText(pathIn(dir, deal_number::kFile))) {
        if (!text->empty() && text->back() == '\n') text->pop_back();
        game->dealNumber = deal_number::parse(*text).value_or(deal_number::kNone);
    }
    // Its mere presence counts: a mark that cannot be read still keeps a win from counting.
    game->demoPlayed = engine::Files::readBounded(pathIn(dir, kDemoFile), 64).status != Status::Missing;
    return game;
}

bool deleteGameFiles(const std::string& dir) {
    bool gameGone = engine::Files::remove(pathIn(dir, kGameFile));
    bool timeGone = engine::Files::remove(pathIn(dir, kPlayTimeFile));
    bool numberGone = engine::Files::remove(pathIn(dir, deal_number::kFile));
    bool demoGone = engine::Files::remove(pathIn(dir, kDemoFile));
    return gameGone && timeGone && numberGone && demoGone;
}

}  // namespace saved_game
