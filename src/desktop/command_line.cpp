/*
 * Turns argv into a CommandLine in one pass, stopping at the first bad argument with a message in
 * error. Options that take a value fetch it through one shared helper, and numbers, sizes and
 * times go through strict parsers that refuse leftover text. When an option is repeated, the last
 * value counts. Defaults that depend on other options are filled in after the loop, so the order
 * of the options does not matter.
 */
#include "desktop/command_line.h"

#include "desktop/desktop_java_side.h"
#include "game/deal_number.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Succeeds only when the whole text is a number that fits T: "12x", " 12", "+12" and an empty text
// fail, and so does a value too large for T. from_chars does not depend on the locale, so the
// decimal point is a dot everywhere.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "800x600x2" leaves "600x2" for the height and fails. The width may
    // already be written by then; the caller gives up the whole result on failure.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 8192 && h <= 8192;
}

}  // namespace

std::optional<double> parseStartTime(const std::string& text) {
    // Epoch seconds up to the end of year 9999, as the ISO form can write.
    constexpr double kLastSecond = 253402300799.0;
    double seconds = 0;
    // Epoch seconds are tried first. An ISO date cannot pass for them: the number in
    // "2026-01-01T12:00:00Z" ends at the first dash, and the leftover text makes parseNumber fail.
    if (parseNumber(text, seconds)) {
        if (!(seconds >= 0 && seconds <= kLastSecond)) return std::nullopt;  // also nan
        return seconds * 1000.0;
    }

    std::tm tm{};
    // strptime returns the place where it stopped reading, so rest holds what follows the seconds:
    // a fraction, a zone or nothing.
    const char* rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    if (!rest) return std::nullopt;
    double fraction = 0;
    if (*rest == '.') {
        char* end = nullptr;
        // strtod starts at the dot, so ".25Z" gives 0.25 and leaves "Z". A lone dot is not
        // consumed and fails the zone test below.
        fraction = std::strtod(rest, &end);
        rest = end;
        if (!(fraction >= 0 && fraction < 1)) return std::nullopt;
    }
    // Only UTC is accepted, written as Z, as +00:00 or left out; "+01:00" is refused rather than
    // converted.
    if (std::strcmp(rest, "Z") != 0 && std::strcmp(rest, "+00:00") != 0 && *rest != '\0') return std::nullopt;
    // timegm reads the fields as UTC whatever the local time zone is. "2026-01-01T12:00:00.5Z"
    // becomes 1767268800500.
    return (static_cast<double>(timegm(&tm)) + fraction) * 1000.0;
}

