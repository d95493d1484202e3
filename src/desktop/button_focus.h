#pragma once
#include <string>
#include <vector>

#include "engine/geometry.h"

class Solitaire;

// The keyboard's focus on the buttons of the screen when no table is in
// play: the popup's while one is shown, else the open window's and the
// footer's. Arrows go to the nearest button that way, Tab and Shift+Tab
// through them in order.
class ButtonFocus {
public:
    struct Button {
        std::string callback;
        engine::Rect bounds;  // scene points
        engine::Vec2 centre;  // scene points
    };
    enum class Direction { Up, Down, Left, Right };

    // The buttons that can be pushed now, in the screen's order.
    static std::vector<Button> buttons(const Solitaire& game);

    // Keeps the focus on a button that exists; a new screen starts on
    // `preferred` when it has one (the popup's yes), else on its first button.
    void fit(const std::vector<Button>& buttons, const std::string& preferred);
    void step(const std::vector<Button>& buttons, Direction d);
    void tab(const std::vector<Button>& buttons, int by);

    // The focused button, or null.
    const Button* focused(const std::vector<Button>& buttons) const;
    const std::string& callback() const { return callback_; }

private:
    std::string callback_;
    int nth_ = 0;  // among buttons of the same callback
};
