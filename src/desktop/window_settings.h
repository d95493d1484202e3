#pragma once
#include <optional>
#include <string>

#include "engine/sdl/backend.h"

// The window as the player left it: size, place and fullscreen, in a small
// text file of the desktop's own, never in the game's store.
//
//   width=1280
//   height=720
//   x=40          (x and y together, or neither)
//   y=30
//   fullscreen=0

// $XDG_CONFIG_HOME/verdanell/window.conf, else ~/.config/verdanell/window.conf;
// empty when neither variable is set.
std::string windowSettingsPath();

// Nothing when the file is missing or damaged in any way; a damaged one is
// set aside and the player told.
std::optional<engine::sdl::WindowPlacement> readWindowSettings(const std::string& path);
std::optional<engine::sdl::WindowPlacement> parseWindowSettings(const std::string& text);
std::string formatWindowSettings(const engine::sdl::WindowPlacement& placement);

// Creates the folder and replaces the file atomically; false with the reason
// when it cannot, and the old file stays as it was.
bool writeWindowSettings(const std::string& path, const engine::sdl::WindowPlacement& placement,
                         std::string& why);
