#include "desktop/key_name.h"

#include <algorithm>
#include <cctype>

namespace {

// Only the keys the window passes on: a script can press any of them and no other.
bool knownKey(const std::string& name) {
    static const std::vector<std::string> names = engine::sdl::keyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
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
