/*
 * Lets the game be played from the keys by turning them into touches, button pushes and direct
 * game calls, with a frame drawn around the card or button they are on. press() offers each key in
 * a fixed order: a running demo, fullscreen and quit, a popup, then scrolling, cards or buttons,
 * and shortcuts last. A run carried by key is one open touch: pickUp() sends Down, hover() Move,
 * and drop() Up, while cancelCarry() sends Cancel. update() brings the frame in line with this
 * state and has to follow changes to it.
 */
#include "desktop/keyboard_control.h"

#include "desktop/scroll_keys.h"
#include "engine/director.h"
#include "engine/scroll_view.h"
#include "game/solitaire.h"
#include "records/settings.h"
#include "shell/footer.h"
#include "shell/menu_window.h"
#include "shell/named_item.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"

#include <cmath>

namespace {

using engine::sdl::KeyPress;

// Above the popup and every window of the game layer.
constexpr int kCursorDepth = 10000;
// A picked-up run is lifted by this share of a card, so it shows as held.
constexpr float kLift = 0.12f;

// Ctrl must match exactly, but shift is ignored: ctrl+shift+z also passes as ctrl+z, so callers
// that care test key.shift themselves.
bool is(const KeyPress& k, const char* name, bool ctrl = false) { return k.name == name && k.ctrl == ctrl; }

bool isArrow(const KeyPress& k) {
    return k.name == "up" || k.name == "down" || k.name == "left" || k.name == "right";
}

// Only for keys that passed isArrow(): whatever is not up, down or left comes out as Right.
CardCursor::Direction directionOf(const KeyPress& k) {
    if (k.name == "up") return CardCursor::Direction::Up;
    if (k.name == "down") return CardCursor::Direction::Down;
    if (k.name == "left") return CardCursor::Direction::Left;
    return CardCursor::Direction::Right;
}

// Activates the first item with this callback that is enabled and visible. False means nothing was
// pushed, which lets callers chain alternatives with ||.
bool pushIn(const std::vector<NamedItem>& items, const std::string& callback) {
    for (const NamedItem& n : items) {
        if (n.callback != callback || !n.item || !n.item->isEnabled() || !n.item->isVisible()) continue;
        engine::Ref<engine::MenuItem> hold = n.item;  // the push may rebuild the list
        hold->activate();
        return true;
    }
    return false;
}

// The game can still hold a popup that is off the screen, so having a parent is what counts.
bool popupShown(const Solitaire& game) { return game.getPopup() && game.getPopup()->getParent(); }

// Where a screen's focus starts: a question's choice that keeps the game.
std::string firstFocus(const Solitaire& game) {
    return popupShown(game) ? game.getPopup()->firstChoice() : "";
}

}  // namespace

// A shown popup ends the search even when it lacks the button, so nothing beneath it can be
// pushed. An open window without the button still lets the footer answer.
bool KeyboardControl::push(Solitaire& game, const std::string& callback) {
    if (YesOrNo* popup = game.getPopup(); popup && popup->getParent())
        return pushIn(popup->getItems(), callback);
    if (MenuWindow* window = game.getOpenWindow();
        window && window->getParent() && pushIn(window->getItems(), callback))
        return true;
    return pushIn(game.getFooter()->getItems(), callback);
}

// A popup takes the table out of play although the state stays kGame.
bool KeyboardControl::tableInPlay(const Solitaire& game) const {
    return game.getCurrState() == Solitaire::kGame && !game.getPaused() && !popupShown(game);
}

void KeyboardControl::touchAt(KeyboardHost::TouchPhase phase, engine::Vec2 p) {
    // Scene points count y upwards and the host's touches count it downwards: at height 800, scene
    // y 100 becomes 700.
    host_.keyboardTouch(phase, p.x, host_.keyboardHeight() - p.y);
}

