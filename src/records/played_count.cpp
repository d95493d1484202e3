/*
 * Keeps the finished and won deals of each deal type and draw count in a small file of fixed size.
 * Counting a deal loads the file, raises the numbers in memory and pushes them back, so nothing is
 * cached between calls. The writable flag set while loading travels with the numbers and makes
 * push refuse to replace a file that could not be read or moved aside.
 */
#include "records/played_count.h"

#include "engine/file_notices.h"
#include "engine/files.h"
#include "engine/write_failure_notice.h"

#include <array>
#include <climits>
#include <cstdint>

namespace {

constexpr std::size_t kFileSize = 8;

std::string pathOf(int winnable, int cardsFlipped) {
    return engine::Files::writablePath() + PlayedCount::fileName(winnable, cardsFlipped);
}

// Starts from the highest byte, so 2C 01 00 00 gives 300. The caller makes sure that four bytes
// are there from the offset on.
int intAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<int>(u);
}

// Wrapping past INT_MAX would store a negative count, which load takes for damage.
int countUp(int n) { return n < INT_MAX ? n + 1 : INT_MAX; }

}  // namespace

std::string PlayedCount::fileName(int winnable, int cardsFlipped) {
    return std::string(winnable ? "WINNABLE" : "RANDOM") + (cardsFlipped == 1 ? "_DRAW_ONE" : "_DRAW_THREE") +
           "_played";
}

PlayedCount PlayedCount::load(int winnable, int cardsFlipped) {
    constexpr const char* kWhat = "the games played";
    constexpr const char* kCountAgain = "the count starts again";
    const std::string path = pathOf(winnable, cardsFlipped);
    auto read = engine::Files::readBounded(path, kFileSize);
    PlayedCount count;
    switch (read.status) {
    case engine::Files::Read::Status::Missing: return count;
    case engine::Files::Read::Status::Unreadable:
        // The counts in it are the player's: never written over.
        count.writable = false;
        engine::FileNotices::unreadable(kWhat, path, read.problem);
        return count;
    case engine::Files::Read::Status::Damaged:
        count.writable = engine::FileNotices::damaged(kWhat, path, read.problem, kCountAgain);
        return count;
    case engine::Files::Read::Status::Read: break;
    }
    // The size is checked before intAt indexes the bytes. More wins than deals, such as 12 of 10,
    // also counts as damage.
    if (read.bytes.size() == kFileSize) {
        PlayedCount stored{intAt(read.bytes, 0), intAt(read.bytes, 4)};
        if (stored.won >= 0 && stored.played >= stored.won) return stored;
    }
    count.writable = engine::FileNotices::damaged(kWhat, path, "not a count of games", kCountAgain);
    return count;
}

bool PlayedCount::push(int winnable, int cardsFlipped) const {
    std::array<std::uint8_t, kFileSize> bytes{};
    for (int shift = 0; shift < 32; shift += 8) {
        bytes[static_cast<std::size_t>(shift / 8)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(played) >> shift);
        bytes[static_cast<std::size_t>(4 + shift / 8)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(won) >> shift);
    }
    if (!writable) return false;
    static engine::WriteFailureNotice notice("the games played");
    const std::string path = pathOf(winnable, cardsFlipped);
    const bool written = engine::Files::writeAtomically(path, bytes.data(), bytes.size());
    notice.report(written, path);
    return written;
}

std::optional<int> PlayedCount::percentWon() const {
    if (played <= 0) return std::nullopt;
    // Adding half the divisor rounds to the nearest: 2 of 3 gives 403 / 6 = 67, 1 of 3 gives 203 /
    // 6 = 33. The long long keeps 200 times won from overflowing int.
    return static_cast<int>((static_cast<long long>(won) * 200 + played) / (2LL * played));
}

void countFinishedDeal(int winnable, int cardsFlipped, bool won) {
    PlayedCount count = PlayedCount::load(winnable, cardsFlipped);
    count.played = countUp(count.played);
    if (won) count.won = countUp(count.won);
    count.push(winnable, cardsFlipped);
}
