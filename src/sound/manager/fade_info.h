#pragma once
// One linear fade of a volume, pan or pitch.
// _FadeInfo_, underscore first and last, is the documented name of the sound
// interface and stays, although the language reserves such names.

namespace dnsound_private {

// What happens to a voice's player when its fade ends.
enum FadeEndAction {
    kFadeEndStop = 1,
    kFadeEndPause = 2,
    kFadeEndNothing = 5,
    kFadeEndStopAndStartPending = 6,  // reserved play: the old sound gives way
};

struct _FadeInfo_ {
    bool active;
    float target;
    float current;
    float step;  // change per millisecond, negative for falling fades
    int endAction;
};

// A fade from `from` to `to` over `timeMs` (a zero time ends within a millisecond).
inline _FadeInfo_ makeFade(float from, float to, float timeMs, int endAction) {
    float step = timeMs > 0.0f ? (to - from) / timeMs : (to - from);
    return _FadeInfo_{true, to, from, step, endAction};
}

// Advances by dt ms; true when the fade has just ended.
bool updateFade(_FadeInfo_& fade, double dt);

}  // namespace dnsound_private
