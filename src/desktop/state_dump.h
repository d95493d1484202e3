#pragma once
#include <cstdint>
#include <string>

class Solitaire;

// The keyboard cursor as the dump shows it.
struct CursorDump {
    bool shown = false;
    std::string pile;  // "stock", "waste", "foundation", "column"
    int index = 0;
    int place = -1;  // a column card's place from the bottom, -1 = the top card
    bool carrying = false;
    std::string button;  // the focused button's handler when no table is in play, else ""
};

// What the desktop host itself shows over the game, and what it did.
struct HostDump {
    CursorDump cursor;
    std::string notice;      // the text of the notice on screen, "" when none
    int broughtForward = 0;  // times a second start sent the window forward
};

// The game's state as one JSON object, for tests and for people debugging a run.
std::string dumpState(const Solitaire& game, std::uint64_t frame, const HostDump& host = {});
bool writeStateDump(const Solitaire& game, std::uint64_t frame, const std::string& path,
                    const HostDump& host = {});
