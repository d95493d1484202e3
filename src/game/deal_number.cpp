/*
 * Turns a seed into a full deck order and reads and writes deal numbers as text. A shared number
 * must give the same deal again, so the starting order, loop direction and scaling have to stay as
 * they are.
 */
#include "game/deal_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace deal_number {

std::array<int, kCardCount> shuffledOrder(std::uint32_t seed) {
    srand48(static_cast<long>(seed));
    std::array<int, kCardCount> v;
    for (int i = 0; i < kCardCount; ++i) v[i] = kCardCount - 1 - i;
    for (int i = 1; i < kCardCount; ++i) {
        long r = lrand48();
        // The scaled r is below 1, so j lies in 0 to i.
        int j = static_cast<int>(static_cast<double>(r) * std::ldexp(1.0, -31) * (i + 1));
        std::swap(v[i], v[j]);
    }
    return v;
}

std::optional<std::uint32_t> parse(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value == kNone || value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string text(std::uint32_t number) { return std::to_string(number); }

}  // namespace deal_number
