// Runs the fuzz entry point without libFuzzer: over the seed corpus and over
// every one-byte change of a valid save, so each build exercises it.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include "fuzz_input.h"
#include "game/saved_game.h"
#include "sample_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SavedGameFuzzReplay, SeedCorpus) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VERDANELL_SAVED_GAME_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        Bytes input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++seeds;
    }
    EXPECT_GE(seeds, 3);
}

// The score, round score and moves of an encoded game, within what play reaches.
bool countersPlausible(const Bytes& bytes) {
    auto counter = [&bytes](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
        return static_cast<std::int32_t>(v);
    };
    constexpr std::int32_t kBillion = 1'000'000'000;
    auto plausible = [](std::int32_t score) { return score >= -kBillion && score <= kBillion; };
    return plausible(counter(0)) && plausible(counter(4)) && counter(8) >= 0 && counter(8) <= kBillion;
}

TEST(SavedGameFuzzReplay, EveryOneByteChangeOfAValidSave) {
    const SavedGame game = sampleGame();
    const Bytes valid = saved_game::encodeGame(game);
    const std::size_t dealRecord = valid.size() - 52 * 4;
    for (std::uint32_t offset = 0; offset < valid.size(); ++offset) {
        for (int value = 0; value < 256; ++value) {
            Bytes input = oneByteChangeInput(offset, static_cast<std::uint8_t>(value));
            LLVMFuzzerTestOneInput(input.data(), input.size());

            // The counters are taken while no play could have made them
            // larger (the short time not at all); any change of a deal
            // record id breaks the permutation.
            if (offset < 16 || (offset >= dealRecord && value != valid[offset])) {
                Bytes changed = valid;
                changed[offset] = static_cast<std::uint8_t>(value);
                ASSERT_EQ(saved_game::decodeGame(changed).has_value(),
                          offset < 16 && countersPlausible(changed))
                    << "offset " << offset << " value " << value;
            }
        }
    }
}

}  // namespace
