/*
 * Reads a written key press by lower-casing it, taking modifier prefixes off the front in either
 * order, and accepting what remains only if it is a known key.
 */
#include "desktop/key_name.h"

#include <algorithm>
#include <cctype>

namespace {

bool knownKey(const std::string& name) {
    static const char* const kNamed[] = {"escape", "enter", "space", "tab", "up", "down", "left", "right", "f11"};
    if (name.size() == 1) return name[0] >= 'a' && name[0] <= 'z';
    return std::find_if(std::begin(kNamed), std::end(kNamed), [&](const char* n) { return name == n; }) !=
           std::end(kNamed);
}

}  // namespace

std::optional<engine::sdl::KeyPress> parseKeyName(const std::string& text) {
    std::string rest = text;
    // The unsigned char matters: tolower is undefined for negative values.
    std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char c) { return std::tolower(c); });
    engine::sdl::KeyPress key;
    // "Ctrl+Shift+Z" loses five characters, then six, leaving "z"; a bare "ctrl+" leaves an empty
    // name, which is refused.
    for (;;) {
        if (rest.rfind("ctrl+", 0) == 0) {
            key.ctrl = true;
            rest.erase(0, 5);
        } else if (rest.rfind("shift+", 0) == 0) {
            key.shift = true;
            rest.erase(0, 6);
        } else {
            break;
        }
    }
    if (!knownKey(rest)) return std::nullopt;
    key.name = rest;
    return key;
}
