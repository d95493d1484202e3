/*
 * Overrides up to two environment variables on construction and restores them on destruction; a
 * count of live objects picks the one that does so.
 */
#include "engine/sdl/video_environment.h"

#include <cstdlib>

namespace engine::sdl {
namespace {

// Only ever touched where the environment may change: no other thread runs.
int alive = 0;

std::optional<std::string> valueOf(const char* name) {
    // Copied at once, since a later setenv may invalidate the pointer getenv returned.
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

QuietVideoEnvironment::QuietVideoEnvironment() : owner_(alive++ == 0) {
    if (!owner_) return;
    compose_ = Saved{"XCOMPOSEFILE", valueOf("XCOMPOSEFILE")};
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus) {
        // A variable set but empty is saved as an empty string, so it comes back empty, not unset.
        bus_ = Saved{"DBUS_SESSION_BUS_ADDRESS", valueOf("DBUS_SESSION_BUS_ADDRESS")};
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
}

QuietVideoEnvironment::~QuietVideoEnvironment() {
    --alive;
    // Both are empty in a non-owner, which so restores nothing.
    for (const std::optional<Saved>& saved : {compose_, bus_}) {
        if (!saved) continue;
        if (saved->value)
            setenv(saved->name, saved->value->c_str(), 1);
        else
            unsetenv(saved->name);
    }
}

}  // namespace engine::sdl
