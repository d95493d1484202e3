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

// Where a named item stands for someone who taps the window.
struct ItemPlacement {
    std::string callback;
    std::string caption;
    float x = 0, y = 0;  // window pixels, origin top left: the point a tap should hit
    bool enabled = false;
    bool visible = false;  // false while off screen (a hidden footer) or not shown
};

std::vector<ItemPlacement> placeItems(const std::vector<NamedItem>& items);
