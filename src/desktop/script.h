#pragma once
#include <optional>
#include <string>
#include <vector>

// A test script for the desktop host: one command per line, '#' comments.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Wheel,
        Pointer,
        Leave,
        Click,
        TapCard,
        DragCard,
        TapItem,
        Key,
        Popup,
        Settle,
        Verdict,
        Resize,
        Background,
        Foreground,
        Screenshot,
        Dump,
        Quit
    };
    Kind kind;
    std::vector<double> numbers;  // coordinates, ids, counts as written
    std::string path;             // screenshot and dump; tapitem: the handler's name; key: its name
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses the text of a script; on error returns nothing and sets error to
// "LINE: message".
std::optional<Script> parseScript(const std::string& text, std::string& error);
