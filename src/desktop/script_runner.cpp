/*
 * Plays a parsed script against a ScriptHost, a little before each frame. beforeFrame takes the
 * next command only when the step queue is empty; expand then turns it into steps, and the loop
 * works through them until one has to wait for a frame, fails, or the script ends. Because
 * expansion is that late, a card or button is looked up on the table as earlier commands left it.
 * line_ stays on the command whose steps are running, so errors raised inside its actions name the
 * right line.
 */
#include "desktop/script_runner.h"

#include "engine/clock.h"

#include <cmath>

namespace {

// Cards still moving after this long mean something never stops.
constexpr long kSettleFrameLimit = 1800;
constexpr int kDefaultDragSteps = 10;

}  // namespace

ScriptRunner::ScriptRunner(Script script, ScriptHost& host) : script_(std::move(script)), host_(host) {}

ScriptRunner::Status ScriptRunner::fail(const std::string& message) {
    error_ = std::to_string(line_) + ": " + message;
    return Status::Failed;
}

// Queues the event and one frame after it, so that two touch events never reach the game within
// the same frame.
void ScriptRunner::addTouch(ScriptHost::Phase phase, float x, float y) {
    Step touch;
    touch.kind = Step::Kind::Touch;
    touch.phase = phase;
    touch.x = x;
    touch.y = y;
    steps_.push_back(touch);
    addFrames(1);
}

// A count of zero or less queues nothing, which makes "frames 0" and "wait 0" under a fixed step
// pass at once.
void ScriptRunner::addFrames(long n) {
    if (n <= 0) return;
    Step frames;
    frames.kind = Step::Kind::Frames;
    frames.frames = n;
    steps_.push_back(frames);
}