// The text is a raw string and is shown exactly as laid out here. Nothing ties it to the parser,
// so an option added or changed below has to be changed here by hand as well.
const char* usageText() {
    return R"(Usage: verdanell [options]

  --size WxH          window or offscreen size in pixels (default: the window as
                      it was left, kept in $XDG_CONFIG_HOME/verdanell; else 1280x720)
  --data-dir DIR      where settings and the saved game live (default
                      $XDG_DATA_HOME/verdanell, or ~/.local/share/verdanell;
                      headless: a new folder in $TMPDIR, named at the start);
                      one copy runs per folder: a second start brings the first
                      one's window forward
  --assets DIR        the assets folder (default: ../share/games/verdanell from the
                      program, or the build's assets beside its bin folder)
  --lang CODE         language code the platform reports, e.g. ja or en (default from LANG)
  --headless          no window and no audio device; draw offscreen
  --fixed-step MS     advance the clock MS per frame and run frames back to back;
                      the clock starts at 2026-01-01T12:00:00Z unless --start-time says otherwise
  --start-time T      the moment the clock starts from (ISO 8601 UTC or epoch seconds)
  --frames N          quit after N frames
  --script FILE       run the commands in FILE, then quit
  --dump-state FILE   write the game state as JSON when quitting
  --screenshot FILE   save the last frame as PNG when quitting
  --new-deal          start a new deal right after the start
  --deal N            start deal number N (below 1000000: entry N of the winnable
                      deals; from 1000000 on: the seed of a random shuffle)
  --news FILE         hand the JSON news feed in FILE to the game, as the device's news source does
  --version           print the version
  --help              show this text

Script commands, one per line (# starts a comment; points are window pixels,
origin top-left):
  wait MS | frames N | down X Y | move X Y | up X Y | tap X Y
  drag X1 Y1 X2 Y2 [STEPS] | wheel X Y STEPS (mouse wheel, + = up)
  pointer X Y (the mouse rests there, no button) | leave | click X Y (a mouse click; down/up/tap touch)
  tapcard ID | dragcard ID X Y | settle | verdict (waits for the solver) | tapitem NAME [N] | popup TYPE
  key NAME (escape, enter, space, up, pagedown, home, m, ctrl+z, ...)
  resize W H | background | foreground | screenshot FILE | dump FILE | quit
)";
}

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    // Set before the loop so that --lang can replace it.
    cl.lang = desktop::systemLanguage();
    // Moves i on to the value, so the loop does not read that value as an option. The next
    // argument is taken as it stands, even when it begins with dashes; at the end of argv it sets
    // error and gives null.
    auto value = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* v = nullptr;
        // Help and version only set a flag and parsing goes on, so a bad argument after them still
        // fails the whole line.
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--new-deal") {
            cl.newDeal = true;
        } else if (arg == "--deal") {
            if (!(v = value(i, "--deal"))) return std::nullopt;
            auto number = deal_number::parse(v);
            if (!number) {
                error = "--deal wants a deal number from 1 to 4294967295, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            // 0 in cl.deal stands for no numbered deal.
            cl.deal = *number;
        } else if (arg == "--size") {
            if (!(v = value(i, "--size"))) return std::nullopt;
            if (!parseSize(v, cl.width, cl.height)) {
                error = "--size wants WxH between 64 and 8192, e.g. 1280x720, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            cl.sizeGiven = true;
        } else if (arg == "--news") {
            if (!(v = value(i, "--news"))) return std::nullopt;
            cl.newsFile = v;
        } else if (arg == "--data-dir") {
            if (!(v = value(i, "--data-dir"))) return std::nullopt;
            cl.dataDir = v;
        } else if (arg == "--assets") {
            if (!(v = value(i, "--assets"))) return std::nullopt;
            cl.assetsDir = v;
        } else if (arg == "--lang") {
            if (!(v = value(i, "--lang"))) return std::nullopt;
            cl.lang = v;
        } else if (arg == "--fixed-step") {
            // Zero is refused because a fixedStepMs of 0 means real time; 1000 itself is allowed.
            if (!(v = value(i, "--fixed-step"))) return std::nullopt;
            // Written so that nan fails too.
            if (!parseNumber(std::string(v), cl.fixedStepMs) ||
                !(cl.fixedStepMs > 0 && cl.fixedStepMs <= 1000)) {
                error = "--fixed-step wants milliseconds between 0 and 1000, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--start-time") {
            if (!(v = value(i, "--start-time"))) return std::nullopt;
            cl.startTimeMs = parseStartTime(v);
            if (!cl.startTimeMs) {
                error = "--start-time wants ISO 8601 UTC (2026-01-01T12:00:00Z) or epoch seconds, not '" +
                        std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!(v = value(i, "--frames"))) return std::nullopt;
            // Negative counts are refused, as -1 is kept for running until quit; 0 passes.
            if (!parseNumber(std::string(v), cl.frames) || cl.frames < 0) {
                error = "--frames wants a whole number, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!(v = value(i, "--script"))) return std::nullopt;
            cl.scriptFile = v;
        } else if (arg == "--dump-state") {
            if (!(v = value(i, "--dump-state"))) return std::nullopt;
            cl.dumpStateFile = v;
        } else if (arg == "--screenshot") {
            if (!(v = value(i, "--screenshot"))) return std::nullopt;
            cl.screenshotFile = v;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    // A fixed step without a start time gets a fixed moment, so repeated runs start from the same
    // clock instead of the current time.
    if (cl.fixedStepMs > 0 && !cl.startTimeMs) cl.startTimeMs = parseStartTime("2026-01-01T12:00:00Z");
    return cl;
}