// True means the key was used. Each stage that declines a key passes it on, so the order of the
// tests decides what a key with several meanings does.
bool KeyboardControl::press(const KeyPress& key) {
    Solitaire* game = host_.keyboardGame();
    if (!game) return false;
    // Set before the key is handled, so a popup this key opens shows its focus at once (see
    // focusVisible).
    keyboardLast_ = true;
    if (game->getDemoRunning()) {
        // Any key stops the demo, and does nothing else.
        cancelCarry();
        if (!key.repeat) game->stopDemo();
        return true;
    }
    if (is(key, "f11")) {
        // Repeats are dropped, or holding the key would flip the window back and forth.
        if (!key.repeat) host_.toggleFullscreen();
        return !key.repeat;
    }
    if (is(key, "q", true)) {
        cancelCarry();
        host_.quit();
        return true;
    }
    if (popupShown(*game)) {
        cancelCarry();
        // Repeats do reach the buttons, so a held arrow keeps moving the focus. Returning in this
        // block keeps the shortcuts away from a popup.
        if (buttonKey(*game, key)) return true;
        return !key.repeat && popupKey(*game, key);
    }
    // Scrolling is asked before the buttons, so keys the scroll view uses do not move the focus
    // too.
    if (!tableInPlay(*game) && scrollKey(*game, key)) return true;
    if (tableInPlay(*game) && cardKey(*game, key)) return true;
    if (!tableInPlay(*game) && buttonKey(*game, key)) return true;
    if (key.repeat) return false;
    // A key that neither the cursor nor the buttons took puts a carried run back before any
    // shortcut changes the game.
    cancelCarry();
    return shortcut(*game, key);
}

// The popup is modal: only its own buttons answer; Enter is taken by the focus.
bool KeyboardControl::popupKey(Solitaire& game, const KeyPress& key) {
    if (is(key, "escape")) return push(game, "otherPushed") || push(game, "noPushed");
    return false;
}

bool KeyboardControl::scrollKey(Solitaire& game, const KeyPress& key) {
    MenuWindow* window = game.getOpenWindow();
    if (!window || !window->getParent()) return false;
    engine::ScrollView* view = ScrollKeys::scrollingView(window);
    return view && ScrollKeys::press(*view, key);
}

bool KeyboardControl::buttonKey(Solitaire& game, const KeyPress& key) {
    const auto buttons = ButtonFocus::buttons(game);
    // A question that could end the deal starts on the choice that keeps it,
    // so a hasty Enter loses nothing; any other starts on its yes.
    focus_.fit(buttons, firstFocus(game));
    // Must come before focusVisible(): on a new screen it clears buttonsShown_, which would
    // otherwise still hold the last screen's answer.
    noteScreen(game);
    const bool visible = focusVisible(game);
    if (isArrow(key) || key.name == "tab") {
        // While the focus is hidden, an arrow or tab only reveals it; the next one moves it.
        if (visible && key.name == "tab") {
            focus_.tab(buttons, key.shift ? -1 : 1);
        } else if (visible) {
            focus_.step(buttons, key.name == "up"     ? ButtonFocus::Direction::Up
                                 : key.name == "down" ? ButtonFocus::Direction::Down
                                 : key.name == "left" ? ButtonFocus::Direction::Left
                                                      : ButtonFocus::Direction::Right);
        }
        buttonsShown_ = true;
        update();
        return true;
    }
    if (!is(key, "enter") || key.repeat) return false;
    if (!visible) {
        // The first Enter shows which button the next one pushes.
        buttonsShown_ = true;
        update();
        return true;
    }
    // Enter taps the button's centre instead of activating the item, so the push takes the same
    // way as a finger's.
    const ButtonFocus::Button* button = focus_.focused(buttons);
    if (!button) return false;
    touchAt(KeyboardHost::TouchPhase::Down, button->centre);
    touchAt(KeyboardHost::TouchPhase::Up, button->centre);
    return true;
}

CursorDump KeyboardControl::report() const {
    CursorDump d;
    d.shown = shown_;
    d.pile = CardCursor::kindName(cursor_.spot().kind);
    d.index = cursor_.spot().index;
    d.place = cursor_.spot().place;
    d.carrying = carrying_;
    Solitaire* game = host_.keyboardGame();
    // The focused button is reported only while the table is out of play; otherwise the cursor's
    // pile is what the keys act on.
    if (game && !tableInPlay(*game)) {
        const auto buttons = ButtonFocus::buttons(*game);
        if (const ButtonFocus::Button* b = focus_.focused(buttons)) d.button = b->callback;
    }
    return d;
}

