// The volume chain, volume/pan/pitch setters and getters, and mute.

#include <algorithm>

#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_bridge.h"

namespace dnsound_private {

namespace {

bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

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

float SoundManager::levelOf(const SoundPort* voice, float labelTableVolume) const {
    // Table volumes above 1 cannot be played louder; the player takes 0..1.
    return std::clamp(voice->volume * labelTableVolume *
                          getVolumeFactor(voice->category, voice->master),
                      0.0f, 1.0f);
}

int SoundManager::applyLevel(SoundPort* voice) {
    return bridge_->setVolume(voice->playerId, levelOf(voice, voice->tableVolume));
}

int SoundManager::applyLevelWithLabelTable(SoundPort* voice) {
    if (voice->label >= 0 && voice->label < getLabelCount()) {
        voice->tableVolume = labels_[static_cast<std::size_t>(voice->label)].tableVolume;
    }
    return applyLevel(voice);
}

int SoundManager::setInstanceVolume(SoundInstanceId id, float volume, int time) {
    if (!running_ && !suspended_) return kManagerWrongState;
    SoundPort* voice = voiceOfId(id);
    if (!voice) return kManagerOutOfRange;
    if (!bridge_->isPlaying(voice->playerId)) return kManagerWrongState;
    if (!inUnitRange(volume)) volume = 1.0f;
    if (time < 1) {
        voice->volume = volume;
        return muted_ ? kManagerOk : applyLevel(voice);
    }
    voice->volumeFade = makeFade(voice->volume, volume, static_cast<float>(time), kFadeEndNothing);
    return kManagerOk;
}

int SoundManager::setLabelVolume(int label, float volume, int time) {
    if (!running_) return kManagerWrongState;
    if (label < 0 || label >= getLabelCount()) return kManagerOutOfRange;
    if (!inUnitRange(volume)) volume = 1.0f;
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->label == label) setInstanceVolume(v->instanceId, volume, time);
    }
    return kManagerOk;
}

int SoundManager::setCategoryVolume(int category, float volume, int time) {
    if (!running_) return kManagerWrongState;
    if (category < 0 || category >= getCategoryCount()) return kManagerOutOfRange;
    if (!inUnitRange(volume)) volume = 1.0f;
    _SoundCategory_& c = categories_[static_cast<std::size_t>(category)];
    if (time > 0) {
        categoryFades_[static_cast<std::size_t>(category)] =
            makeFade(c.volume, volume, static_cast<float>(time), kFadeEndNothing);
        return kManagerOk;
    }
    if (time < 0) {
        c.volume = volume;
        return kManagerOk;
    }
    storeCategoryVolume(category, volume);
    return kManagerOk;
}

void SoundManager::storeCategoryVolume(int category, float volume) {
    categories_[static_cast<std::size_t>(category)].volume = volume;
    if (muted_) return;
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->category == category) applyLevel(v);
    }
}

int SoundManager::setMasterVolume(int master, float volume, int time) {
    if (!running_) return kManagerWrongState;
    if (master < 0 || master >= getMasterCount()) return kManagerOutOfRange;
    if (!inUnitRange(volume)) volume = 1.0f;
    _SoundMaster_& m = masters_[static_cast<std::size_t>(master)];
    if (time > 0) {
        masterFades_[static_cast<std::size_t>(master)] =
            makeFade(m.volume, volume, static_cast<float>(time), kFadeEndNothing);
        return kManagerOk;
    }
    if (time < 0) {
        m.volume = volume;
        return kManagerOk;
    }
    storeMasterVolume(master, volume);
    return kManagerOk;
}

void SoundManager::storeMasterVolume(int master, float volume) {
    masters_[static_cast<std::size_t>(master)].volume = volume;
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->master == master) applyLevel(v);
    }
}

int SoundManager::setLabelTableVolume(int label, float volume) {
    if (!running_) return kManagerWrongState;
    if (label < 0 || label >= getLabelCount()) return kManagerOutOfRange;
    _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    if (!inUnitRange(volume)) volume = l.defaultVolume;
    l.tableVolume = volume;
    if (muted_) return kManagerOk;
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->label != label || !bridge_->isPlaying(v->playerId)) continue;
        v->tableVolume = volume;
        applyLevel(v);
    }
    return kManagerOk;
}

int SoundManager::setCategoryTableVolume(int category, float volume) {
    if (!running_) return kManagerWrongState;
    if (category < 0 || category >= getCategoryCount()) return kManagerOutOfRange;
    _SoundCategory_& c = categories_[static_cast<std::size_t>(category)];
    if (!inUnitRange(volume)) volume = c.defaultVolume;
    c.tableVolume = volume;
    if (muted_) return kManagerOk;
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->category == category) applyLevelWithLabelTable(v);
    }
    return kManagerOk;
}

int SoundManager::setMasterTableVolume(int master, float volume) {
    if (!running_) return kManagerWrongState;
    if (master < 0 || master >= getMasterCount()) return kManagerOutOfRange;
    _SoundMaster_& m = masters_[static_cast<std::size_t>(master)];
    if (!inUnitRange(volume)) volume = m.defaultVolume;
    m.tableVolume = volume;
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->master == master) applyLevelWithLabelTable(v);
    }
    return kManagerOk;
}

float SoundManager::getInstanceVolume(SoundInstanceId id) const {
    if (!running_) return 1.0f;
    const SoundPort* voice = voiceOfId(id);
    return voice ? voice->volume : 0.0f;
}

float SoundManager::getInstanceTableVolume(SoundInstanceId id) const {
    const _SoundLabel_* l = running_ ? getLabelInfo(static_cast<int>(id >> 32)) : nullptr;
    return l ? l->tableVolume : 1.0f;
}

float SoundManager::getInstanceDefaultVolume(SoundInstanceId id) const {
    const _SoundLabel_* l = running_ ? getLabelInfo(static_cast<int>(id >> 32)) : nullptr;
    return l ? l->defaultVolume : 1.0f;
}

float SoundManager::getLabelVolume(int label) {
    if (!running_) return 1.0f;
    for (SoundPort* v = inUseHead_; v; v = v->next) {
        if (v->label == label && bridge_->isPlaying(v->playerId)) return v->volume;
    }
    return 1.0f;
}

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
    voice->panFade = makeFade(bridge_->getPan(voice->playerId), pan, static_cast<float>(time),
                              kFadeEndNothing);
    return kManagerOk;
}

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
                                static_cast<float>(cents), static_cast<float>(time),
                                kFadeEndNothing);
    return kManagerOk;
}

int SoundManager::setMute(bool mute) {
    if (!running_) return kManagerWrongState;
    if (mute) {
        for (int m = 0; m < getMasterCount(); ++m) setMasterVolume(m, 0.0f, 0);
        muted_ = true;
    } else {
        muted_ = false;
        for (int m = 0; m < getMasterCount(); ++m) setMasterVolume(m, 1.0f, 500);
    }
    return kManagerOk;
}

}  // namespace dnsound_private
