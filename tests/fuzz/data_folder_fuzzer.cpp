// Fuzz entry point for the game's start on a data folder made of outside
// bytes: the readers together with what surrounds them (the settings store,
// the saved game, the statistics, setting damaged files aside, the writes
// that follow).
//
// The input is a series of files, each one byte naming it (modulo the names
// below), two bytes of length (little-endian, cut to what is left) and its
// bytes; a later file of a name replaces an earlier one. The game then starts
// on the folder, resumes the saved deal or deals one from home, taps the top
// card of every column (one move or none) and deals again, which reads and
// writes the statistics of the mode.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/director.h"
#include "engine/scene.h"
#include "game/saved_game.h"
#include "game/solitaire.h"
#include "headless_game.h"
#include "records/settings.h"

namespace {

namespace fs = std::filesystem;

const char* const kNames[] = {"settings.json",
                              "currentGame",
                              "currentGame2",
                              "RANDOM_DRAW_ONE_savedata",
                              "RANDOM_DRAW_THREE_savedata",
                              "WINNABLE_DRAW_ONE_savedata",
                              "WINNABLE_DRAW_THREE_savedata"};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "data_folder_fuzzer: %s\n", what);
    std::abort();
}

// Plain characters: still there when the exit handler removes the folder.
char folderName[4096];

fs::path folder() {
    if (!folderName[0]) {
        std::string pattern = (fs::temp_directory_path() / "verdanell-data-fuzz-XXXXXX").string();
        if (pattern.size() >= sizeof folderName || !::mkdtemp(pattern.data())) fail("no temporary folder");
        pattern.copy(folderName, pattern.size());
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folderName, ec);
        });
    }
    return folderName;
}

void writeFolder(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
    std::size_t at = 0;
    while (size - at >= 3) {
        const char* name = kNames[data[at] % kNameCount];
        std::size_t length = data[at + 1] | std::size_t{data[at + 2]} << 8;
        at += 3;
        length = std::min(length, size - at);
        std::ofstream(folder() / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(length));
        at += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFolder(data, size);
    headless::prepareGame(folder().string(), 720, 1280);
    Settings::getInstance()->setAnimateMove(false);
    auto scene = Solitaire::createScene();
    auto& director = engine::Director::getInstance();
    director.runWithScene(scene);
    auto* game = static_cast<Solitaire*>(scene->getChildren().back().get());
    if (game->getCurrState() != Solitaire::kGame) game->restartGame(false);
    if (game->getCurrState() != Solitaire::kGame) fail("no deal to play");
    for (int i = 0; i < kColumns; ++i)
        if (!game->getColumn(i).empty() && game->tapCard(game->getColumn(i).back(), false, false)) break;
    director.step(0.016f);
    game->restartGame(false);
    director.step(0.016f);
    // Whatever it found, the game leaves a deal the reader takes back.
    if (!saved_game::loadGameFiles(folder().string())) fail("the game left no saved deal it can read");
    return 0;
}
