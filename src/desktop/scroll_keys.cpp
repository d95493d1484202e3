#include "desktop/scroll_keys.h"

#include "engine/scroll_view.h"

#include <algorithm>

namespace {

// A page keeps one line of the last one in sight.
constexpr float kPageShare = 0.9f;

void collect(engine::Node* node, engine::ScrollView*& found) {
    if (!node->isVisible()) return;
    if (auto* view = dynamic_cast<engine::ScrollView*>(node);
        view && view->isTouchEnabled() && view->getMinOffsetY() < view->getMaxOffsetY())
        found = view;  // later in drawing order lies on top
    for (const auto& child : node->getChildren()) collect(child, found);
}

}  // namespace

engine::ScrollView* ScrollKeys::scrollingView(engine::Node* root) {
    engine::ScrollView* found = nullptr;
    if (root) collect(root, found);
    return found;
}

bool ScrollKeys::press(engine::ScrollView& view, const engine::sdl::KeyPress& key) {
    if (key.ctrl) return false;
    const float page = view.getViewSize().height * kPageShare;
    const float before = view.getContentOffset().y;
    // Content moving up (a positive step) shows what lies below.
    if (key.name == "down")
        view.scrollBy(engine::ScrollView::kLinePoints);
    else if (key.name == "up")
        view.scrollBy(-engine::ScrollView::kLinePoints);
    else if (key.name == "pagedown" || (key.name == "space" && !key.shift))
        view.scrollBy(page);
    else if (key.name == "pageup" || key.name == "space")
        view.scrollBy(-page);
    else if (key.name == "home")
        view.setContentOffset({view.getContentOffset().x, view.getMinOffsetY()});
    else if (key.name == "end")
        view.setContentOffset({view.getContentOffset().x, view.getMaxOffsetY()});
    else
        return false;
    // Past an end the other keys still count as read: nothing else takes them.
    return view.getContentOffset().y != before || (key.name != "up" && key.name != "down");
}
