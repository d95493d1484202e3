/*
 * Turns the text of a script into commands whose argument counts and ranges have been checked.
 * parseScript goes line by line, looks the first word up in kGrammar, gathers the rest as one path
 * or as numbers, and lets checkValues refuse what is out of range. The words key and tapitem take
 * a name, so they are handled before the table. The first bad line ends the parse: its number goes
 * into the error and the commands read so far are dropped.
 */
#include "desktop/script.h"

#include "desktop/key_name.h"
#include "shell/popup_type.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

// One row per command word. The number limits are inclusive and count for commands without a path;
// a command that takes a path wants exactly one word instead.
struct Grammar {
    const char* word;
    Kind kind;
    int minNumbers;
    int maxNumbers;
    bool takesPath;
    const char* usage;
};

// A new row here also needs a case in checkValues if its numbers have limits, and one in
// ScriptRunner::expand, which turns the kind into steps.
constexpr Grammar kGrammar[] = {
    {"wait", Kind::Wait, 1, 1, false, "wait MS"},
    {"frames", Kind::Frames, 1, 1, false, "frames N"},
    {"down", Kind::Down, 2, 2, false, "down X Y"},
    {"move", Kind::Move, 2, 2, false, "move X Y"},
    {"up", Kind::Up, 2, 2, false, "up X Y"},
    {"tap", Kind::Tap, 2, 2, false, "tap X Y"},
    {"drag", Kind::Drag, 4, 5, false, "drag X1 Y1 X2 Y2 [STEPS]"},
    {"wheel", Kind::Wheel, 3, 3, false, "wheel X Y STEPS"},
    {"pointer", Kind::Pointer, 2, 2, false, "pointer X Y"},
    {"leave", Kind::Leave, 0, 0, false, "leave"},
    {"click", Kind::Click, 2, 2, false, "click X Y"},
    {"tapcard", Kind::TapCard, 1, 1, false, "tapcard ID"},
    {"dragcard", Kind::DragCard, 3, 3, false, "dragcard ID X Y"},
    {"settle", Kind::Settle, 0, 0, false, "settle"},
    {"verdict", Kind::Verdict, 0, 0, false, "verdict"},
    {"popup", Kind::Popup, 1, 1, false, "popup TYPE"},
    {"resize", Kind::Resize, 2, 2, false, "resize W H"},
    {"background", Kind::Background, 0, 0, false, "background"},
    {"foreground", Kind::Foreground, 0, 0, false, "foreground"},
    {"screenshot", Kind::Screenshot, 0, 0, true, "screenshot FILE"},
    {"dump", Kind::Dump, 0, 0, true, "dump FILE"},
    {"quit", Kind::Quit, 0, 0, false, "quit"},
};

// The whole word must be the number: "12px" stops before the end and is refused, as is a leading
// plus sign. from_chars reads "inf" and "nan" as numbers, so isfinite has to turn them away.
bool parseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A day of waiting or of frames at 60 per second: far more than any test
// needs, and small enough for every count and clock the runner turns it into.
constexpr double kLongestWaitMs = 86'400'000;
// 86,400 seconds of 60 frames each.
constexpr double kMostFrames = 5'184'000;
// Points this far outside any window are a typo, not a touch.
constexpr double kFarthestPoint = 100'000;

