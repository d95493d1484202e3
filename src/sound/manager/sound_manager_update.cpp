// The tick, ducking, and the app's suspension.

#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_bridge.h"
#include "sound/platform/audio_player.h"

namespace dnsound_private {

namespace {

// ms: the app's suspension fades every sound out, and its return back in, over this.
constexpr float kSuspendFadeMs = 500.0f;

}  // namespace

// Fades the category's ducking factor from where it stands now up to 1, so a release begun halfway
// through a duck makes no jump. Storing the new fade replaces a duck fade still running for that
// category. An index outside the table is ignored, which lets callers pass a label's duckCategory
// unchecked.
void SoundManager::startDuckRelease(int category, float releaseTime) {
    if (category < 0 || category >= getCategoryCount()) return;
    float duck = categories_[static_cast<std::size_t>(category)].duckVolume;
    duckFades_[static_cast<std::size_t>(category)] = makeFade(duck, 1.0f, releaseTime, kFadeEndNothing);
}

// A release is owed in two cases: the flag is already set, or the instance leaves while its
// delayed start is still waiting and updateVoice has not yet set the flag. In the second case a
// manual release keeps the duck until duckingEnd is called.
void SoundManager::releaseDuckOfLeavingInstance(SoundPort* voice) {
    const bool owed =
        voice->releaseDuckOnEnd || (voice->duckWaiting && !voice->pendingParams.manualDuckRelease);
    // Cleared before the label lookup, so the next tick does not start the same release again.
    voice->releaseDuckOnEnd = false;
    if (!owed) return;
    if (const _SoundLabel_* l = getLabelInfo(voice->label)) {
        startDuckRelease(l->duckCategory, static_cast<float>(l->duckReleaseTime));
    }
}

// The manual way to end a duck; it is also accepted while suspended. A negative time takes the
// label's own release time, and a label that ducks no category returns kManagerOk, since there is
// nothing to undo.
int SoundManager::duckingEnd(int label, int time) {
    if (!running_ && !suspended_) return kManagerWrongState;
    const _SoundLabel_* l = getLabelInfo(label);
    if (!l) return kManagerOutOfRange;
    if (time < 0) time = l->duckReleaseTime;
    if (l->duckCategory < 0 || l->duckCategory >= getCategoryCount()) return kManagerOk;
    startDuckRelease(l->duckCategory, static_cast<float>(time));
    return kManagerOk;
}

// Carries out what a finished fade was for, then clears the action so that it runs once. Pan and
// pitch fades pass volume as false, so they cannot trigger the change-over to a pending label.
void SoundManager::endVoiceFade(SoundPort* voice, _FadeInfo_& fade, bool volume) {
    switch (fade.endAction) {
    case kFadeEndStop:
        bridge_->stop(voice->playerId);
        voice->state = kVoiceStopped;
        break;
    case kFadeEndPause:
        bridge_->onPause(voice->playerId);
        voice->state = kVoicePaused;
        break;
    case kFadeEndStopAndStartPending:
        if (volume) {
            bridge_->stop(voice->playerId);
            // While the pending start is held by a suspension, the old sound still stops here, but
            // the start is left to resumeOffPause.
            if (!voice->holdPending) voice->startPending = true;
        }
        break;
    default: break;
    }
    fade.endAction = kFadeEndNothing;
}

// Runs one voice's tick. The pending start comes last, so a start made due by a fade's end or by
// the ducking delay happens in this same tick.
void SoundManager::updateVoice(SoundPort* voice, double dt) {
    const SoundInstanceId id = voice->instanceId;
    if (voice->volumeFade.active) {
        bool ended = updateFade(voice->volumeFade, dt);
        // Time 0 stores and applies the value without touching the fade; a positive time would
        // build a new fade over the one being advanced.
        setInstanceVolume(id, voice->volumeFade.current, 0);
        if (ended) endVoiceFade(voice, voice->volumeFade, true);
    }
    if (voice->panFade.active) {
        bool ended = updateFade(voice->panFade, dt);
        setInstancePan(id, voice->panFade.current, 0);
        if (ended) endVoiceFade(voice, voice->panFade, false);
    }
    if (voice->pitchFade.active) {
        bool ended = updateFade(voice->pitchFade, dt);
        setInstancePitch(id, static_cast<int>(voice->pitchFade.current), 0);
        if (ended) endVoiceFade(voice, voice->pitchFade, false);
    }
    // Asked before the delay below is counted: that step sets the flag, and startPendingLabel must
    // run before the player's status can say anything about the new sound.
    if (voice->releaseDuckOnEnd && bridge_->getStatus(voice->playerId) == 0) {
        releaseDuckOfLeavingInstance(voice);
    }
    if (voice->duckWaiting) {
        // With 30 ms left and ticks of 16 ms the wait goes 30, 14, -2, so the start falls on the
        // second tick. A held wait keeps counting down but starts nothing.
        voice->duckWait -= dt;
        if (voice->duckWait < 0.0 && !voice->holdPending) {
            voice->startPending = true;
            if (!voice->pendingParams.manualDuckRelease) voice->releaseDuckOnEnd = true;
        }
    }
    if (voice->startPending) startPendingLabel(voice);
}

// For masters and categories, the two groups levelsOf can serve. Each step goes through
// storeGroupVolume, so a category's fade moves on during a mute without being sent to the players.
void SoundManager::advanceVolumeFades(VoiceGroup group, double dt) {
    for (int i = 0; i < groupCount(group); ++i) {
        _FadeInfo_& fade = levelsOf(group, i).fade;
        if (!fade.active) continue;
        updateFade(fade, dt);
        storeGroupVolume(group, i, fade.current);
    }
}

// The bridge goes first, then ducking and group fades, then the voices, so a voice's own fade step
// is computed with this tick's group factors.
void SoundManager::update() {
    if (!bridge_) return;
    bridge_->update();
    const double now = clock_->nowMs();
    const double dt = now - lastTick_;
    for (int c = 0; c < getCategoryCount(); ++c) {
        _FadeInfo_& fade = duckFades_[static_cast<std::size_t>(c)];
        if (!fade.active) continue;
        updateFade(fade, dt);
        _SoundCategory_& category = categories_[static_cast<std::size_t>(c)];
        category.duckVolume = fade.current;
        // The category's own volume is stored back unchanged; the call is made to recompute its
        // voices with the new duckVolume.
        storeGroupVolume(VoiceGroup::Category, c, category.volume);
    }
    advanceVolumeFades(VoiceGroup::Master, dt);
    advanceVolumeFades(VoiceGroup::Category, dt);
    for (SoundPort* v = inUseHead_; v; v = v->next) updateVoice(v, dt);
    lastTick_ = now;
}

// Tells whether time still has work to do here. Voices that are merely paused do not count, so a
// manager with nothing else going on can rest.
bool SoundManager::needsTick() {
    auto running = [](const std::vector<_FadeInfo_>& fades) {
        for (const _FadeInfo_& f : fades) {
            if (f.active) return true;
        }
        return false;
    };
    if (running(masterFades_) || running(categoryFades_) || running(duckFades_)) return true;
    for (const SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->volumeFade.active || v->panFade.active || v->pitchFade.active) return true;
        // A held delayed start waits for a request; its delay is counted on
        // the tick's time step, which covers the idle time when ticks resume.
        if ((v->duckWaiting && !v->holdPending) || v->startPending || v->releaseDuckOnEnd) {
            return true;
        }
        const int status = getInstanceStatus(v->instanceId);
        if (status == kInstancePlaying || status == kInstanceStopping || status == kInstancePausing) {
            return true;
        }
    }
    return bridge_ && bridge_->needsTick();
}