bool KeyboardControl::shortcut(Solitaire& game, const KeyPress& key) {
    const int state = game.getCurrState();
    if (is(key, "escape")) {
        // The device's back key: the back action of the screen.
        if (state == Solitaire::kGame) return push(game, "pausePushed");
        if (state == Solitaire::kHome || state == Solitaire::kVictory) return false;
        return push(game, "backPushed");
    }
    if (is(key, "p")) {
        if (state == Solitaire::kGame) return push(game, "pausePushed");
        if (state == Solitaire::kPause) return push(game, "backPushed");
        return false;
    }
    // Redo has to be tested before undo: is() ignores shift, so the ctrl+z line below would take
    // ctrl+shift+z.
    if ((is(key, "z", true) && key.shift) || is(key, "y", true)) {
        if (!tableInPlay(game)) return false;
        game.redo();
        return true;
    }
    if (is(key, "z", true)) return push(game, "undoPushed");
    if (is(key, "h", true) && key.shift) return tableInPlay(game) && game.undoToLastWinnable();
    if (is(key, "h")) return push(game, "hintPushed");
    if (is(key, "d")) {
        if (!tableInPlay(game)) return false;
        game.startDemo();
        return true;
    }
    // The footer's finish button, while it is offered.
    if (is(key, "a")) return push(game, "autoCompletePushed");
    if (is(key, "space")) return state == Solitaire::kGame && !game.getPaused() && tapStock(game);
    if (is(key, "n", true)) {
        if (state == Solitaire::kGame || state == Solitaire::kPause) {
            // The daily deal is given up, not dealt again.
            game.createYesNoPopup(Settings::getInstance()->getChallengeMode() ? kPopupQuitChallenge
                                                                              : kPopupRedeal);
            return true;
        }
        // Tries the two start buttons in turn, since a screen may offer either.
        return push(game, "startPushed") || push(game, "newGamePushed");
    }
    return false;
}

bool KeyboardControl::cardKey(Solitaire& game, const KeyPress& key) {
    if (isArrow(key)) {
        if (!shown_) {
            shown_ = true;  // the first arrow shows where the cursor is
        } else {
            cursor_.step(game, directionOf(key), carrying_);
        }
        // The spot is fitted before hover() and update(), which both read it to place the run and
        // the frame.
        cursor_.fit(game);
        if (carrying_) hover(game);
        update();
        return true;
    }
    if (key.repeat) return false;
    // Taken here, ahead of shortcut(), so escape first puts the run back and only a further escape
    // pauses.
    if (is(key, "escape") && carrying_) {
        cancelCarry();
        return true;
    }
    if (is(key, "m")) {
        shown_ = true;
        return carrying_ ? drop(game) : pickUp(game);
    }
    if (is(key, "enter")) {
        if (carrying_) return drop(game);
        if (!shown_) {
            shown_ = true;
            update();
            return true;
        }
        // The stock goes by its own way because an empty one has no card to tap, yet can still be
        // tapped.
        if (cursor_.spot().kind == Card::kStock) return tapStock(game);
        Card* card = cursor_.card(game);
        return card && tapCard(card);
    }
    return false;
}

bool KeyboardControl::tapCard(Card* card) {
    // The host gives this point in its own coordinates, so it goes straight to keyboardTouch() and
    // not through touchAt(), which would flip it. A card without a point gets no touch.
    auto point = host_.keyboardCardPoint(card->generateID());
    if (!point) return false;
    host_.keyboardTouch(KeyboardHost::TouchPhase::Down, point->first, point->second);
    host_.keyboardTouch(KeyboardHost::TouchPhase::Up, point->first, point->second);
    return true;
}

bool KeyboardControl::tapStock(Solitaire& game) {
    if (!game.getStock().empty()) return tapCard(game.getStock().back());
    // With no card left the tap goes to the pile's base, a scene position, hence touchAt().
    const engine::Vec2 base = game.getStockPosition();
    touchAt(KeyboardHost::TouchPhase::Down, base);
    touchAt(KeyboardHost::TouchPhase::Up, base);
    return true;
}

bool KeyboardControl::pickUp(Solitaire& game) {
    Card* card = cursor_.card(game);
    // What a finger could not pick up either; asked here, since a touch
    // nobody claims tells nothing.
    if (!card || host_.keyboardCardsMoving() || game.getAutoWinMode() == Solitaire::kAutoWinRunning)
        return false;
    // On a foundation only the top card, the one with no next, can be picked up.
    if (card->getLocation() == Card::kFoundation && card->getNext()) return false;
    auto point = host_.keyboardCardPoint(card->generateID());
    if (!point) return false;
    // No Up follows here: the touch stays open for as long as the run is carried.
    host_.keyboardTouch(KeyboardHost::TouchPhase::Down, point->first, point->second);
    carrying_ = true;
    carried_ = card;
    carriedFrom_ = {cursor_.spot().kind, cursor_.spot().index, -1};
    // The cursor now stands on the pile the run came from, so the hover() below lifts the run over
    // its own place.
    cursor_.setSpot(carriedFrom_);
    hover(game);
    update();
    return true;
}

