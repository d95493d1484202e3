#pragma once
#include <optional>
#include <string>

// What a hint tells of a deal that can no longer be won.
namespace texts {

// undosBack: how many undos lead back to the last table that could be won;
// nothing when none is known. Any lang but 1 reads English.
std::string solverLostText(int lang, std::optional<int> undosBack);

}  // namespace texts
