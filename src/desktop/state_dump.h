#pragma once
#include <cstdint>
#include <string>

class Solitaire;

// The game's state as one JSON object, for tests and for people debugging a run.
std::string dumpState(const Solitaire& game, std::uint64_t frame);
bool writeStateDump(const Solitaire& game, std::uint64_t frame, const std::string& path);
