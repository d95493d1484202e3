#pragma once
#include <string>
#include <vector>

#include "engine/menu.h"

// A button of a window, the popup or the footer, with the name of the
// handler it calls, so tools and scripts can find it by what it does.
struct NamedItem {
    engine::Ref<engine::MenuItem> item;
    std::string callback;  // "undoPushed", "yesPushed", ...
    std::string caption;   // "" for an icon without text
};

// A node's box on screen: window pixels, origin top left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// The upright box that holds the node's content as drawn (scaled, turned).
ScreenRect screenRectOf(const engine::Node* node);

// A picture or frame of a window that is no button, named for state dumps,
// so a layout check can see where it stands.
struct NamedFrame {
    engine::Ref<engine::Node> node;
    std::string name;     // "title", "preview", ...
    bool inside = false;  // a mark within the window's frame; else a picture beside it
};

// Where a named item stands for someone who taps the window.
struct ItemPlacement {
    std::string callback;
    std::string caption;
    float x = 0, y = 0;  // window pixels, origin top left: the point a tap should hit
    float w = 0, h = 0;  // the box a tap hits, in window pixels
    bool enabled = false;
    bool visible = false;  // false while off screen (a hidden footer) or not shown
};

std::vector<ItemPlacement> placeItems(const std::vector<NamedItem>& items);
