/*
 * Plays one sound through an OpenSL ES buffer queue. A memory sound is queued as one buffer and
 * the queue callback repeats its loop part; a stream has a thread that decodes blocks into a ring
 * and queues them while the callback only counts those played. Control calls, the callback and the
 * stream thread share the ring, its counters and the play state under mutex_. create must succeed
 * before the controls work, and release joins the thread and destroys the object before the reader
 * is let go.
 */
#include "sound/platform/audio_player.h"

#include <algorithm>
#include <cmath>

#include "sound/platform/audio_file_reader.h"
#include "sound/platform/audio_thread.h"
#include "sound/platform/audio_types.h"

namespace dnsound_sdlib {

namespace {

// OpenSL ES takes sample rates in millihertz: 44100 becomes 44100000. A rate that is not listed
// gives 0, and create then fails without asking the engine for a player.
SLuint32 milliHertzOf(long rate) {
    switch (rate) {
    case 11025:
    case 12000:
    case 16000:
    case 22050:
    case 24000:
    case 32000:
    case 44100: return static_cast<SLuint32>(rate) * 1000u;
    default: return 0;
    }
}

// Volume steps in the units the level formula takes: 5·log10(step/127),
// rounded to three decimals; step 0 is the floor.
struct VolumeTable {
    double value[128];
    VolumeTable() {
        value[0] = -120.0;
        for (int s = 1; s < 128; ++s) {
            // Step 64 gives 5 * log10(64 / 127) = -1.488, and step 127 gives 0.
            value[s] = std::round(5.0 * std::log10(s / 127.0) * 1000.0) / 1000.0;
        }
    }
};

}  // namespace

SLmillibel AudioPlayer::levelOfStep(int step) {
    static const VolumeTable table;
    step = std::clamp(step, 0, 127);
    // Scales the table's range of -120 to 0 onto the 16-bit millibel range. Step 127 gives 0, step
    // 64 gives 0.0124 * -32768, cut to -406, and step 0 gives -32768, the lowest level the type
    // holds.
    return static_cast<SLmillibel>(table.value[step] / -120.0 * -32768.0);
}

SLpermille AudioPlayer::rateOfPitch(int cents) {
    // One semitone is a factor of about 1.059463, and the result is in thousandths, rounded down:
    // 100 cents give 1059 and -100 give 943. Zero skips powf and gives exactly 1000.
    float rate = cents == 0 ? 1.0f : powf(1.0594630f, static_cast<float>(cents) / 100.0f);
    return static_cast<SLpermille>(rate * 1000.0f);
}

int AudioPlayer::create(SLEngineItf engine, SLObjectItf outputMix, AudioFileReader* reader,
                        long long startFrame) {
    reader_ = reader;
    status_.store(kPlayerCreated);
    streamRunning_.store(false);
    volumeStep_ = 127;
    loadType_ = reader ? reader->loadType() : -1;
    if (loadType_ < 0 || loadType_ > 2) return kAudioOutOfRange;
    // A memory sound has one buffer in the queue at a time; a stream may have every block of its
    // ring queued.
    bufferCount_ = loadType_ == 0 ? kStreamBuffers : 1;

    SLuint32 milliHertz = milliHertzOf(reader->sampleRate());
    const int channels = reader->channels();
    SLDataLocator_AndroidSimpleBufferQueue locator{SL_DATALOCATOR_ANDROIDSIMPLEBUFFERQUEUE,
                                                   static_cast<SLuint32>(bufferCount_)};
    SLDataFormat_PCM format{
        SL_DATAFORMAT_PCM,
        static_cast<SLuint32>(channels),
        milliHertz,
        SL_PCMSAMPLEFORMAT_FIXED_16,
        SL_PCMSAMPLEFORMAT_FIXED_16,
        channels == 1 ? SL_SPEAKER_FRONT_CENTER : (SL_SPEAKER_FRONT_LEFT | SL_SPEAKER_FRONT_RIGHT),
        SL_BYTEORDER_LITTLEENDIAN};
    SLDataSource source{&locator, &format};
    SLDataLocator_OutputMix mixLocator{SL_DATALOCATOR_OUTPUTMIX, outputMix};
    SLDataSink sink{&mixLocator, nullptr};
    const SLInterfaceID ids[3] = {SL_IID_BUFFERQUEUE, SL_IID_VOLUME, SL_IID_PLAYBACKRATE};
    const SLboolean required[3] = {SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE};

    SLresult r = milliHertz == 0
                     ? SL_RESULT_CONTENT_UNSUPPORTED
                     : (*engine)->CreateAudioPlayer(engine, &object_, &source, &sink, 3, ids, required);
    // Each step runs only if the one before it succeeded, since the interfaces can be fetched only
    // from a realized object.
    if (r == SL_RESULT_SUCCESS) r = (*object_)->Realize(object_, SL_BOOLEAN_FALSE);
    if (r == SL_RESULT_SUCCESS) r = (*object_)->GetInterface(object_, SL_IID_PLAY, &play_);
    if (r == SL_RESULT_SUCCESS) r = (*object_)->GetInterface(object_, SL_IID_VOLUME, &volume_);
    if (r == SL_RESULT_SUCCESS) {
        (*object_)->GetInterface(object_, SL_IID_PLAYBACKRATE, &rate_);  // optional
        r = (*object_)->GetInterface(object_, SL_IID_BUFFERQUEUE, &queue_);
    }
    if (r == SL_RESULT_SUCCESS) {
        r = (*queue_)->RegisterCallback(queue_, &AudioPlayer::BufferQueueCallback, this);
    }
    if (r != SL_RESULT_SUCCESS) {
        if (object_) (*object_)->Destroy(object_);
        // The control calls test object_, so with null here they return kAudioWrongState and do
        // not use interfaces of the destroyed object.
        object_ = nullptr;
        status_.store(kPlayerFailed);
        return kAudioSlFailed;
    }

    // The sound is queued now and starts with play. It is queued from its first byte to the loop
    // or sound end; startFrame is used for streams alone.
    if (loadType_ != 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!reader->pcm() || reader->endOffset() <= 0 ||
            enqueueBuffer(reader->pcm(), static_cast<SLuint32>(reader->endOffset())) != kAudioOk) {
            status_.store(kPlayerFailed);
            return kAudioSlFailed;
        }
        return kAudioOk;
    }