// The carried card's centre over the pile under the cursor, or lifted over its own.
void KeyboardControl::hover(Solitaire& game) {
    if (!carried_) return;
    const CursorSpot& at = cursor_.spot();
    engine::Vec2 p;
    // Kind and index name the pile; the place within it plays no part.
    if (at.kind == carriedFrom_.kind && at.index == carriedFrom_.index) {
        const engine::Size size = game.getCardSize();
        // A card of 100 by 140 is held 12 to the right of and 16.8 above its resting position.
        p = carried_->getRestingPosition() + engine::Vec2(size.width * kLift, size.height * kLift);
    } else {
        p = cursor_.dropPoint(game);
    }
    touchAt(KeyboardHost::TouchPhase::Move, p);
}

bool KeyboardControl::drop(Solitaire& game) {
    const CursorSpot at = cursor_.spot();
    // Dropping on its own pile is a cancel, not an Up, so it cannot count as a move.
    if (at.kind == carriedFrom_.kind && at.index == carriedFrom_.index) {
        cancelCarry();
        return true;
    }
    // Cleared before the Up, so that update() does not send a Cancel after it if the move takes
    // the table out of play.
    carrying_ = false;
    carried_ = nullptr;
    touchAt(KeyboardHost::TouchPhase::Up, cursor_.dropPoint(game));
    cursor_.fit(game);
    update();
    return true;
}

void KeyboardControl::cancelCarry() {
    // Does nothing without a carry, so callers need not ask first.
    if (!carrying_) return;
    carrying_ = false;
    carried_ = nullptr;
    host_.keyboardTouch(KeyboardHost::TouchPhase::Cancel, 0, 0);
    cursor_.setSpot(carriedFrom_);
}

// A question asked while the player is on the keys shows its focus at once;
// another screen shows it after a first key, so Enter never pushes a button
// the player has not seen in focus.
bool KeyboardControl::focusVisible(const Solitaire& game) const {
    return buttonsShown_ || (popupShown(game) && keyboardLast_);
}

void KeyboardControl::noteScreen(const Solitaire& game) {
    // A change in any of the three makes a new screen: a popup opening over the same window hides
    // the old focus, and so does its closing.
    const Screen now{game.getCurrState(), popupShown(game), game.getOpenWindow()};
    if (now == screen_) return;
    screen_ = now;
    buttonsShown_ = false;
}

// Hides the card cursor and the button focus until a key is used again. The cursor's spot is kept,
// so the first arrow shows it where it was.
void KeyboardControl::pointerUsed() {
    keyboardLast_ = false;
    carrying_ = false;
    carried_ = nullptr;
    shown_ = false;
    buttonsShown_ = false;
    update();
}

void KeyboardControl::update() {
    Solitaire* game = host_.keyboardGame();
    if (!game) return;
    // A state change ends a carry: the run goes back.
    if (carrying_ && !tableInPlay(*game)) cancelCarry();
    if (!frame_) frame_ = CursorFrame::create();
    // On the game layer: the app takes the scene's last child for the game.
    if (frame_->getParent() != game) {
        // The frame outlives a game object: when another game is running, it leaves the old parent
        // and joins the new one.
        if (frame_->getParent()) frame_->removeFromParent();
        game->addChild(frame_, kCursorDepth);
    }
    // A card 120 wide gives 4.2, rounded to 4; one 40 wide gives 1 and is raised to the minimum of
    // 2. Buttons below get at least 3.
    const float thickness = std::max(2.0f, std::round(game->getCardSize().width * 0.035f));
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // Also noted here, since a screen can change without a key and its focus must not show from
    // the screen before.
    noteScreen(*game);
    if (!tableInPlay(*game)) {
        const auto buttons = ButtonFocus::buttons(*game);
        focus_.fit(buttons, firstFocus(*game));
        const ButtonFocus::Button* b = focusVisible(*game) ? focus_.focused(buttons) : nullptr;
        frame_->setVisible(b != nullptr);
        if (b) frame_->surround(b->bounds, std::max(thickness, 3.0f), false, screen);
        return;
    }
    frame_->setVisible(shown_);
    if (!shown_) return;
    cursor_.fit(*game);
    engine::Rect r = cursor_.frame(*game);
    if (carrying_ && carried_) {
        // Around the run as it hangs from the cursor.
        const engine::Size size = game->getCardSize();
        Card* top = carried_;
        while (top->getNext()) top = top->getNext();
        const engine::Vec2 a = carried_->getPosition(), b = top->getPosition();
        // Positions are card centres and the run hangs downwards, so the box goes from the last
        // card's bottom to the carried card's top. With cards 140 high centred at y 500 and 440,
        // it starts at 370 and is 60 + 140 = 200 high.
        r = engine::Rect(a.x - size.width / 2, b.y - size.height / 2, size.width, a.y - b.y + size.height);
    }
    frame_->surround(r, thickness, carrying_, screen);
}
