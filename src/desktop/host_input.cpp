// The host's input: window events, keys, and the touches the keyboard makes.
#include "desktop/host.h"

#include "desktop/key_name.h"
#include "desktop/keyboard_control.h"
#include "game/solitaire.h"
#include "shell/footer.h"

// A true result asks for a frame, so it gathers two causes: a request to come forward, and an
// event the game may react to.
bool DesktopHost::handleEvents() {
    // Signals first: a quit asked by one must not wait for the window's events.
    if (signals_ && signals_->quitAsked()) quitAsked_ = true;
    bool broughtForward = false;
    // takeRaise() stands before the offscreen test, so an offscreen run uses the request up as
    // well and merely has no window to raise.
    if (signals_ && signals_->takeRaise() && !backend_->isOffscreen()) {
        backend_->bringToFront();
        ++broughtForward_;
        broughtForward = true;
    }
    const auto events = backend_->pollEvents();
    bool reached = false;
    for (const auto& event : events) {
        using Type = engine::sdl::HostEventType;
        // The pointer passing over the table is nothing to the game.
        if (event.type == Type::PointerMoved || event.type == Type::PointerLeft) {
            std::optional<std::pair<float, float>> at;
            if (event.type == Type::PointerMoved) at = std::make_pair(event.x, event.y);
            // pointerAt() must stay on the left of the ||: with reached first, an earlier event in
            // the same pass would keep the footer from hearing of this move.
            reached = pointerAt(at) || reached;
            continue;
        }
        reached = true;
        switch (event.type) {
        case Type::Quit: quitAsked_ = true; break;
        case Type::Minimized: background(); break;
        case Type::Restored: foreground(); break;
        case Type::Resized: resize(event.width, event.height); break;
        case Type::Key: keyboard_->press(event.key); break;
        case Type::PointerPressed: keyboard_->pointerUsed(); break;
        case Type::SceneInput:
        case Type::Exposed: break;  // the frame that follows does the rest
        case Type::PointerMoved:
        case Type::PointerLeft: break;
        }
    }
    return broughtForward || reached;
}

bool DesktopHost::pointerAt(std::optional<std::pair<float, float>> at) {
    Solitaire* g = game();
    if (!g) return false;
    Footer* footer = g->getFooter();
    const float height = static_cast<float>(backend_->getHeight());
    // The point counts y down from the top, so the difference is its distance from the bottom
    // edge: at height 800, y 760 lies 40 up and is over a band of 40 or more. No point means not
    // over.
    const bool over = at && height - at->second <= footer->bandHeight();
    // Moves that stay inside or outside the band change nothing and ask for no frame.
    if (over == footer->isHeld()) return false;
    footer->setPointerOver(over);
    return true;
}

void DesktopHost::pressedAt(float x, float y) {
    // The footer is told of the pointer first, since the isHeld() test below depends on it.
    pointerAt(std::make_pair(x, y));
    Solitaire* g = game();
    if (!g || g->getCurrState() != Solitaire::kGame) return;
    Footer* footer = g->getFooter();
    if (footer->isHeld() && footer->getPositionY() != 0) footer->showAtOnce();
}

void DesktopHost::pointer(std::optional<std::pair<float, float>> at) { pointerAt(at); }

void DesktopHost::mousePress(float x, float y) {
    // The footer has to be in place before the touch is injected, or the press would be aimed at a
    // button still on its way.
    pressedAt(x, y);
    backend_->injectTouch(engine::sdl::TouchPhase::Began, x, y);
}

void DesktopHost::key(const std::string& name) {
    inputSinceRest_ = true;
    if (auto press = parseKeyName(name)) keyboard_->press(*press);
}

void DesktopHost::keyboardTouch(KeyboardHost::TouchPhase phase, float x, float y) {
    using engine::sdl::TouchPhase;
    // The points are already in drawn pixels from the top left, so only the phase is translated.
    switch (phase) {
    case KeyboardHost::TouchPhase::Down: backend_->injectTouch(TouchPhase::Began, x, y); break;
    case KeyboardHost::TouchPhase::Move: backend_->injectTouch(TouchPhase::Moved, x, y); break;
    case KeyboardHost::TouchPhase::Up: backend_->injectTouch(TouchPhase::Ended, x, y); break;
    case KeyboardHost::TouchPhase::Cancel: backend_->injectTouch(TouchPhase::Cancelled, x, y); break;
    }
}

float DesktopHost::keyboardHeight() { return static_cast<float>(backend_->getHeight()); }

void DesktopHost::toggleFullscreen() { backend_->setFullscreen(!backend_->isFullscreen()); }