    blocks_ = new char[static_cast<std::size_t>(kStreamBuffers) * kStreamBlockBytes]();
    // A block size of -1 means nothing to queue, 0 a block that was filled at the end of the sound
    // and got no bytes, and more than 0 the bytes ready to queue.
    std::fill(std::begin(blockSizes_), std::end(blockSizes_), -1);
    lastBlock_ = -1;
    writeIndex_ = readIndex_ = queued_ = 0;
    endReached_ = false;
    freeCount_ = kStreamBuffers;
    // The seek below needs the decoder that this opens.
    if (reader->prepare() != kAudioOk) {
        status_.store(kPlayerFailed);
        return kAudioOpenFailed;
    }
    reader->setPosition(startFrame);  // a position beyond the sound starts at the beginning
    // Set before the thread starts, because the thread reads both flags.
    started_ = primed_ = false;
    startStreamThread();
    return kAudioOk;
}

void AudioPlayer::release() {
    // The stream thread uses the queue, the reader and the blocks, so it has to end before any of
    // them goes.
    joinStreamThread();
    // Destroy waits for a running buffer callback, which takes mutex_: not held here.
    if (object_) (*object_)->Destroy(object_);
    object_ = nullptr;
    play_ = nullptr;
    queue_ = nullptr;
    volume_ = nullptr;
    rate_ = nullptr;
    if (reader_) reader_->clear();
    reader_ = nullptr;
    // Freed after the object is destroyed, because the queue plays straight from these blocks and
    // keeps no copy.
    delete[] blocks_;
    blocks_ = nullptr;
}

void AudioPlayer::startStreamThread() {
    streamRunning_.store(true);
    streamThread_ = std::thread(&AudioPlayer::StreamUpdate, this);
}

// Must not be called with mutex_ held: the thread takes it on its way out, and the join would
// never return. It does nothing when no thread was started.
void AudioPlayer::joinStreamThread() {
    streamRunning_.store(false);
    if (streamThread_.joinable()) streamThread_.join();
}

int AudioPlayer::play() {
    if (!object_) return kAudioWrongState;
    std::lock_guard<std::mutex> lock(mutex_);
    if (loadType_ == 0) {
        // play and priming may come in either order; both call startPrimedStream, and whichever is
        // second starts the sound.
        started_ = true;  // not yet primed: the stream thread starts it when it is
        startPrimedStream();
        return kAudioOk;
    }
    if ((*play_)->SetPlayState(play_, SL_PLAYSTATE_PLAYING) != SL_RESULT_SUCCESS) {
        return kAudioSlFailed;
    }
    status_.store(kPlayerPlaying);
    return kAudioOk;
}

