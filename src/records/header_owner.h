#pragma once

// What the header asks of the game layer that owns it. Solitaire implements
// it; tests give the header a small stand-in, so they need no game scene.
class HeaderOwner {
public:
    virtual ~HeaderOwner() = default;

    // The game state (1 = the table is in play).
    virtual int getCurrState() const = 0;
    virtual bool getLandScapeMode() const = 0;
    // Height of the band at the top of the screen that the header fills, in points.
    virtual float getTargetBarHeight() const = 0;
    // Writes the deal in progress to the saved game.
    virtual void saveGame() = 0;
};