bool SoundManager::isDecoding() { return bridge_ && bridge_->isDecoding(); }

// A second call does nothing, so the volumes saved for the return are not overwritten. The fades
// begun here still need update, and the instance setters it uses accept the suspended state for
// that reason.
int SoundManager::suspend() {
    if (running_) {
        suspendOnPause();
        running_ = false;
        suspended_ = true;
    }
    return kManagerOk;
}

int SoundManager::resume() {
    if (!running_ && started_) {
        suspended_ = false;
        running_ = true;
        resumeOffPause();
        lastTick_ = clock_->nowMs();  // the time spent suspended is no tick's dt
    }
    return kManagerOk;
}

// Treats three kinds of voice apart: a delayed start is held, a sound giving way to a pending one
// goes on fading but its successor is held, and a playing sound fades to a pause. The suspended
// flag marks those that resumeOffPause may bring back.
void SoundManager::suspendOnPause() {
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->instanceId == 0) continue;
        if (v->duckWaiting) {
            v->holdPending = v->suspended = true;
            v->state = kVoicePaused;
        } else if (isGivingWay(*v)) {
            v->holdPending = v->suspended = true;
            // Steps are volume per ms and negative here. From 0.8 the limit is -0.8 / 500 =
            // -0.0016; a slower -0.0004 is replaced by it, while a steeper fade keeps its pace.
            float fastest = -v->volumeFade.current / kSuspendFadeMs;
            if (v->volumeFade.step > fastest) v->volumeFade.step = fastest;
        } else if (bridge_->isPlaying(v->playerId)) {
            const bool wasPlaying = v->state == kVoicePlaying;
            if (wasPlaying) {
                // A running fade's target is saved, not its present level: a sound at 0.5 on its
                // way to 1.0 comes back at 1.0.
                v->savedVolume = v->volumeFade.active ? v->volumeFade.target : v->volume;
            }
            v->volumeFade = makeFade(v->volume, 0.0f, kSuspendFadeMs, kFadeEndPause);
            // A voice that was already pausing is not marked, so the app's return does not restart
            // a sound that had been told to pause.
            if (wasPlaying) v->suspended = true;
            v->state = kVoicePausing;
        }
    }
}

void SoundManager::resumeOffPause() {
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (!v->suspended || v->instanceId == 0) continue;
        if (v->duckWaiting) {
            v->holdPending = false;
            v->suspended = false;
            v->state = kVoicePlaying;
        } else if (v->holdPending) {
            v->holdPending = false;
            v->suspended = false;
            // If the old sound is still fading, nothing is started here; with the hold lifted,
            // endVoiceFade sets the start when that fade ends.
            if (hasGivenWay(*v)) v->startPending = true;
        } else {
            int status = bridge_->getStatus(v->playerId);
            if (status != dnsound_sdlib::kPlayerPlaying && status != dnsound_sdlib::kPlayerPaused) {
                continue;
            }
            // A pause fade still running is turned round where it stands: a
            // quick return to the app is no dip to silence. The pace is that of
            // a rise from silence.
            const float from = v->state == kVoicePausing ? v->volume : 0.0f;
            v->volumeFade = makeFade(from, v->savedVolume, kSuspendFadeMs, kFadeEndNothing);
            // makeFade would spread the remaining rise over the full time. With a saved volume of
            // 0.8 the pace is 0.0016 per ms, so a turn at 0.4 is back after 250 ms instead of 500.
            v->volumeFade.step = v->savedVolume / kSuspendFadeMs;
            v->volume = from;
            // The level reaches the player before the pause is lifted, so it does not resume at a
            // stale volume.
            applyLevel(v);
            bridge_->offPause(v->playerId);
            v->state = kVoicePlaying;
            v->suspended = false;
        }
    }
}

}  // namespace dnsound_private