// Checks the ranges that would otherwise turn into nonsense at run time.
std::string checkValues(const ScriptCommand& c) {
    // The fixed indexes below rely on parseScript having compared the count with kGrammar before
    // calling this.
    const auto& n = c.numbers;
    auto whole = [](double v) { return v == std::floor(v); };
    switch (c.kind) {
    case Kind::Wait:
        if (!(n[0] >= 0 && n[0] <= kLongestWaitMs)) return "wait wants a time from 0 to 86400000 ms";
        break;
    case Kind::Frames:
        if (!(n[0] >= 0 && n[0] <= kMostFrames) || !whole(n[0]))
            return "frames wants a whole number from 0 to 5184000";
        break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Tap:
    case Kind::Pointer:
    case Kind::Click:
        for (double v : n)
            if (std::fabs(v) > kFarthestPoint) return "a point wants coordinates within 100000 pixels";
        break;
    case Kind::Wheel:
        for (std::size_t i = 0; i < 2; ++i)
            if (std::fabs(n[i]) > kFarthestPoint) return "a point wants coordinates within 100000 pixels";
        if (std::fabs(n[2]) > 10000) return "wheel STEPS wants a number from -10000 to 10000";
        break;
    case Kind::Drag:
        for (std::size_t i = 0; i < 4; ++i)
            if (std::fabs(n[i]) > kFarthestPoint) return "a point wants coordinates within 100000 pixels";
        // STEPS is optional, so n[4] exists only when five numbers were given.
        if (n.size() == 5 && (n[4] < 1 || !whole(n[4]) || n[4] > 10000))
            return "drag STEPS wants a whole number from 1 to 10000";
        break;
    case Kind::TapCard:
    case Kind::DragCard:
        if (n[0] < 0 || n[0] > 51 || !whole(n[0])) return "a card id is a whole number from 0 to 51";
        // For tapcard n holds just the id and this loop does nothing; for dragcard it checks the
        // target point.
        for (std::size_t i = 1; i < n.size(); ++i)
            if (std::fabs(n[i]) > kFarthestPoint) return "a point wants coordinates within 100000 pixels";
        break;
    case Kind::Popup:
        if (n[0] < 0 || n[0] >= kPopupTypeCount || !whole(n[0]))
            return "a popup type is a whole number from 0 to 18";
        break;
    case Kind::Resize:
        if (n[0] < 64 || n[1] < 64 || n[0] > 8192 || n[1] > 8192 || !whole(n[0]) || !whole(n[1]))
            return "resize wants W and H as whole numbers from 64 to 8192";
        break;
    default: break;
    }
    return {};
}

// "tapitem NAME [N]": the Nth (from 1) visible, enabled button whose handler is NAME.
std::string parseTapItem(const std::vector<std::string>& rest, ScriptCommand& command) {
    if (rest.empty() || rest.size() > 2) return "wrong number of arguments";
    command.path = rest[0];
    // Without an N the first matching button is meant, and that 1 is stored too, so the runner can
    // read numbers[0] in either case.
    double n = 1;
    if (rest.size() == 2 && (!parseNumber(rest[1], n) || n < 1 || n > 1000 || n != std::floor(n)))
        return "N wants a whole number from 1 to 1000";
    command.numbers.push_back(n);
    return {};
}

constexpr const char* kTapItemUsage = "tapitem NAME [N]";

}  // namespace

// A text with no commands is no error: it gives an empty script. Only a line that cannot be
// understood gives nullopt.
std::optional<Script> parseScript(const std::string& text, std::string& error) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error is the one an editor shows.
        ++number;
        // The cut is made at the first '#' wherever it stands, so a file name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;

        if (word == "key") {
            std::string name, extra;
            // The read of extra has to fail: a second word after the key's name makes the line an
            // error.
            if (!(words >> name) || (words >> extra) || !parseKeyName(name)) {
                error = std::to_string(number) +
                        ": key wants one key such as escape, enter, space, up, f11, h or ctrl+z (usage: key "
                        "NAME)";
                return std::nullopt;
            }
            script.commands.push_back({Kind::Key, {}, name, number});
            continue;
        }
        if (word == "tapitem") {
            ScriptCommand command{Kind::TapItem, {}, {}, number};
            std::vector<std::string> rest;
            for (std::string w; words >> w;) rest.push_back(w);
            if (auto why = parseTapItem(rest, command); !why.empty()) {
                error = std::to_string(number) + ": " + why + " (usage: " + kTapItemUsage + ")";
                return std::nullopt;
            }
            script.commands.push_back(std::move(command));
            continue;
        }
        const Grammar* g = nullptr;
        for (const auto& candidate : kGrammar)
            if (word == candidate.word) g = &candidate;
        if (!g) {
            error = std::to_string(number) + ": unknown command '" + word + "'";
            return std::nullopt;
        }
        ScriptCommand command{g->kind, {}, {}, number};
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        // Returning nullopt from here lets a caller set the error and leave parseScript in one
        // statement.
        auto fail = [&](const std::string& why) {
            error = std::to_string(number) + ": " + why + " (usage: " + g->usage + ")";
            return std::nullopt;
        };
        if (g->takesPath) {
            if (rest.size() != 1) return fail(word + " wants one file name");
            command.path = rest[0];
        } else {
            if (static_cast<int>(rest.size()) < g->minNumbers ||
                static_cast<int>(rest.size()) > g->maxNumbers)
                return fail("wrong number of arguments");
            for (const auto& w : rest) {
                double v = 0;
                if (!parseNumber(w, v)) return fail("'" + w + "' is not a number");
                command.numbers.push_back(v);
            }
            // Runs last, once the count is right and each word has been read as a number, since it
            // indexes them directly.
            if (auto why = checkValues(command); !why.empty()) return fail(why);
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}
