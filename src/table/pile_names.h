#pragma once
// The pile names of the saved game and of the solver's output: the stock is
// "waste" and the waste "flipped". Only those two boundaries use them.
#include <optional>
#include <string_view>

#include "table/pile.h"

namespace table {

std::string_view recordName(PileKind kind);
std::optional<PileKind> pileKindNamed(std::string_view name);

}  // namespace table
