#pragma once
#include <optional>
#include <utility>

class Solitaire;

// What the keyboard needs of the host. Points are drawn pixels, origin top left.
class KeyboardHost {
public:
    enum class TouchPhase { Down, Move, Up, Cancel };
    virtual ~KeyboardHost() = default;
    virtual Solitaire* keyboardGame() = 0;
    virtual void keyboardTouch(TouchPhase phase, float x, float y) = 0;
    // A point of the card that no other card covers.
    virtual std::optional<std::pair<float, float>> keyboardCardPoint(int id) = 0;
    virtual float keyboardHeight() = 0;
    virtual bool keyboardCardsMoving() = 0;
    virtual void toggleFullscreen() = 0;
    virtual void quit() = 0;
};
