#pragma once
#include "engine/sdl/backend.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

// The keys that read a long view: Up and Down a line, PageUp, PageDown and
// Space (Shift+Space back) a page, Home and End to either end.
class ScrollKeys {
public:
    // The topmost view under root that is shown and taller inside than out; null when none.
    static engine::ScrollView* scrollingView(engine::Node* root);
    // True when the key moved the view. Up and Down at an end of the view
    // move nothing, so they can go on to the buttons.
    static bool press(engine::ScrollView& view, const engine::sdl::KeyPress& key);
};
