#include "records/played_count.h"

#include "engine/files.h"
#include "engine/write_failure_notice.h"
#include "records/stat_data.h"

#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>

namespace {

constexpr std::size_t kFileSize = 8;

std::string pathOf(int winnable, int cardsFlipped) {
    return engine::Files::writablePath() + PlayedCount::fileName(winnable, cardsFlipped);
}

int intAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<int>(u);
}

int countUp(int n) { return n < INT_MAX ? n + 1 : INT_MAX; }

}  // namespace

std::string PlayedCount::fileName(int winnable, int cardsFlipped) {
    return std::string(winnable ? "WINNABLE" : "RANDOM") + (cardsFlipped == 1 ? "_DRAW_ONE" : "_DRAW_THREE") +
           "_played";
}

PlayedCount PlayedCount::load(int winnable, int cardsFlipped) {
    const std::string path = pathOf(winnable, cardsFlipped);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    auto bytes = engine::Files::readAll(path);
    if (!bytes) return {};
    if (bytes->size() == kFileSize) {
        PlayedCount count{intAt(*bytes, 0), intAt(*bytes, 4)};
        if (count.won >= 0 && count.played >= count.won) return count;
    }
    std::filesystem::rename(path, path + StatData::kDamagedSuffix, ec);
    return {};
}

bool PlayedCount::push(int winnable, int cardsFlipped) const {
    std::array<std::uint8_t, kFileSize> bytes{};
    for (int shift = 0; shift < 32; shift += 8) {
        bytes[static_cast<std::size_t>(shift / 8)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(played) >> shift);
        bytes[static_cast<std::size_t>(4 + shift / 8)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(won) >> shift);
    }
    static engine::WriteFailureNotice notice("the games played");
    const std::string path = pathOf(winnable, cardsFlipped);
    const bool written = engine::Files::writeAtomically(path, bytes.data(), bytes.size());
    notice.report(written, path);
    return written;
}

std::optional<int> PlayedCount::percentWon() const {
    if (played <= 0) return std::nullopt;
    return static_cast<int>((static_cast<long long>(won) * 200 + played) / (2LL * played));
}

void countFinishedDeal(int winnable, int cardsFlipped, bool won) {
    PlayedCount count = PlayedCount::load(winnable, cardsFlipped);
    count.played = countUp(count.played);
    if (won) count.won = countUp(count.won);
    count.push(winnable, cardsFlipped);
}
