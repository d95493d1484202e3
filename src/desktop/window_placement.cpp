// The host's window: opened as the player left it, kept when the game ends.
#include "desktop/host.h"

#include "desktop/window_settings.h"
#include "desktop/window_title.h"
#include "engine/files.h"

#include <cstdio>

namespace {

// Window-manager units: the table, the windows and their texts still fit.
constexpr int kMinimumWindowSide = 360;
// The icon size the window manager is given; the launcher's come from the installed sizes.
constexpr const char* kWindowIcon = "icons/verdanell-128.png";

}  // namespace

void DesktopHost::useSavedWindowSize() {
    const std::string path = windowSettingsPath();
    if (!path.empty()) savedPlacement_ = readWindowSettings(path);
    if (savedPlacement_ && !options_.sizeGiven) {
        options_.width = std::max(savedPlacement_->width, kMinimumWindowSide);
        options_.height = std::max(savedPlacement_->height, kMinimumWindowSide);
    }
}

engine::sdl::WindowOptions DesktopHost::windowOptions() const {
    engine::sdl::WindowOptions w;
    w.title = kGameName;
    w.placement.width = options_.width;
    w.placement.height = options_.height;
    if (savedPlacement_) {
        w.placement.positioned = savedPlacement_->positioned;
        w.placement.x = savedPlacement_->x;
        w.placement.y = savedPlacement_->y;
        w.placement.fullscreen = savedPlacement_->fullscreen;
    }
    w.minWidth = w.minHeight = kMinimumWindowSide;
    w.iconPath = engine::Files::fullPath(kWindowIcon);
    return w;
}

void DesktopHost::keepWindowPlacement() {
    if (!backend_ || backend_->isOffscreen()) return;
    const std::string path = windowSettingsPath();
    if (path.empty()) return;
    std::string why;
    if (!writeWindowSettings(path, backend_->getPlacement(), why))
        std::fprintf(stderr, "verdanell: could not keep the window's size in %s (%s)\n", path.c_str(),
                     why.c_str());
}
