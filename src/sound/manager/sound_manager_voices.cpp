// Taking a voice for a play: the free and in-use lists and the label, group
// and category limits.

#include <cstring>

#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_bridge.h"

namespace dnsound_private {

namespace {

// Tells whether a voice takes up a place in the limits. Paused and pausing ones do, as they can
// come back; stopping ones do not.
bool isSounding(int state) {
    return state == kVoicePausing || state == kVoicePaused || state == kVoicePlaying;
}

_SoundParams_ defaultParams() {
    _SoundParams_ p;
    dnsound::initSoundParamsDefaults(&p);
    return p;
}

}  // namespace

// All has no index of its own and gives 0, so a loop over its count does nothing.
int SoundManager::groupCount(VoiceGroup group) const {
    switch (group) {
    case VoiceGroup::Label: return getLabelCount();
    case VoiceGroup::Category: return getCategoryCount();
    case VoiceGroup::Master: return getMasterCount();
    case VoiceGroup::All: break;
    }
    return 0;
}

// Callers test the result as a condition and return it when it is not zero, so kManagerOk has to
// stay zero.
int SoundManager::checkGroup(VoiceGroup group, int index) const {
    if (!running_) return kManagerWrongState;
    if (group != VoiceGroup::All && (index < 0 || index >= groupCount(group))) {
        return kManagerOutOfRange;
    }
    return kManagerOk;
}

bool SoundManager::isVoiceOf(const SoundPort* voice, VoiceGroup group, int index) {
    switch (group) {
    case VoiceGroup::Label: return voice->label == index;
    case VoiceGroup::Category: return voice->category == index;
    case VoiceGroup::Master: return voice->master == index;
    case VoiceGroup::All: break;
    }
    return true;
}

// The slot number sits in bits 16 to 31: id 0x0000000500030007 gives slot 3. A number past the end
// of the table gives null, which callers must check.
SoundPort* SoundManager::voiceOfId(SoundInstanceId id) const {
    auto index = static_cast<std::size_t>((id >> 16) & 0xFFFFu);
    if (index >= voices_.size()) return nullptr;
    return const_cast<SoundPort*>(&voices_[index]);
}

int SoundManager::labelOfId(SoundInstanceId id, const SoundPort* voice) const {
    // The id's label, unless it names none of ours; then the voice's own.
    int label = static_cast<int>(id >> 32);
    if (label >= 0 && label < getLabelCount()) return label;
    return voice ? voice->label : -1;
}

// Packs label, slot and serial into one id: label 5, slot 3 and serial 7 give 0x0000000500030007.
// The label must be valid, as it indexes the table unchecked. Category and master are copied to
// the voice so that group searches and the volume chain can use them directly.
void SoundManager::createInstanceId(int label, SoundPort* voice) {
    // Zero is skipped because an id of 0 means no instance, and label 0 in slot 0 would otherwise
    // produce it.
    if (++serial_ == 0) serial_ = 1;
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    voice->label = label;
    voice->category = l.categoryIndex;
    voice->master = categories_[static_cast<std::size_t>(l.categoryIndex)].masterIndex;
    voice->instanceId = (static_cast<SoundInstanceId>(static_cast<unsigned>(label)) << 32) |
                        (static_cast<SoundInstanceId>(voice->index) << 16) | serial_;
}

// New voices go to the tail, so a walk from the head meets the oldest first.
void SoundManager::appendInUse(SoundPort* voice) {
    voice->inUse = true;
    voice->next = nullptr;
    voice->prev = inUseTail_;
    if (inUseTail_)
        inUseTail_->next = voice;
    else
        inUseHead_ = voice;
    inUseTail_ = voice;
}

// The voice must be in the in-use list. One with both links null that is not in it would be taken
// for the sole member, and head and tail would be cleared.
void SoundManager::unlinkInUse(SoundPort* voice) {
    if (voice->prev)
        voice->prev->next = voice->next;
    else
        inUseHead_ = voice->next;
    if (voice->next)
        voice->next->prev = voice->prev;
    else
        inUseTail_ = voice->prev;
    voice->next = voice->prev = nullptr;
    voice->inUse = false;
}

void SoundManager::moveToInUseEnd(SoundPort* voice) {
    unlinkInUse(voice);
    appendInUse(voice);
}

// Returns a voice to the free list and hands back its successor, so a caller can go on walking.
// The owed duck release comes first, while the voice still carries the leaving label.
SoundPort* SoundManager::orderPortAndGetNextPort(SoundPort* voice) {
    releaseDuckOfLeavingInstance(voice);
    // Read before unlinking, which clears the links.
    SoundPort* next = voice->next;
    unlinkInUse(voice);
    voice->next = freeHead_;
    freeHead_ = voice;
    return next;
}

// Remembers where the sound was for labels that keep their position. The position comes from the
// player, so cutVoice calls this before stopping it.
void SoundManager::savePosition(SoundPort* voice) {
    if (voice->label < 0) return;
    _SoundLabel_& l = labels_[static_cast<std::size_t>(voice->label)];
    if (l.keepPosition) l.savedPosition = static_cast<int>(bridge_->getCurrentPosition(voice->playerId));
}

// Ends a voice at once and puts it on the free list, where portControll can take it in the same
// call. The fades are switched off so that they do not carry over to the slot's next sound.
void SoundManager::cutVoice(SoundPort* voice) {
    savePosition(voice);
    bridge_->stop(voice->playerId);
    voice->state = kVoiceStopped;
    voice->volumeFade.active = voice->panFade.active = voice->pitchFade.active = false;
    if (voice->inUse) orderPortAndGetNextPort(voice);
}

// With another voice free, the old sound can go through the ordinary stop and keep its voice
// meanwhile. With none free it must be cut, since the new play needs that very voice.
void SoundManager::stopWithFadeOrCut(SoundPort* voice) {
    if (hasFreeVoice()) {
        stop(voice->instanceId, defaultParams());
    } else {
        cutVoice(voice);
    }
}

void SoundManager::controllStopInstance() {
    SoundPort* voice = inUseHead_;
    while (voice) {
        int status = getInstanceStatus(voice->instanceId);
        // The range relies on the order of InstanceStatus: paused, playing, stopping and pausing
        // stay, while none and stopped go back to the free list.
        if (status >= kInstancePaused && status <= kInstancePausing) {
            voice = voice->next;
        } else {
            voice = orderPortAndGetNextPort(voice);
        }
    }
}

// Returns false when the play must be refused. With maxPlaybacks 2 and two instances sounding,
// mode 1 refuses, and other modes stop the oldest and let the new one in. The stop waits until the
// walk is over because it may unlink the voice.
bool SoundManager::controllLabelMaxPlaybacks(int label) {
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    int count = 0;
    SoundPort* oldest = nullptr;
    forEachVoiceOf(VoiceGroup::Label, label, [&](SoundPort* v) {
        if (!isSounding(v->state)) return;
        // One already stopping frees no place: the oldest that still counts gives way.
        if (!oldest) oldest = v;
        ++count;
    });
    if (count < l.maxPlaybacks) return true;
    if (l.maxPlaybacksMode == 1) return false;
    if (oldest) stopWithFadeOrCut(oldest);
    return true;
}

// Stops a sounding member of the label's group, matched by the text of the name. True means one
// gave way, and portControll then skips the category limit. A label with no group name is not
// restricted here.
bool SoundManager::controllSingleGroup(int label) {
    const char* group = labels_[static_cast<std::size_t>(label)].groupName;
    if (!group) return false;
    SoundPort* member = firstVoiceOf(VoiceGroup::All, 0, [&](const SoundPort* v) {
        if (!isSounding(v->state) || v->label < 0) return false;
        const char* other = labels_[static_cast<std::size_t>(v->label)].groupName;
        return other && std::strcmp(other, group) == 0;
    });
    if (!member) return false;
    stopWithFadeOrCut(member);
    return true;
}

// Decides in two stages: below the limit the question is whether a voice can be found, at the
// limit which sound of the category gives way.
SoundManager::CategoryDecision SoundManager::controllCategoryMaxPlaybacks(int label, bool& reserve,
                                                                          SoundPort*& voice) {
    const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
    const _SoundCategory_& c = categories_[static_cast<std::size_t>(l.categoryIndex)];
    int count = 0;
    forEachVoiceOf(VoiceGroup::Category, l.categoryIndex, [&](const SoundPort* v) {
        if (isSounding(v->state)) ++count;
    });
    if (count < c.maxPlaybacks) {
        if (hasFreeVoice()) return CategoryDecision::Proceed;
        // No voice free: take one from a category that does not outrank this one.
        SoundPort* taken = firstVoiceOf(VoiceGroup::All, 0, [&](const SoundPort* v) {
            // A larger number ranks lower, and equals give way: for a category of priority 3, a
            // voice of priority 3 or 5 can be taken and one of priority 1 cannot. A voice that is
            // already stopping qualifies too.
            return v->category >= 0 &&
                   categories_[static_cast<std::size_t>(v->category)].priority >= c.priority;
        });
        if (!taken) return CategoryDecision::Refuse;
        cutVoice(taken);
        return CategoryDecision::Proceed;
    }
    // The category is full: an instance of it that does not outrank the new label gives way.
    SoundPort* yielding = firstVoiceOf(VoiceGroup::Category, l.categoryIndex, [&](const SoundPort* v) {
        return isSounding(v->state) && v->label >= 0 &&
               labels_[static_cast<std::size_t>(v->label)].priority >= l.priority;
    });
    if (!yielding) return CategoryDecision::Refuse;
    if (l.reserveOnLimit != 0) {
        // The new label will wait in the voice of the sound it replaces, so no second voice is
        // taken. Moving it to the tail makes it count as the newest.
        moveToInUseEnd(yielding);
        reserve = true;
        voice = yielding;
        return CategoryDecision::UseVoice;
    }
    stopWithFadeOrCut(yielding);
    return CategoryDecision::Proceed;
}

// Finds the voice for a new play, or null when a limit refuses it. Ended sounds are swept out
// first, so they neither count against the limits nor keep a voice. When reserve comes back true,
// the voice still belongs to an older sound.
SoundPort* SoundManager::portControll(int label, bool& reserve) {
    reserve = false;
    controllStopInstance();
    if (!controllLabelMaxPlaybacks(label)) return nullptr;
    if (!controllSingleGroup(label)) {
        SoundPort* voice = nullptr;
        switch (controllCategoryMaxPlaybacks(label, reserve, voice)) {
        case CategoryDecision::Refuse: return nullptr;
        case CategoryDecision::UseVoice: return voice;
        case CategoryDecision::Proceed: break;
        }
    }
    SoundPort* voice = freeHead_;
    if (!voice) return nullptr;
    // The free list moves on before appendInUse, which overwrites the voice's next link.
    freeHead_ = voice->next;
    appendInUse(voice);
    return voice;
}

}  // namespace dnsound_private
