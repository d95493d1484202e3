/*
 * Translates pile kinds to names and back by scanning one list of pairs.
 */
#include "table/pile_names.h"

#include <array>
#include <utility>

namespace table {
namespace {

constexpr std::array<std::pair<PileKind, std::string_view>, 4> kNames{{
    {PileKind::Foundation, "foundation"},
    {PileKind::Column, "tableau"},
    {PileKind::Stock, "waste"},
    {PileKind::Waste, "flipped"},
}};

}  // namespace

std::string_view recordName(PileKind kind) {
    for (const auto& [named, name] : kNames)
        if (named == kind) return name;
    // Reached only by a value outside the four kinds, such as one cast from an int.
    return {};
}

std::optional<PileKind> pileKindNamed(std::string_view name) {
    for (const auto& [kind, named] : kNames)
        if (named == name) return kind;
    // Matching is exact, so "stock" finds nothing.
    return std::nullopt;
}

}  // namespace table
