// The volume chain, volume/pan/pitch setters and getters, and mute.

#include <algorithm>
#include <cassert>

#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_bridge.h"

namespace dnsound_private {

namespace {

// NaN fails both comparisons and so counts as out of range.
bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

constexpr int kUnmuteFadeMs = 500;  // the masters' rise back to full volume

}  // namespace

// Mute works through the master volumes, so while muted only the masters'
// changes are heard; a category's (and a label's) are stored for later.
bool SoundManager::heldWhileMuted(VoiceGroup group) const { return muted_ && group != VoiceGroup::Master; }

float SoundManager::getVolumeFactor(int category, int master) const {
    float factor = 1.0f;
    if (category >= 0 && category < getCategoryCount()) {
        const _SoundCategory_& c = categories_[static_cast<std::size_t>(category)];
        factor *= c.tableVolume * c.volume * c.duckVolume;
    }
    if (master >= 0 && master < getMasterCount()) {
        const _SoundMaster_& m = masters_[static_cast<std::size_t>(master)];
        factor *= m.tableVolume * m.volume;
    }
    return factor;
}

// Just the finished product is clamped, so a table volume above 1 can still make up for a quieter
// factor: 1.5 with a voice volume of 0.5 gives 0.75.
float SoundManager::levelOf(const SoundPort* voice, float labelTableVolume) const {
    // Table volumes above 1 cannot be played louder; the player takes 0..1.
    return std::clamp(voice->volume * labelTableVolume * getVolumeFactor(voice->category, voice->master),
                      0.0f, 1.0f);
}

// Uses the voice's own copy of the label's table volume, so a change in the label table is not
// heard through this call until the copy is renewed.
int SoundManager::applyLevel(SoundPort* voice) {
    return bridge_->setVolume(voice->playerId, levelOf(voice, voice->tableVolume));
}

// Renews the voice's copy from the label table first. A voice without a valid label keeps the copy
// it has.
int SoundManager::applyLevelWithLabelTable(SoundPort* voice) {
    if (voice->label >= 0 && voice->label < getLabelCount()) {
        voice->tableVolume = labels_[static_cast<std::size_t>(voice->label)].tableVolume;
    }
    return applyLevel(voice);
}

// Also accepted while suspended, because updateVoice drives the suspension fades through it. A
// volume outside 0 to 1 becomes 1.
int SoundManager::setInstanceVolume(SoundInstanceId id, float volume, int time) {
    if (!running_ && !suspended_) return kManagerWrongState;
    SoundPort* voice = voiceOfId(id);
    if (!voice) return kManagerOutOfRange;
    if (!bridge_->isPlaying(voice->playerId)) return kManagerWrongState;
    if (!inUnitRange(volume)) volume = 1.0f;
    // The direct path leaves a running fade in place, as updateVoice needs. During a mute the
    // volume is stored but not sent to the player.
    if (time < 1) {
        voice->volume = volume;
        return muted_ ? kManagerOk : applyLevel(voice);
    }
    // The new fade replaces the old one together with its end action, so a pause or stop that was
    // to follow the old fade no longer does.
    voice->volumeFade = makeFade(voice->volume, volume, static_cast<float>(time), kFadeEndNothing);
    return kManagerOk;
}

// Reaches the voices of the label that are playing now; the volume is not stored in the label, so
// later plays do not take it from here. A voice that refuses the change does not alter the result.
int SoundManager::setLabelVolume(int label, float volume, int time) {
    if (int refused = checkGroup(VoiceGroup::Label, label)) return refused;
    if (!inUnitRange(volume)) volume = 1.0f;
    forEachVoiceOf(VoiceGroup::Label, label,
                   [&](SoundPort* v) { setInstanceVolume(v->instanceId, volume, time); });
    return kManagerOk;
}

// Gives masters and categories one shape, so the setters and fades need no code for each. The
// members refer to the table entries, so writing to them changes the tables. The index must
// already be checked.
SoundManager::GroupLevels SoundManager::levelsOf(VoiceGroup group, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (group == VoiceGroup::Master) {
        _SoundMaster_& m = masters_[i];
        return GroupLevels{m.volume, m.tableVolume, m.defaultVolume, masterFades_[i]};
    }
    assert(group == VoiceGroup::Category);
    _SoundCategory_& c = categories_[i];
    return GroupLevels{c.volume, c.tableVolume, c.defaultVolume, categoryFades_[i]};
}

// The sign of time picks the path: above 0 starts a fade from the present volume, 0 applies at
// once, and below 0 just stores the value.
int SoundManager::setGroupVolume(VoiceGroup group, int index, float volume, int time) {
    if (int refused = checkGroup(group, index)) return refused;
    if (!inUnitRange(volume)) volume = 1.0f;
    GroupLevels levels = levelsOf(group, index);
    if (time > 0) {
        levels.fade = makeFade(levels.volume, volume, static_cast<float>(time), kFadeEndNothing);
        return kManagerOk;
    }
    if (time < 0) {
        levels.volume = volume;  // stored, heard from the next change on
        return kManagerOk;
    }
    storeGroupVolume(group, index, volume);
    return kManagerOk;
}

// The common end of direct changes and fade steps: it stores the volume, then recomputes the
// group's voices from the whole chain.
void SoundManager::storeGroupVolume(VoiceGroup group, int index, float volume) {
    levelsOf(group, index).volume = volume;
    if (heldWhileMuted(group)) return;
    forEachVoiceOf(group, index, [this](SoundPort* v) { applyLevel(v); });
}

int SoundManager::setCategoryVolume(int category, float volume, int time) {
    return setGroupVolume(VoiceGroup::Category, category, volume, time);
}

int SoundManager::setMasterVolume(int master, float volume, int time) {
    return setGroupVolume(VoiceGroup::Master, master, volume, time);
}

// A volume out of range brings back the label's default instead of 1, so any such value works as a
// reset.
int SoundManager::setLabelTableVolume(int label, float volume) {
    if (int refused = checkGroup(VoiceGroup::Label, label)) return refused;
    _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    if (!inUnitRange(volume)) volume = l.defaultVolume;
    l.tableVolume = volume;
    if (heldWhileMuted(VoiceGroup::Label)) return kManagerOk;
    forEachVoiceOf(VoiceGroup::Label, label, [&](SoundPort* v) {
        if (!bridge_->isPlaying(v->playerId)) return;
        // The copy in the voice is what applyLevel reads, so it must be renewed before the call.
        v->tableVolume = volume;
        applyLevel(v);
    });
    return kManagerOk;
}

int SoundManager::setGroupTableVolume(VoiceGroup group, int index, float volume) {
    if (int refused = checkGroup(group, index)) return refused;
    GroupLevels levels = levelsOf(group, index);
    if (!inUnitRange(volume)) volume = levels.defaultVolume;
    levels.tableVolume = volume;
    if (heldWhileMuted(group)) return kManagerOk;
    // This also picks up label table volumes that were stored during a mute and have not reached
    // the voices yet.
    forEachVoiceOf(group, index, [this](SoundPort* v) { applyLevelWithLabelTable(v); });
    return kManagerOk;
}

int SoundManager::setCategoryTableVolume(int category, float volume) {
    return setGroupTableVolume(VoiceGroup::Category, category, volume);
}

int SoundManager::setMasterTableVolume(int master, float volume) {
    return setGroupTableVolume(VoiceGroup::Master, master, volume);
}

// Gives the volume set for the instance, without the table, category or master factors. A stopped
// manager answers 1, an id with no slot 0.
float SoundManager::getInstanceVolume(SoundInstanceId id) const {
    if (!running_) return 1.0f;
    const SoundPort* voice = voiceOfId(id);
    return voice ? voice->volume : 0.0f;
}

// The label is read from the id's upper half, so the answer does not depend on what the voice
// plays now.
float SoundManager::getInstanceTableVolume(SoundInstanceId id) const {
    const _SoundLabel_* l = running_ ? getLabelInfo(static_cast<int>(id >> 32)) : nullptr;
    return l ? l->tableVolume : 1.0f;
}

float SoundManager::getInstanceDefaultVolume(SoundInstanceId id) const {
    const _SoundLabel_* l = running_ ? getLabelInfo(static_cast<int>(id >> 32)) : nullptr;
    return l ? l->defaultVolume : 1.0f;
}

// Labels hold no volume of their own outside the tables, so the first playing instance speaks for
// them; with none playing the answer is 1.
float SoundManager::getLabelVolume(int label) {
    if (!running_) return 1.0f;
    const SoundPort* playing = firstVoiceOf(
        VoiceGroup::Label, label, [&](const SoundPort* v) { return bridge_->isPlaying(v->playerId); });
    return playing ? playing->volume : 1.0f;
}

// The category's own volume alone: ducking is kept apart in duckVolume and does not show here.
float SoundManager::getCategoryVolume(int category) const {
    if (!running_ || category < 0 || category >= getCategoryCount()) return 1.0f;
    return categories_[static_cast<std::size_t>(category)].volume;
}

float SoundManager::getMasterVolume(int master) const {
    if (!running_ || master < 0 || master >= getMasterCount()) return 1.0f;
    return masters_[static_cast<std::size_t>(master)].volume;
}

float SoundManager::getLabelTableVolume(int label) const {
    const _SoundLabel_* l = running_ ? getLabelInfo(label) : nullptr;
    return l ? l->tableVolume : 1.0f;
}

float SoundManager::getCategoryTableVolume(int category) const {
    if (!running_ || category < 0 || category >= getCategoryCount()) return 1.0f;
    return categories_[static_cast<std::size_t>(category)].tableVolume;
}

float SoundManager::getMasterTableVolume(int master) const {
    if (!running_ || master < 0 || master >= getMasterCount()) return 1.0f;
    return masters_[static_cast<std::size_t>(master)].tableVolume;
}

// A pan outside -1 to 1, or NaN, falls back to the label's default and then to the centre if that
// is invalid too. The label lookup copes with a null voice, which is refused afterwards.
int SoundManager::setInstancePan(SoundInstanceId id, float pan, int time) {
    if (!running_ && !suspended_) return kManagerWrongState;
    SoundPort* voice = voiceOfId(id);
    if (!(pan >= -1.0f && pan <= 1.0f)) {
        const _SoundLabel_* l = getLabelInfo(labelOfId(id, voice));
        pan = l ? l->defaultPan : 0.0f;
        if (!(pan >= -1.0f && pan <= 1.0f)) pan = 0.0f;
    }
    if (!voice) return kManagerOutOfRange;
    if (!bridge_->isPlaying(voice->playerId)) return kManagerWrongState;
    if (time < 1) {
        voice->pan = pan;
        return bridge_->setPan(voice->playerId, pan);
    }
    // Starts from the player's present pan, so a new fade begun during another goes on from what
    // is heard.
    voice->panFade =
        makeFade(bridge_->getPan(voice->playerId), pan, static_cast<float>(time), kFadeEndNothing);
    return kManagerOk;
}

// The range is an octave either way, 1200 cents. A request for 1500 takes the label's default
// pitch, or 0 if that is out of range as well.
int SoundManager::setInstancePitch(SoundInstanceId id, int cents, int time) {
    if (!running_ && !suspended_) return kManagerWrongState;
    SoundPort* voice = voiceOfId(id);
    if (cents < -1200 || cents > 1200) {
        const _SoundLabel_* l = getLabelInfo(labelOfId(id, voice));
        cents = l ? l->defaultPitch : 0;
        if (cents < -1200 || cents > 1200) cents = 0;
    }
    if (!voice) return kManagerOutOfRange;
    if (!bridge_->isPlaying(voice->playerId)) return kManagerWrongState;
    if (time < 1) {
        voice->pitch = cents;
        return bridge_->setPitch(voice->playerId, cents);
    }
    voice->pitchFade = makeFade(static_cast<float>(bridge_->getPitch(voice->playerId)),
                                static_cast<float>(cents), static_cast<float>(time), kFadeEndNothing);
    return kManagerOk;
}

// Muting drops each master to 0 at once; unmuting fades each up to 1, whatever it was before the
// mute.
int SoundManager::setMute(bool mute) {
    if (!running_) return kManagerWrongState;
    if (mute) {
        for (int m = 0; m < getMasterCount(); ++m) setMasterVolume(m, 0.0f, 0);
        muted_ = true;
    } else {
        muted_ = false;
        // Each step of this rise recomputes the voices from the stored values, so category volumes
        // changed during the mute are heard as the sound returns.
        for (int m = 0; m < getMasterCount(); ++m) setMasterVolume(m, 1.0f, kUnmuteFadeMs);
    }
    return kManagerOk;
}

}  // namespace dnsound_private
