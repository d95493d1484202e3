#pragma once
// The environment SDL's video starts in, with two of its costs left out.
#include <optional>
#include <string>

namespace engine::sdl {

// While one is alive, the environment tells Xlib to read no compose table
// (the game reads keys, not text) and, when the player has no session bus,
// tells the D-Bus library not to spawn one for SDL's input-method and
// screen-saver calls (it would outlive the game). Each of those costs as much
// as the rest of SDL's video start. The player's own values come back when it
// ends, for what the game starts later (a browser for a link).
//
// Changing the environment is not safe while another thread reads it: make
// one before other threads start and end it after they are joined. SDL's
// video start makes its own when none is alive; a second one alive at once
// changes nothing.
class QuietVideoEnvironment {
public:
    QuietVideoEnvironment();
    ~QuietVideoEnvironment();
    QuietVideoEnvironment(const QuietVideoEnvironment&) = delete;
    QuietVideoEnvironment& operator=(const QuietVideoEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    void set(const char* name, const char* value);

    bool owner_ = false;
    std::optional<Saved> compose_, bus_;
};

}  // namespace engine::sdl
