#pragma once
// The one source of time for the game. Normally the wall clock; in headless
// runs the host switches to a virtual clock and advances it per frame, so a
// run with the same inputs behaves the same.
namespace engine {

class Clock {
public:
    // Milliseconds since the Unix epoch (fractional).
    static double nowMs();

    // From now on time stands at startMs and moves only through advance().
    static void useVirtual(double startMs);
    // Wall-clock pace again, but shifted so that now reads startMs.
    static void useWallFrom(double startMs);
    // Plain wall clock.
    static void useWall();
    static bool isVirtual();

    // Moves a virtual clock forward; ignored for the wall clock.
    static void advance(double ms);
};

}  // namespace engine
