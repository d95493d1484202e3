// Loading and unloading label audio, and the decoded-memory counters.

#include <climits>
#include <string>

#include "sound/manager/sound_manager.h"
#include "sound/platform/audio_bridge.h"
#include "sound/platform/audio_file_reader.h"

namespace dnsound_private {

int SoundManager::loadLabel(int label, dnsound_sdlib::AudioFinishedFunc finish, bool& alreadyLoaded) {
    alreadyLoaded = false;
    const _SoundLabel_* l = getLabelInfo(label);
    if (!l || !bridge_) return kManagerOutOfRange;
    const int slot = l->audioId;
    if (bridge_->findAudioTag(slot)) {
        alreadyLoaded = true;
        return kManagerOk;
    }
    const int loading = bridge_->getAudioLoadingStatus(slot);
    if (loading == dnsound_sdlib::kLoadingRequested || loading == dnsound_sdlib::kLoadingDecoding) {
        if (label != slot) bridge_->addReferenceAudio(slot);
        alreadyLoaded = true;
        return kManagerOk;
    }
    const int tableIndex = getTableIdIndex(label);
    if (tableIndex < 0) return kManagerOutOfRange;
    const TableSlot& table = tableSlots_[static_cast<std::size_t>(tableIndex)];
    std::string path = table.hasDirectory ? table.directory + l->fileName : l->fileName;
    char* converted = table.callbacks.convertPath ? table.callbacks.convertPath(path.c_str()) : nullptr;
    dnsound_sdlib::_AudioFileCallbacks_ files{table.callbacks.fileOpen, table.callbacks.fileRead,
                                              table.callbacks.fileSeek, table.callbacks.fileClose,
                                              table.callbacks.fileTell};
    int result = bridge_->setAudio(converted ? converted : path.c_str(), &files, l->loopStart, l->loopEnd,
                                   l->loadType, slot, finish);
    if (result == 0 && (l->sharedAudio || label != slot)) bridge_->addReferenceAudio(slot);
    if (converted && table.callbacks.releasePath) table.callbacks.releasePath(converted);
    return result;
}

void SoundManager::loadLabelFinishCallback(int label, int result) {
    const _SoundLabel_* l = getLabelInfo(label);
    if (!l || !bridge_) return;
    const int tableIndex = getTableIdIndex(label);
    if (tableIndex >= 0) {
        const auto& callbacks = tableSlots_[static_cast<std::size_t>(tableIndex)].callbacks;
        // Called before sizeMutex_ is taken: the mutex is not recursive, so a callback that asks
        // for a memory size would deadlock if it were held here.
        if (callbacks.loadFinished) callbacks.loadFinished(label, result);
    }
    const long long size = bridge_->getDataSize(l->audioId);
    std::lock_guard<std::mutex> lock(sizeMutex_);
    if (l->loadType == 2) cacheMemSize_ += size;
    if (l->loadType == 1) normalMemSize_ += size;
}

bool SoundManager::isLoadedLabel(int label) {
    const _SoundLabel_* l = getLabelInfo(label);
    // An unknown label answers true, so true alone does not prove that the label exists.
    if (!l) return true;
    return bridge_ && bridge_->findAudioTag(l->audioId);
}

int SoundManager::unloadLabel(int label) {
    const _SoundLabel_* l = getLabelInfo(label);
    if (!l || !bridge_) return kManagerOutOfRange;
    _SoundParams_ now;
    dnsound::initSoundParamsDefaults(&now);
    // useVolume with a zero fade-out overrides the label's own fadeOutTime, which stop() would
    // otherwise apply.
    now.useVolume = true;
    now.fadeOutTime = 0;
    forEachVoiceOf(VoiceGroup::Label, label, [&](SoundPort* v) { stop(v->instanceId, now); });
    // The size is read while the audio still exists; after removeAudio there may be nothing left
    // to measure.
    const long long size = bridge_->getDataSize(l->audioId);
    int result = bridge_->removeAudio(l->audioId);
    // A refused removal leaves the counters as they were, since the memory is still in use.
    if (result != 0) return result;
    std::lock_guard<std::mutex> lock(sizeMutex_);
    if (l->loadType == 2) cacheMemSize_ -= size;
    if (l->loadType == 1) normalMemSize_ -= size;
    return kManagerOk;
}

int SoundManager::unloadAll() {
    _SoundParams_ now;
    dnsound::initSoundParamsDefaults(&now);
    now.useVolume = true;
    now.fadeOutTime = 0;
    const bool wasRunning = running_;
    running_ = true;  // stopAll needs it; an end while suspended still stops everything
    stopAll(now);
    running_ = wasRunning;
    {
        std::lock_guard<std::mutex> lock(sizeMutex_);
        cacheMemSize_ = normalMemSize_ = 0;
    }
    for (int label = 0; label < getLabelCount(); ++label) {
        // Sizes were zeroed above; removing keeps them there.
        const _SoundLabel_& l = labels_[static_cast<std::size_t>(label)];
        // Labels that share an audioId ask for the same slot again; results are ignored so that
        // one refusal does not end the loop.
        if (bridge_) bridge_->removeAudio(l.audioId);
    }
    return kManagerOk;
}

int SoundManager::getCacheMemSize() {
    std::lock_guard<std::mutex> lock(sizeMutex_);
    // The counter is 64 bits wide and the result is not: 3221225472 bytes are reported as
    // 2147483647 rather than wrapping to a negative number.
    return static_cast<int>(cacheMemSize_ > INT_MAX ? INT_MAX : cacheMemSize_);
}

int SoundManager::getNormalMemSize() {
    std::lock_guard<std::mutex> lock(sizeMutex_);
    return static_cast<int>(normalMemSize_ > INT_MAX ? INT_MAX : normalMemSize_);
}

}  // namespace dnsound_private
