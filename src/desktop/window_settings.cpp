/*
 * Turns a window placement into short key=value text and back. Reading goes from a size-bounded
 * file read through a strict parser that gives a whole placement or nothing, so a half-good record
 * never reaches the caller. Writing formats the placement, makes the folder and then replaces the
 * file. The formatter and the parser share their key names and must change together: one unknown
 * key makes the parser refuse the whole text.
 */
#include "desktop/window_settings.h"

#include "engine/file_notices.h"
#include "engine/files.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// Far more than the file ever holds: a bigger one is not ours.
constexpr std::size_t kLargestFile = 4096;
constexpr int kLargestSide = 16384;
constexpr int kFarthestPlace = 100000;

// The whole text must be one number: "80px", " 80" and an empty text fail, and so does a value too
// large for int, which from_chars reports through ec.
bool readInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string windowSettingsPath() {
    // A variable that is set but empty counts as unset; otherwise the path would start at the root
    // folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/verdanell/window.conf";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/verdanell/window.conf";
    return {};
}

std::optional<engine::sdl::WindowPlacement> parseWindowSettings(const std::string& text) {
    std::map<std::string, int> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        int value = 0;
        if (eq == std::string::npos || !readInt(line.substr(eq + 1), value)) return std::nullopt;
        const std::string key = line.substr(0, eq);
        if (key != "width" && key != "height" && key != "x" && key != "y" && key != "fullscreen")
            return std::nullopt;
        if (!values.emplace(key, value).second) return std::nullopt;  // said twice
    }
    // Width and height are required. "x=40" without y gives the counts 1 and 0 and is refused,
    // while 0 and 0 pass.
    if (!values.count("width") || !values.count("height") || values.count("x") != values.count("y"))
        return std::nullopt;
    engine::sdl::WindowPlacement p;
    p.width = values["width"];
    p.height = values["height"];
    if (p.width < 1 || p.height < 1 || p.width > kLargestSide || p.height > kLargestSide) return std::nullopt;
    if (values.count("x")) {
        p.x = values["x"];
        p.y = values["y"];
        // Compared, not negated: the lowest int has no positive counterpart.
        auto far = [](int v) { return v < -kFarthestPlace || v > kFarthestPlace; };
        // The limits themselves still pass: 100000 is kept, 100001 refuses the whole text.
        if (far(p.x) || far(p.y)) return std::nullopt;
        p.positioned = true;
    }
    if (values.count("fullscreen")) {
        const int f = values["fullscreen"];
        if (f != 0 && f != 1) return std::nullopt;
        p.fullscreen = f == 1;
    }
    return p;
}

std::optional<engine::sdl::WindowPlacement> readWindowSettings(const std::string& path) {
    constexpr const char* kWhat = "the window's size and place";
    constexpr const char* kDefault = "the window opens at its usual size";
    auto read = engine::Files::readBounded(path, kLargestFile);
    switch (read.status) {
    // A missing file gives no notice, unlike the two cases below.
    case engine::Files::Read::Status::Missing: return std::nullopt;
    case engine::Files::Read::Status::Unreadable:
        engine::FileNotices::unreadable(kWhat, path, read.problem);
        return std::nullopt;
    case engine::Files::Read::Status::Damaged:
        engine::FileNotices::damaged(kWhat, path, read.problem, kDefault);
        return std::nullopt;
    case engine::Files::Read::Status::Read: break;
    }
    const std::string text(read.bytes.begin(), read.bytes.end());
    // A zero byte inside a # line would get past the parser, which skips such lines unread, so the
    // whole text is searched first.
    auto placement = text.find('\0') == std::string::npos ? parseWindowSettings(text) : std::nullopt;
    if (!placement) engine::FileNotices::damaged(kWhat, path, "not a window record", kDefault);
    return placement;
}

std::string formatWindowSettings(const engine::sdl::WindowPlacement& p) {
    std::ostringstream out;
    out << "# The Verdanell window as it was left\n";
    out << "width=" << p.width << "\nheight=" << p.height << "\n";
    if (p.positioned) out << "x=" << p.x << "\ny=" << p.y << "\n";
    out << "fullscreen=" << (p.fullscreen ? 1 : 0) << "\n";
    return out.str();
}

bool writeWindowSettings(const std::string& path, const engine::sdl::WindowPlacement& p, std::string& why) {
    std::error_code ec;
    // Success is judged by ec, not by the return value, which is also false when the folder
    // already exists.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    const std::string text = formatWindowSettings(p);
    if (!engine::Files::writeAtomically(path, text.data(), text.size())) {
        why = engine::Files::lastWriteProblem();
        return false;
    }
    return true;
}
