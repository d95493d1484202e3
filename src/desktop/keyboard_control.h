#pragma once
#include <optional>
#include <string>
#include <utility>

#include "desktop/button_focus.h"
#include "desktop/card_cursor.h"
#include "desktop/cursor_frame.h"
#include "desktop/keyboard_host.h"
#include "desktop/state_dump.h"
#include "engine/sdl/backend.h"

class Solitaire;
struct NamedItem;

// The game by keyboard. A shortcut pushes the button it stands for, and
// card play taps and drags as a finger would, so sounds, saves and what the
// state dump shows are the same as with the mouse.
class KeyboardControl {
public:
    explicit KeyboardControl(KeyboardHost& host) : host_(host) {}

    // True when the key did something.
    bool press(const engine::sdl::KeyPress& key);
    // Every frame: the frame follows the cards and hides outside of play.
    void update();
    // The mouse took over: the game already sent a carried run back.
    void pointerUsed();
    // Puts a carried run back where it came from.
    void cancelCarry();

    // The cursor and the focused button as the state dump shows them.
    CursorDump report() const;

private:
    bool popupKey(Solitaire& game, const engine::sdl::KeyPress& key);
    // The keys that read the long view of the open window, if it has one.
    bool scrollKey(Solitaire& game, const engine::sdl::KeyPress& key);
    // Arrows, Tab and Enter over the buttons of a screen without a table in play.
    bool buttonKey(Solitaire& game, const engine::sdl::KeyPress& key);
    bool cardKey(Solitaire& game, const engine::sdl::KeyPress& key);
    bool shortcut(Solitaire& game, const engine::sdl::KeyPress& key);
    // Pushes the enabled button whose handler is `callback` in the popup,
    // the open window or the footer.
    bool push(Solitaire& game, const std::string& callback);
    bool tapCard(Card* card);
    bool tapStock(Solitaire& game);
    bool pickUp(Solitaire& game);
    bool drop(Solitaire& game);
    void hover(Solitaire& game);
    // The table takes keys: a game in play, nothing over it.
    bool tableInPlay(const Solitaire& game) const;
    void touchAt(KeyboardHost::TouchPhase phase, engine::Vec2 scenePoint);
    bool focusVisible(const Solitaire& game) const;
    // Forgets that the focus was shown once the screen is another.
    void noteScreen(const Solitaire& game);

    KeyboardHost& host_;
    CardCursor cursor_;
    ButtonFocus focus_;
    engine::Ref<CursorFrame> frame_;
    bool shown_ = false;         // the card cursor was asked for since the mouse was last pressed
    bool keyboardLast_ = false;  // a key came after the last mouse press
    bool buttonsShown_ = false;  // the focus was shown on this screen
    struct Screen {
        int state = -1;
        bool popup = false;
        const void* window = nullptr;
        bool operator==(const Screen&) const = default;
    };
    Screen screen_;
    bool carrying_ = false;
    CursorSpot carriedFrom_;
    Card* carried_ = nullptr;
};
