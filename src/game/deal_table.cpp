#include "game/deal_table.h"

#include "engine/files.h"

std::optional<DealTable> DealTable::load(const std::string& name) {
    auto bytes = engine::Files::readAll(name);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

std::optional<DealTable> DealTable::parse(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4) return std::nullopt;
    const std::int32_t count = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
    if (count <= 0 || static_cast<std::uint64_t>(count) * 52 > bytes.size() - 4) return std::nullopt;

    DealTable table;
    table.deals_.resize(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < table.deals_.size(); ++k) {
        std::array<bool, 52> seen{};
        for (std::size_t i = 0; i < 52; ++i) {
            int id = bytes[4 + 52 * k + i];
            if (id > 51 || seen[id]) return std::nullopt;
            seen[id] = true;
            table.deals_[k][i] = id;
        }
    }
    return table;
}
