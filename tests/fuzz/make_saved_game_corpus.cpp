// Writes the seed corpus of saved_game_fuzzer into the folder given on the
// command line: valid saves as they stand, a valid play time, and a few
// one-byte changes of a valid save.
#include <cstdio>
#include <string>

#include "fuzz_input.h"
#include "game/saved_game.h"
#include "sample_game.h"
#include "seed_corpus.h"

int main(int argc, char** argv) {
    // A seed the reader refuses would start the fuzzer at the first check.
    for (const SavedGame& game : {sampleGame(), freshDeal(), foundationGame()}) {
        if (!saved_game::isValid(game)) {
            std::fprintf(stderr, "a seed game is not one the reader accepts\n");
            return 1;
        }
    }
    return writeCorpus(argc, argv, [](const std::filesystem::path& dir) {
        auto sample = saved_game::encodeGame(sampleGame());
        auto time = saved_game::encodePlayTime(sampleGame().playTimeMs);
        bool ok = writeSeed(dir, "sample_game", asIsInput(sample)) &&
                  writeSeed(dir, "fresh_deal", asIsInput(saved_game::encodeGame(freshDeal()))) &&
                  writeSeed(dir, "foundation_game", asIsInput(saved_game::encodeGame(foundationGame()))) &&
                  writeSeed(dir, "play_time", asIsInput({time.begin(), time.end()}));
        const std::uint32_t size = static_cast<std::uint32_t>(sample.size());
        for (std::uint32_t offset : {16u, size / 3, size / 2, size - 1}) {
            ok = ok && writeSeed(dir, "change_" + std::to_string(offset), oneByteChangeInput(offset, 0xFF));
        }
        const auto foundationSize =
            static_cast<std::uint32_t>(saved_game::encodeGame(foundationGame()).size());
        for (std::uint32_t offset : {foundationSize / 2, foundationSize - 300}) {
            ok = ok && writeSeed(dir, "change_foundation_game_" + std::to_string(offset),
                                 oneByteChangeInput(offset, 0x01, true));
        }
        return ok;
    });
}
