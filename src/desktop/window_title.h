#pragma once
#include <string>

class Solitaire;

inline constexpr const char* kGameName = "Verdanell";

// "Verdanell — deal 1234567" while a numbered deal is on the table, else the game's name;
// on the table and in the pause it ends with the solver's verdict once known ("— winnable").
std::string windowTitle(const Solitaire& game);
