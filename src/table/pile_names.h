#pragma once
// The pile names of the saved game and of the solver's output: the stock is
// "waste" and the waste "flipped". Only those two boundaries use them.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "table/pile.h"

namespace table {

inline constexpr std::array<std::pair<PileKind, std::string_view>, 4> kPileNames{{
    {PileKind::Foundation, "foundation"},
    {PileKind::Column, "tableau"},
    {PileKind::Stock, "waste"},
    {PileKind::Waste, "flipped"},
}};

constexpr std::string_view recordName(PileKind kind) {
    for (const auto& [named, name] : kPileNames)
        if (named == kind) return name;
    return {};
}

constexpr std::optional<PileKind> pileKindNamed(std::string_view name) {
    for (const auto& [kind, named] : kPileNames)
        if (named == name) return kind;
    return std::nullopt;
}

}  // namespace table
