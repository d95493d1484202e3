#pragma once
#include <array>

#include "text/text_tables.h"

// The desktop game's keys, for its help window: a heading, then one line
// per key, the key and what it does separated by a tab.
namespace texts {

inline constexpr int kKeyboardShortcutLines = 18;  // per language

// "" for a line outside the table; any lang but 1 reads English.
const char* keyboardShortcutLine(int lang, int line);

}  // namespace texts

extern const std::array<const char*, texts::kLanguages * texts::kKeyboardShortcutLines> keyboardShortcutTable;
