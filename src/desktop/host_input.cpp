// The host's input: window events, keys, and the touches the keyboard makes.
#include "desktop/host.h"

#include "desktop/key_name.h"
#include "desktop/keyboard_control.h"

bool DesktopHost::handleEvents() {
    // Signals first: a quit asked by one must not wait for the window's events.
    if (signals_ && signals_->quitAsked()) quitAsked_ = true;
    bool broughtForward = false;
    if (signals_ && signals_->takeRaise() && !backend_->isOffscreen()) {
        backend_->bringToFront();
        ++broughtForward_;
        broughtForward = true;
    }
    const auto events = backend_->pollEvents();
    for (const auto& event : events) {
        using Type = engine::sdl::HostEventType;
        switch (event.type) {
        case Type::Quit: quitAsked_ = true; break;
        case Type::Minimized: background(); break;
        case Type::Restored: foreground(); break;
        case Type::Resized: resize(event.width, event.height); break;
        case Type::Key: keyboard_->press(event.key); break;
        case Type::PointerPressed: keyboard_->pointerUsed(); break;
        case Type::SceneInput:
        case Type::Exposed: break;  // the frame that follows does the rest
        }
    }
    return broughtForward || !events.empty();
}

void DesktopHost::key(const std::string& name) {
    inputSinceRest_ = true;
    if (auto press = parseKeyName(name)) keyboard_->press(*press);
}

void DesktopHost::keyboardTouch(KeyboardHost::TouchPhase phase, float x, float y) {
    using engine::sdl::TouchPhase;
    switch (phase) {
    case KeyboardHost::TouchPhase::Down: backend_->injectTouch(TouchPhase::Began, x, y); break;
    case KeyboardHost::TouchPhase::Move: backend_->injectTouch(TouchPhase::Moved, x, y); break;
    case KeyboardHost::TouchPhase::Up: backend_->injectTouch(TouchPhase::Ended, x, y); break;
    case KeyboardHost::TouchPhase::Cancel: backend_->injectTouch(TouchPhase::Cancelled, x, y); break;
    }
}

float DesktopHost::keyboardHeight() { return static_cast<float>(backend_->getHeight()); }

void DesktopHost::toggleFullscreen() { backend_->setFullscreen(!backend_->isFullscreen()); }
