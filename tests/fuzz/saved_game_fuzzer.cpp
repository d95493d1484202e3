// Fuzz entry point for the "currentGame" and "currentGame2" readers.
//
// The first input byte picks the mode:
//   even: the rest of the input is a "currentGame" file as it stands, and
//         also tried as a "currentGame2";
//   odd:  one byte of a valid save is changed: input bytes 1..4 give the
//         offset (little-endian, taken modulo the save's size), byte 5 the
//         new value. This reaches the checks deep in the file, which random
//         bytes rarely get past the counts to touch. The save is the sample
//         game when bit 1 of the mode byte is clear, the foundation game
//         when it is set.
//
// Besides not crashing, whatever the reader accepts must be a consistent
// game that encodes back to exactly the bytes it came from, and that a live
// table can restore and undo back to its start without losing its way.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/saved_game.h"
#include "restored_game_check.h"
#include "sample_game.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "saved_game_fuzzer: %s\n", what);
    std::abort();
}

// Reports whether the bytes were accepted.
bool checkGameBytes(std::span<const std::uint8_t> bytes) {
    auto game = saved_game::decodeGame(bytes);
    if (!game) return false;
    if (!saved_game::isValid(*game)) fail("accepted a game that isValid rejects");
    auto again = saved_game::encodeGame(*game);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
        fail("accepted bytes do not encode back to themselves");
    }
    checkRestoredGame(*game);
    return true;
}

void checkPlayTimeBytes(std::span<const std::uint8_t> bytes) {
    auto ms = saved_game::decodePlayTime(bytes);
    if (!ms) return;
    auto again = saved_game::encodePlayTime(*ms);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
        fail("accepted play time does not encode back to itself");
    }
}

const std::vector<std::uint8_t>& validSave(std::uint8_t mode) {
    static const std::vector<std::uint8_t> sample = saved_game::encodeGame(sampleGame());
    static const std::vector<std::uint8_t> foundation = saved_game::encodeGame(foundationGame());
    return mode & 2 ? foundation : sample;
}

void changeOneByte(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return;
    std::vector<std::uint8_t> bytes = validSave(data[0]);
    std::uint32_t offset = 0;
    for (int i = 0; i < 4; ++i) offset |= std::uint32_t{data[1 + i]} << (8 * i);
    offset %= static_cast<std::uint32_t>(bytes.size());
    bool unchanged = bytes[offset] == data[5];
    bytes[offset] = data[5];
    if (!checkGameBytes(bytes) && unchanged) fail("rejected the valid save");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        std::span<const std::uint8_t> rest(data + 1, size - 1);
        checkGameBytes(rest);
        checkPlayTimeBytes(rest);
    } else {
        changeOneByte(data, size);
    }
    return 0;
}
