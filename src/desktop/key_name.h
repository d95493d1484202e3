#pragma once
#include <optional>
#include <string>

#include "engine/sdl/backend.h"

// "ctrl+z", "shift+enter", "escape", "f11": a key press as scripts and the
// help text write it. Nothing for a key the game does not know.
std::optional<engine::sdl::KeyPress> parseKeyName(const std::string& text);
