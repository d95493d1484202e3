#pragma once
#include <string>

// Why the player's files cannot live in dir, before anything is made there:
// a path longer than the system takes (with room for the longest file name
// the game writes), or the root or a folder of the system's devices and
// kernel views. Empty when the folder may be tried.
std::string refusedDataFolder(const std::string& dir);
