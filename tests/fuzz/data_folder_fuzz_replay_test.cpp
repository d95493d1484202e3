// Runs the data folder's fuzz entry point without libFuzzer over folders
// made from sound files and from cut, changed and swapped ones, so each build
// starts the game on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/saved_game.h"
#include "sample_game.h"

// Aborts the process when a check fails, so the tests below need no expectations: returning is
// passing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Indices of the fuzzer's names.
enum File : std::uint8_t { kSettings, kGame, kPlayTime, kStatsDrawOne };

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Four counters of 4 bytes and twenty entries of 4 + 4 + 1 bytes: 16 + 180 = 196 bytes.
Bytes statsFile() {
    Bytes out;
    // Low byte first: -52 becomes cc ff ff ff.
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    for (std::uint32_t counter : {3u, 1u, 2u, static_cast<std::uint32_t>(-52)}) word(counter);
    for (int entry = 0; entry < 20; ++entry) {
        word(entry % 4 == 2 ? 0xbf800000u : static_cast<std::uint32_t>(-1));  // -1.0f for the times
        word(1);
        out.push_back('-');
    }
    return out;
}

// Puts a three-byte header before each file: its name's index, then the length, low byte first.
// 300 bytes give 44, 1. The length has 16 bits, so a file must stay below 65536 bytes.
Bytes folderInput(const std::vector<std::pair<File, Bytes>>& files) {
    Bytes input;
    for (const auto& [file, bytes] : files) {
        input.push_back(file);
        input.push_back(static_cast<std::uint8_t>(bytes.size()));
        input.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
        input.insert(input.end(), bytes.begin(), bytes.end());
    }
    return input;
}

void run(const Bytes& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

TEST(DataFolderFuzzReplay, SoundFoldersAndEmptyOnes) {
    const Bytes game = saved_game::encodeGame(sampleGame());
    const auto time = saved_game::encodePlayTime(61000);
    // No files at all: the game has to deal from an empty folder.
    run({});
    run(folderInput({{kSettings, text("{\"StylePopup\": true, \"DRAW_TYPE\": 1}")}}));
    run(folderInput({{kSettings, text("{}")},
                     {kGame, game},
                     {kPlayTime, Bytes(time.begin(), time.end())},
                     {kStatsDrawOne, statsFile()}}));
}

TEST(DataFolderFuzzReplay, EveryFileCutChangedOrInAnotherFilesPlace) {
    const Bytes game = saved_game::encodeGame(sampleGame());
    const auto time = saved_game::encodePlayTime(61000);
    const std::vector<std::pair<File, Bytes>> whole = {
        {kSettings, text("{\"StylePopup\": true, \"SCORE_TYPE\": 1}")},
        {kGame, game},
        {kPlayTime, Bytes(time.begin(), time.end())},
        {kStatsDrawOne, statsFile()}};
    // Damages one file at a time and leaves the other three sound.
    for (std::size_t which = 0; which < whole.size(); ++which) {
        const Bytes& bytes = whole[which].second;
        // For the 196 statistics bytes the cuts leave 0, 1, 98 and 195; a cut to 0 still writes
        // the file, but empty.
        for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
            auto files = whole;
            files[which].second.resize(cut);
            run(folderInput(files));
        }
        for (std::size_t at : {std::size_t{0}, std::size_t{3}, bytes.size() / 3, bytes.size() - 2}) {
            auto files = whole;
            // Flips the top bit. At offset 3 of the statistics that is the sign of the first
            // counter, turning 3 into -2147483645.
            files[which].second[at] ^= 0x80;
            run(folderInput(files));
        }
        // Another file's bytes under this name.
        auto files = whole;
        // The last file wraps round to the first, so the statistics get the settings text.
        files[which].second = whole[(which + 1) % whole.size()].second;
        run(folderInput(files));
    }
}

}  // namespace
