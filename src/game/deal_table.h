#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A table of deals: a little-endian 32-bit count N, then N deals of 52 card
// ids, one byte each, in deal-record order.
class DealTable {
public:
    // Nothing when the file is missing, its count is 0 or runs past the
    // bytes it holds, or a deal is not a permutation of 0..51.
    static std::optional<DealTable> load(const std::string& name);
    static std::optional<DealTable> parse(const std::vector<std::uint8_t>& bytes);

    std::size_t size() const { return deals_.size(); }
    const std::array<int, 52>& deal(std::size_t k) const { return deals_[k]; }

private:
    std::vector<std::array<int, 52>> deals_;
};