int AudioPlayer::halt(int status, SLuint32 playState) {
    if (!object_) return kAudioWrongState;
    std::lock_guard<std::mutex> lock(mutex_);
    status_.store(status);
    // Ends the stream thread for a pause as well as a stop, but does not wait for it. The thread
    // checks the flag again under mutex_, so it leaves the reader alone once this call has
    // returned.
    streamRunning_.store(false);
    if ((*play_)->SetPlayState(play_, playState) != SL_RESULT_SUCCESS) return kAudioSlFailed;
    return kAudioOk;
}

int AudioPlayer::stop() { return halt(kPlayerStopped, SL_PLAYSTATE_STOPPED); }

int AudioPlayer::onPause() { return halt(kPlayerPaused, SL_PLAYSTATE_PAUSED); }

int AudioPlayer::offPause() {
    if (!object_) return kAudioWrongState;
    // The paused thread may still be in its sleep. It is joined before the lock is taken, and
    // before streamThread_ is given a new thread.
    if (loadType_ == 0) joinStreamThread();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_.store(kPlayerPlaying);
        if ((*play_)->SetPlayState(play_, SL_PLAYSTATE_PLAYING) != SL_RESULT_SUCCESS) {
            return kAudioSlFailed;
        }
    }
    // Started after the status is set to playing, so updateStream skips priming and carries on
    // with the ring as the pause left it.
    if (loadType_ == 0) startStreamThread();
    return kAudioOk;
}

int AudioPlayer::setVolume(int step) {
    if (!object_) return kAudioWrongState;
    if (step < 0 || step > 127) return kAudioOutOfRange;
    std::lock_guard<std::mutex> lock(mutex_);
    volumeStep_ = step;
    if ((*volume_)->SetVolumeLevel(volume_, levelOfStep(step)) != SL_RESULT_SUCCESS) {
        return kAudioSlFailed;
    }
    return kAudioOk;
}

int AudioPlayer::setPan(float pan) {
    if (!object_) return kAudioWrongState;
    if (!(pan >= -1.0f && pan <= 1.0f)) return kAudioOutOfRange;
    std::lock_guard<std::mutex> lock(mutex_);
    if ((*volume_)->EnableStereoPosition(volume_, SL_BOOLEAN_TRUE) != SL_RESULT_SUCCESS ||
        (*volume_)->SetStereoPosition(volume_, static_cast<SLpermille>(pan * 1000.0f)) != SL_RESULT_SUCCESS) {
        return kAudioSlFailed;
    }
    return kAudioOk;
}

int AudioPlayer::setPitch(int cents) {
    if (!object_) return kAudioWrongState;
    if (cents < -1200 || cents > 1200) return kAudioOutOfRange;
    // create goes on without the playback rate interface, so a player may have no pitch control.
    if (!rate_) return kAudioSlFailed;
    std::lock_guard<std::mutex> lock(mutex_);
    if ((*rate_)->SetRate(rate_, rateOfPitch(cents)) != SL_RESULT_SUCCESS) return kAudioSlFailed;
    return kAudioOk;
}

int AudioPlayer::getStatus() {
    int status = status_.load();
    if (loadType_ == 1 || loadType_ == 2) return status;
    // A stream that is still priming, or has not been started, counts as playing, so callers do
    // not take it for finished.
    if (loadType_ == 0) return status == kPlayerCreated ? kPlayerPlaying : status;
    return kPlayerFailed;
}

long long AudioPlayer::getCurrentPosition() {
    // The reader's position moves when a block is decoded, so it runs ahead of what is heard by
    // the blocks still waiting. Memory sounds do not move it and report 0.
    if (loadType_ != 0 || !reader_) return 0;
    return reader_->getCurrentPosition();
}

void AudioPlayer::BufferQueueCallback(SLAndroidSimpleBufferQueueItf, void* context) {
    static_cast<AudioPlayer*>(context)->onBufferPlayed();
}

// Runs on an OpenSL ES thread whenever a buffer has been played.
void AudioPlayer::onBufferPlayed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (loadType_ == 0) {
        // Only counts: decoding here would hold up the audio thread, so the refill is left to
        // updateStream. After the end is reached no block is needed, and freeCount_ stays as it
        // is.
        queued_ = std::max(0, queued_ - 1);
        if (!endReached_) freeCount_ = std::min(kStreamBuffers, freeCount_ + 1);
        return;
    }
    int status = status_.load();
    // Paused is let through because a buffer can run out just as the pause arrives; without a new
    // buffer the loop would be silent after offPause.
    if (status != kPlayerPlaying && status != kPlayerPaused) return;  // stopped: reader released
    if (reader_->loops()) {
        // The first buffer ran from the start of the sound; repeats cover the loop alone. In
        // stereo, a loop from frame 1000 to 5000 queues 16000 bytes from offset 4000.
        enqueueBuffer(reader_->pcm() + reader_->loopStartOffset(),
                      static_cast<SLuint32>(reader_->endOffset() - reader_->loopStartOffset()));
    } else {
        (*play_)->SetPlayState(play_, SL_PLAYSTATE_STOPPED);
        status_.store(kPlayerStopped);
    }
}

