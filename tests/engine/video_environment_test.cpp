/*
 * Checks that QuietVideoEnvironment overrides two environment variables only while it lives. Each
 * case sets the variables, looks at them inside the object's scope and again after it.
 */
#include "engine/sdl/video_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    // Copies the text, as a later setenv may invalidate getenv's pointer; nullopt keeps an absent
    // variable apart from an empty one.
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void put(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

// The player's values come back when it ends, whether they were set, empty
// or absent; a player's own bus is kept.
TEST(QuietVideoEnvironment, PutsThePlayersValuesBack) {
    // Taken before the first put, so the process gets its own values back after the loop.
    const std::optional<std::string> saved[] = {env("XCOMPOSEFILE"), env("DBUS_SESSION_BUS_ADDRESS")};
    const struct {
        std::optional<std::string> compose, bus;
        const char* busInside;
    } cases[] = {
        {std::nullopt, std::nullopt, "disabled:"},
        {"/home/player/.XCompose", "", "disabled:"},
        {"", "unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
    };
    // An empty bus address counts as none and becomes "disabled:" inside, but must come back as
    // empty, not unset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busInside);
        put("XCOMPOSEFILE", c.compose);
        put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        {
            engine::sdl::QuietVideoEnvironment quiet;
            EXPECT_EQ(env("XCOMPOSEFILE"), "/dev/null");
            EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), c.busInside);
        }
        EXPECT_EQ(env("XCOMPOSEFILE"), c.compose);
        EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), c.bus);
    }
    put("XCOMPOSEFILE", saved[0]);
    put("DBUS_SESSION_BUS_ADDRESS", saved[1]);
}
