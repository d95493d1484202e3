/*
 * Keeps the keyboard focus as a callback name plus a place among the buttons sharing it, not as a
 * pointer, so it outlasts lists that are built anew. buttons() collects what can be pushed, fit()
 * settles the focus on that list, and step() and tab() move it; each call needs a current list.
 */
#include "desktop/button_focus.h"

#include "engine/director.h"
#include "game/solitaire.h"
#include "shell/footer.h"
#include "shell/menu_window.h"
#include "shell/named_item.h"
#include "shell/yes_or_no.h"

#include <cmath>
#include <limits>

namespace {

// As on the table: a button off the line counts this many times its distance across.
constexpr float kAcrossWeight = 2.0f;

void collect(const std::vector<NamedItem>& items, std::vector<ButtonFocus::Button>& out) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    for (const NamedItem& n : items) {
        // Two opposite corners are taken to world space, and the minimum and absolute difference
        // below give a proper rectangle whichever corner ends up lower or further left.
        engine::MenuItem* item = n.item;
        if (!item || !item->isEnabled() || !item->isEffectivelyVisible()) continue;
        const engine::Size s = item->getContentSize();
        const engine::Vec2 a = item->convertToWorldSpace({0, 0}),
                           b = item->convertToWorldSpace({s.width, s.height});
        const engine::Vec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
        if (centre.x < 0 || centre.y < 0 || centre.x > win.width || centre.y > win.height)
            continue;  // slid away
        ButtonFocus::Button button;
        button.callback = n.callback;
        button.bounds =
            engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        button.centre = centre;
        out.push_back(std::move(button));
    }
}

}  // namespace

std::vector<ButtonFocus::Button> ButtonFocus::buttons(const Solitaire& game) {
    std::vector<Button> out;
    if (YesOrNo* popup = game.getPopup(); popup && popup->getParent()) {
        collect(popup->getItems(), out);
        return out;  // the popup is modal
    }
    if (MenuWindow* window = game.getOpenWindow(); window && window->getParent())
        collect(window->getItems(), out);
    collect(game.getFooter()->getItems(), out);
    return out;
}

const ButtonFocus::Button* ButtonFocus::focused(const std::vector<Button>& buttons) const {
    // Counts only the buttons with the focused callback, so nth_ 1 means the second of them.
    int seen = 0;
    for (const Button& b : buttons)
        if (b.callback == callback_ && seen++ == nth_) return &b;
    return nullptr;
}

void ButtonFocus::fit(const std::vector<Button>& buttons, const std::string& preferred) {
    // A focus that still names a button stays, even when `preferred` is on the screen too.
    if (focused(buttons) || buttons.empty()) return;
    callback_ = buttons.front().callback;
    nth_ = 0;
    for (const Button& b : buttons)
        if (b.callback == preferred) callback_ = preferred;
}

namespace {

// The place of buttons[i] among those of its callback.
int nthOf(const std::vector<ButtonFocus::Button>& buttons, std::size_t i) {
    int n = 0;
    for (std::size_t k = 0; k < i; ++k) n += buttons[k].callback == buttons[i].callback;
    return n;
}

}  // namespace

void ButtonFocus::tab(const std::vector<Button>& buttons, int by) {
    if (buttons.empty()) return;
    const Button* now = focused(buttons);
    const int count = static_cast<int>(buttons.size());
    // The subtraction gives an index because focused() points into this same list. Without a
    // focus, counting starts from the first button.
    int at = now ? static_cast<int>(now - buttons.data()) : 0;
    // The second remainder wraps negative steps: with 5 buttons, -1 from place 0 gives -1, then 4,
    // the last button.
    at = ((at + by) % count + count) % count;
    callback_ = buttons[at].callback;
    nth_ = nthOf(buttons, at);
}

void ButtonFocus::step(const std::vector<Button>& buttons, Direction d) {
    const Button* now = focused(buttons);
    if (!now) return;
    const engine::Vec2 dir = d == Direction::Up     ? engine::Vec2(0, 1)
                             : d == Direction::Down ? engine::Vec2(0, -1)
                             : d == Direction::Left ? engine::Vec2(-1, 0)
                                                    : engine::Vec2(1, 0);
    std::size_t best = buttons.size();
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (&buttons[i] == now) continue;
        const engine::Vec2 delta = buttons[i].centre - now->centre;
        const float along = delta.x * dir.x + delta.y * dir.y;
        // Buttons beside or behind the focused one are no candidates in this direction.
        if (along < 1) continue;
        // The cross product is the distance off the line. A button 100 ahead and 20 across scores
        // 140, so one 130 straight ahead wins.
        const float score = along + kAcrossWeight * std::fabs(delta.x * dir.y - delta.y * dir.x);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    // Nothing lies that way, so the focus stays.
    if (best == buttons.size()) return;
    callback_ = buttons[best].callback;
    nth_ = nthOf(buttons, best);
}
