#include "game/saved_game.h"

#include <filesystem>

#include "engine/files.h"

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
    const engine::Files::Contents files[] = {{pathIn(dir, kGameFile), bytes.data(), bytes.size()},
                                             {pathIn(dir, kPlayTimeFile), time.data(), time.size()}};
    return engine::Files::writeAtomically(files);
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
    return game;
}

bool deleteGameFiles(const std::string& dir) {
    bool gameGone = engine::Files::remove(pathIn(dir, kGameFile));
    bool timeGone = engine::Files::remove(pathIn(dir, kPlayTimeFile));
    return gameGone && timeGone;
}

}  // namespace saved_game
