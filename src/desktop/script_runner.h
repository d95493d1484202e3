#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "desktop/script.h"

// What a script may do to the running game. Points are window pixels, origin top left.
class ScriptHost {
public:
    enum class Phase { Down, Move, Up };
    virtual ~ScriptHost() = default;
    virtual void touch(Phase phase, float x, float y) = 0;
    // The mouse wheel turned by steps over the point (positive = away from the player).
    virtual void wheel(float x, float y, float steps) = 0;
    // The mouse pointer, no button held, rests at the point; nothing = it left the window.
    virtual void pointer(std::optional<std::pair<float, float>> at) = 0;
    // The mouse's left button goes down at the point (after what the pointer
    // shows there is in place), as a touch that begins.
    virtual void mousePress(float x, float y) = 0;
    // A point of the card that no other card covers, or nothing when the
    // card is not on the table or lies fully covered.
    virtual std::optional<std::pair<float, float>> freePointOfCard(int id) = 0;
    virtual bool cardsMoving() = 0;
    // The Nth (from 1) visible, enabled button whose handler is `callback`,
    // looked for in the popup, the open window, then the footer; nothing when
    // there is none, with the buttons that do exist listed in `available`.
    virtual std::optional<std::pair<float, float>> itemPoint(const std::string& callback, int nth,
                                                             std::string& available) = 0;
    virtual void resize(int width, int height) = 0;
    // A key press as a player makes it ("ctrl+z", "escape"); the name is checked.
    virtual void key(const std::string& name) = 0;
    // Shows the popup dialog of this type as the game would (to look at it).
    virtual void showPopup(int type) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual bool screenshot(const std::string& path) = 0;
    virtual bool dump(const std::string& path) = 0;
    // Waits until the solver has said all it has to say of the table now; false on its time limit.
    virtual bool awaitSolver() = 0;
    // Milliseconds per frame with a fixed step, 0 in real time.
    virtual double fixedStepMs() = 0;
};

// Feeds a script to the game one frame at a time. Touch commands let a frame
// pass after each event, as a real finger would between frames.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    ScriptRunner(Script script, ScriptHost& host);

    // Runs what is due before the next frame.
    Status beforeFrame();
    // "LINE: message" after Failed.
    const std::string& error() const { return error_; }

private:
    struct Step {
        enum class Kind { Touch, Frames, UntilTime, UntilSettled, Do } kind = Kind::Frames;
        ScriptHost::Phase phase = ScriptHost::Phase::Down;
        float x = 0, y = 0;
        long frames = 0;
        double untilMs = 0;
        std::function<bool()> action;  // Do: false fails the script
    };

    // Turns the next command into steps; false when the command cannot run.
    bool expand(const ScriptCommand& command);
    void addTouch(ScriptHost::Phase phase, float x, float y);
    void addFrames(long n);
    void addDrag(float x1, float y1, float x2, float y2, int steps);
    Status fail(const std::string& message);

    Script script_;
    ScriptHost& host_;
    std::size_t next_ = 0;
    int line_ = 0;
    std::deque<Step> steps_;
    bool quit_ = false;
    std::string error_;
};
