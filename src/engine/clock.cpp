/*
 * Serves the game's time from file-wide state in one of three modes: the wall clock, the wall
 * clock plus a fixed offset, or a virtual time that advance() moves. Time is computed from the
 * current mode on each read.
 */
#include "engine/clock.h"

#include <chrono>

namespace engine {
namespace {

enum class Mode { Wall, WallShifted, Virtual };

Mode mode = Mode::Wall;
double virtualNow = 0;  // ms, Virtual mode
double wallOffset = 0;  // ms added to the wall clock, WallShifted mode

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double Clock::nowMs() {
    switch (mode) {
    case Mode::Virtual: return virtualNow;
    case Mode::WallShifted: return wallMs() + wallOffset;
    case Mode::Wall: break;
    }
    return wallMs();
}

void Clock::useVirtual(double startMs) {
    mode = Mode::Virtual;
    virtualNow = startMs;
}

void Clock::useWallFrom(double startMs) {
    mode = Mode::WallShifted;
    // With startMs 1000 and the wall at 5000 the offset is -4000, so a wall reading of 5016 gives
    // 1016.
    wallOffset = startMs - wallMs();
}

void Clock::useWall() { mode = Mode::Wall; }

bool Clock::isVirtual() { return mode == Mode::Virtual; }

void Clock::advance(double ms) {
    if (mode == Mode::Virtual) virtualNow += ms;
}

}  // namespace engine
