#pragma once
#include <string>

namespace engine {
// One stderr line per missing name and kind, so a missing frame shown every
// frame does not flood the log.
void reportMissing(const char* kind, const std::string& name);
}  // namespace engine
