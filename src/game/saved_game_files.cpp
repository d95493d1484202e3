#include "game/saved_game.h"

#include <filesystem>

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
    const engine::Files::Contents files[] = {{pathIn(dir, kGameFile), bytes.data(), bytes.size()},
                                             {pathIn(dir, kPlayTimeFile), time.data(), time.size()},
                                             {pathIn(dir, deal_number::kFile), number.data(), number.size()}};
    if (game.dealNumber != deal_number::kNone) return engine::Files::writeAtomically(files);
    if (!engine::Files::writeAtomically(std::span(files, 2))) return false;
    // No number to pair with this game: one left from another deal must not stay beside it.
    engine::Files::remove(files[2].path);
    return true;
}

std::optional<SavedGame> loadGameFiles(const std::string& dir) {
    auto bytes = engine::Files::readAll(pathIn(dir, kGameFile));
    if (!bytes) return std::nullopt;
    auto game = decodeGame(*bytes);
    if (!game) return std::nullopt;
    if (auto timeBytes = engine::Files::readAll(pathIn(dir, kPlayTimeFile))) {
        if (auto ms = decodePlayTime(*timeBytes)) {
            game->playTimeMs = *ms;
            game->hasPlayTimeFile = true;
        }
    }
    if (auto text = engine::Files::readText(pathIn(dir, deal_number::kFile))) {
        if (!text->empty() && text->back() == '\n') text->pop_back();
        game->dealNumber = deal_number::parse(*text).value_or(deal_number::kNone);
    }
    return game;
}

bool deleteGameFiles(const std::string& dir) {
    bool gameGone = engine::Files::remove(pathIn(dir, kGameFile));
    bool timeGone = engine::Files::remove(pathIn(dir, kPlayTimeFile));
    bool numberGone = engine::Files::remove(pathIn(dir, deal_number::kFile));
    return gameGone && timeGone && numberGone;
}

}  // namespace saved_game