int AudioPlayer::enqueueBuffer(const void* data, SLuint32 size) {
    return (*queue_)->Enqueue(queue_, data, size) == SL_RESULT_SUCCESS ? kAudioOk : kAudioSlFailed;
}

// Decodes the next block into the ring. The caller holds mutex_ and makes sure a block is free, or
// one still being played would be overwritten.
void AudioPlayer::writeStreamBuffer() {
    if (lastBlock_ >= 0) return;
    char* block = blocks_ + static_cast<std::size_t>(writeIndex_) * kStreamBlockBytes;
    int n = reader_->fillBuffer(block, kStreamBlockBytes);
    blockSizes_[writeIndex_] = n;
    // A short block means the sound is over. Two and a half blocks of sound make the third write
    // half full; exactly two blocks make it return 0. Either way that block is the last.
    if (n < kStreamBlockBytes) lastBlock_ = writeIndex_;
    writeIndex_ = (writeIndex_ + 1) % kStreamBuffers;
    --freeCount_;
}

int AudioPlayer::enqueueStreamBuffer() {
    int size = blockSizes_[readIndex_];
    // The next block has not been decoded yet, which is no error: a later round queues it.
    if (size < 0) return kAudioOk;
    if (size == 0) {
        // An empty last block is not queued; the end counts as reached once the blocks before it
        // have been handed over.
        if (readIndex_ == lastBlock_) endReached_ = true;
        return kAudioOk;
    }
    char* block = blocks_ + static_cast<std::size_t>(readIndex_) * kStreamBlockBytes;
    if (enqueueBuffer(block, static_cast<SLuint32>(size)) != kAudioOk) {
        status_.store(kPlayerFailed);
        return kAudioSlFailed;
    }
    // Marks the block as handed over, so it is not queued twice when the read index comes round
    // again.
    blockSizes_[readIndex_] = -1;
    if (readIndex_ == lastBlock_) endReached_ = true;
    ++queued_;
    readIndex_ = (readIndex_ + 1) % kStreamBuffers;
    return kAudioOk;
}

void AudioPlayer::StreamUpdate(AudioPlayer* player) { player->updateStream(); }

void AudioPlayer::startPrimedStream() {
    // The caller holds mutex_. The status test makes repeated calls harmless and keeps a stream
    // that was stopped or paused from being started here.
    if (!primed_ || !started_ || status_.load() != kPlayerCreated) return;
    (*play_)->SetPlayState(play_, SL_PLAYSTATE_PLAYING);
    status_.store(kPlayerPlaying);
}

void AudioPlayer::updateStream() {
    // Fills the queue ahead of the start so that playback does not run dry at once. freeCount_ is
    // not tested here, so kPrimeBlocks must not exceed kStreamBuffers. The lock is taken anew for
    // each block, which lets control calls in between.
    for (int i = 0; i < kPrimeBlocks; ++i) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!streamRunning_.load() || status_.load() != kPlayerCreated) break;
        writeStreamBuffer();
        if (enqueueStreamBuffer() != kAudioOk) {
            streamRunning_.store(false);
            return;
        }
        // A sound shorter than the priming blocks is complete already.
        if (lastBlock_ >= 0) break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        primed_ = true;
        startPrimedStream();
    }
    while (streamRunning_.load()) {
        // Sleeps without the lock, so the callback and the control calls are not held up.
        AudioThreadSleep(kStreamPeriodMs);
        std::lock_guard<std::mutex> lock(mutex_);
        // halt may have cleared the flag during the sleep, and AudioManager::stop releases the
        // reader's share right after it.
        if (!streamRunning_.load()) break;
        startPrimedStream();
        if (!endReached_) {
            // One round decodes at most one block and queues at most one, so a block has to last
            // longer than the period for the queue to stay filled.
            if (freeCount_ > 0) writeStreamBuffer();
            if (queued_ < kStreamBuffers && enqueueStreamBuffer() != kAudioOk) {
                streamRunning_.store(false);
                break;
            }
        } else if (queued_ == 0) {
            (*play_)->SetPlayState(play_, SL_PLAYSTATE_STOPPED);
            // The last block was queued earlier and has now been played. The thread cannot join
            // itself, so it marks the player stopped and leaves; orderPlayer sees the status and
            // releases the slot.
            status_.store(kPlayerStopped);
            streamRunning_.store(false);
            break;
        }
    }
}

}  // namespace dnsound_sdlib