// Moves in equal parts from the first point to the second. From x 100 to 200 in 10 steps the moves
// go to 110, 120 and so on up to 200, and the release follows at 200: 12 touches and 12 frames in
// all.
void ScriptRunner::addDrag(float x1, float y1, float x2, float y2, int steps) {
    addTouch(ScriptHost::Phase::Down, x1, y1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        addTouch(ScriptHost::Phase::Move, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    addTouch(ScriptHost::Phase::Up, x2, y2);
}

bool ScriptRunner::expand(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const auto& n = c.numbers;
    auto f = [&](std::size_t i) { return static_cast<float>(n[i]); };
    // Queues work to run when its turn comes, not now. The actions capture this, so the runner
    // must stay at its address while steps are queued.
    auto doStep = [&](std::function<bool()> action) {
        Step step;
        step.kind = Step::Kind::Do;
        step.action = std::move(action);
        steps_.push_back(std::move(step));
    };
    switch (c.kind) {
    case Kind::Wait:
        // With a fixed step the wait becomes a frame count, rounded up: 100 ms at 16 ms a frame is
        // 6.25, so 7 frames. In real time it becomes a deadline counted from the moment the
        // command is reached.
        if (double step = host_.fixedStepMs(); step > 0) {
            addFrames(static_cast<long>(std::ceil(n[0] / step)));
        } else {
            Step until;
            until.kind = Step::Kind::UntilTime;
            until.untilMs = engine::Clock::nowMs() + n[0];
            steps_.push_back(until);
        }
        return true;
    case Kind::Frames: addFrames(static_cast<long>(n[0])); return true;
    case Kind::Down: addTouch(ScriptHost::Phase::Down, f(0), f(1)); return true;
    case Kind::Move: addTouch(ScriptHost::Phase::Move, f(0), f(1)); return true;
    case Kind::Up: addTouch(ScriptHost::Phase::Up, f(0), f(1)); return true;
    case Kind::Tap:
        addTouch(ScriptHost::Phase::Down, f(0), f(1));
        addTouch(ScriptHost::Phase::Up, f(0), f(1));
        return true;
    case Kind::Drag:
        addDrag(f(0), f(1), f(2), f(3), n.size() > 4 ? static_cast<int>(n[4]) : kDefaultDragSteps);
        return true;
    case Kind::Wheel: {
        const float x = f(0), y = f(1), steps = f(2);
        doStep([this, x, y, steps] {
            host_.wheel(x, y, steps);
            return true;
        });
        addFrames(1);
        return true;
    }
    case Kind::Pointer:
    case Kind::Leave: {
        std::optional<std::pair<float, float>> at;
        // For leave the optional stays empty, which tells the host that the pointer has left the
        // window.
        if (c.kind == Kind::Pointer) at = std::make_pair(f(0), f(1));
        doStep([this, at] {
            host_.pointer(at);
            return true;
        });
        addFrames(1);
        return true;
    }
    case Kind::Click: {
        // A mouse moves there first, then presses and lets go.
        const float x = f(0), y = f(1);
        doStep([this, x, y] {
            host_.pointer(std::make_pair(x, y));
            host_.mousePress(x, y);
            return true;
        });
        addFrames(1);
        addTouch(ScriptHost::Phase::Up, x, y);
        return true;
    }
    case Kind::TapCard:
    case Kind::DragCard: {
        int id = static_cast<int>(n[0]);
        // Asked for while expanding, because the point depends on where the cards lie now; a drag
        // keeps this starting point throughout.
        auto point = host_.freePointOfCard(id);
        if (!point) {
            error_ = std::to_string(line_) + ": card " + std::to_string(id) +
                     " is not on the table or is fully covered";
            return false;
        }
        auto [x, y] = *point;
        if (c.kind == Kind::TapCard) {
            addTouch(ScriptHost::Phase::Down, x, y);
            addTouch(ScriptHost::Phase::Up, x, y);
        } else {
            addDrag(x, y, f(1), f(2), kDefaultDragSteps);
        }
        return true;
    }
    case Kind::TapItem: {
        std::string available;
        const int nth = static_cast<int>(n[0]);
        auto point = host_.itemPoint(c.path, nth, available);
        if (!point) {
            error_ = std::to_string(line_) + ": no visible, enabled item '" + c.path + "' number " +
                     std::to_string(nth) + "; the items are: " + (available.empty() ? "none" : available);
            return false;
        }
        addTouch(ScriptHost::Phase::Down, point->first, point->second);
        addTouch(ScriptHost::Phase::Up, point->first, point->second);
        return true;
    }
    case Kind::Settle: {
        Step settle;
        settle.kind = Step::Kind::UntilSettled;
        settle.frames = kSettleFrameLimit;
        steps_.push_back(settle);
        return true;
    }
    case Kind::Resize: {
        int w = static_cast<int>(n[0]), h = static_cast<int>(n[1]);
        doStep([this, w, h] {
            host_.resize(w, h);
            return true;
        });
        addFrames(1);
        return true;
    }
    case Kind::Key: {
        std::string name = c.path;
        doStep([this, name] {
            host_.key(name);
            return true;
        });
        addFrames(1);
        return true;
    }
    case Kind::Popup: {
        const int type = static_cast<int>(n[0]);
        doStep([this, type] {
            host_.showPopup(type);
            return true;
        });
        addFrames(1);
        return true;
    }
    // No frame is queued after going to the background, so the next command runs before another
    // frame is asked for.
    case Kind::Background:
        doStep([this] {
            host_.background();
            return true;
        });
        return true;
    case Kind::Foreground:
        doStep([this] {
            host_.foreground();
            return true;
        });
        addFrames(1);
        return true;
    case Kind::Screenshot: {
        std::string path = c.path;
        // No frame follows a screenshot or a dump, so one placed right after the other is taken
        // within the same beforeFrame call.
        doStep([this, path] {
            if (host_.screenshot(path)) return true;
            error_ = std::to_string(line_) + ": could not write the screenshot " + path;
            return false;
        });
        return true;
    }
    case Kind::Dump: {
        std::string path = c.path;
        doStep([this, path] {
            if (host_.dump(path)) return true;
            error_ = std::to_string(line_) + ": could not write the state dump " + path;
            return false;
        });
        return true;
    }
    case Kind::Verdict:
        doStep([this] {
            if (host_.awaitSolver()) return true;
            error_ = std::to_string(line_) + ": the solver gave no verdict in time";
            return false;
        });
        return true;
    // Queues nothing; the next pass of beforeFrame finds the queue empty, sees quit_ and finishes,
    // leaving later commands unread.
    case Kind::Quit: quit_ = true; return true;
    }
    return true;
}

// The caller draws a frame after Running and calls again. It must stop on Failed, as next_ has
// already moved past the failing command.
ScriptRunner::Status ScriptRunner::beforeFrame() {
    for (;;) {
        if (steps_.empty()) {
            if (quit_ || next_ >= script_.commands.size()) return Status::Finished;
            const auto& command = script_.commands[next_++];
            line_ = command.line;
            if (!expand(command)) return Status::Failed;
            continue;
        }
        Step& step = steps_.front();
        switch (step.kind) {
        case Step::Kind::Touch:
            host_.touch(step.phase, step.x, step.y);
            steps_.pop_front();
            break;
        case Step::Kind::Frames:
            // Returns Running once per counted frame: a count of 2 gives it on two calls, the
            // second of which also removes the step, so the third call goes straight on.
            if (step.frames-- > 0) {
                if (step.frames == 0) steps_.pop_front();
                return Status::Running;
            }
            steps_.pop_front();
            break;
        case Step::Kind::UntilTime:
            if (engine::Clock::nowMs() < step.untilMs) return Status::Running;
            steps_.pop_front();
            break;
        case Step::Kind::UntilSettled:
            if (!host_.cardsMoving()) {
                steps_.pop_front();
                break;
            }
            // The count allows 1800 frames of movement; the call after that fails the script if
            // cards still move.
            if (step.frames-- <= 0)
                return fail("cards were still moving after " + std::to_string(kSettleFrameLimit) + " frames");
            return Status::Running;
        case Step::Kind::Do: {
            // Moved out before pop_front destroys the step that owns it.
            auto action = std::move(step.action);
            steps_.pop_front();
            if (!action()) return Status::Failed;
            break;
        }
        }
    }
}
