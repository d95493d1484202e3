/*
 * Decodes Ogg Vorbis sounds through Tremor and serves them as 16-bit PCM. A slot's reader is
 * filled by setFile, whose detached thread works out the format and loop bounds and, for load
 * types 1 and 2, decodes the whole sound into pcm_. A player's reader takes those results over
 * with copyFile; for a stream (load type 0) prepare must then open a decoder of its own before
 * setPosition and fillBuffer can work. busy_ and loadingState_ carry the hand-over between
 * threads. Offsets and position_ count bytes, while loop points and seek targets count frames.
 */
#include "sound/platform/audio_file_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include "sound/platform/decode_tracker.h"

namespace dnsound_sdlib {

namespace {

void* defaultFileOpen(const char* path, const char* mode) { return std::fopen(path, mode); }
std::size_t defaultFileRead(void* buffer, std::size_t size, std::size_t count, void* handle) {
    return std::fread(buffer, size, count, static_cast<std::FILE*>(handle));
}
int defaultFileSeek(void* handle, std::int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(handle), static_cast<long>(offset), whence);
}
int defaultFileClose(void* handle) { return std::fclose(static_cast<std::FILE*>(handle)); }
long defaultFileTell(void* handle) { return std::ftell(static_cast<std::FILE*>(handle)); }

// Largest sound decoded whole into memory (bytes); larger ones are streamed material.
constexpr std::int64_t kMaxMemoryPcm = 256LL * 1024 * 1024;

}  // namespace

AudioFileReader::~AudioFileReader() {
    closeDecoder();
    // A reader with a source_ only borrows pcm_; freeing it here would take the samples away from
    // the slot and its other players.
    if (!source_) delete[] pcm_;
}

void AudioFileReader::setCallbacks(const _AudioFileCallbacks_* callbacks) {
    // Each callback falls back on its own. The defaults cast the handle to FILE*, so a custom open
    // combined with a default read, seek, close or tell has to return a FILE*.
    open_ = callbacks && callbacks->fileOpen ? callbacks->fileOpen : defaultFileOpen;
    read_ = callbacks && callbacks->fileRead ? callbacks->fileRead : defaultFileRead;
    seek_ = callbacks && callbacks->fileSeek ? callbacks->fileSeek : defaultFileSeek;
    close_ = callbacks && callbacks->fileClose ? callbacks->fileClose : defaultFileClose;
    tell_ = callbacks && callbacks->fileTell ? callbacks->fileTell : defaultFileTell;
}

int AudioFileReader::setFile(const char* path, int index, int loopStart, int loopEnd, int loadType,
                             AudioFinishedFunc finished, DecodeTracker* tracker) {
    // Once a call is accepted, busy_ stays set until the decode succeeds or removeFile resets it.
    // A second call in that time would rewrite fields the decoding thread is using.
    if (busy_.load(std::memory_order_acquire)) return kAudioWrongState;
    audioIndex_ = index;
    loopStart_ = loopStart;
    loopEnd_ = loopEnd;
    loadType_ = loadType;
    finished_ = finished;
    loadingState_.store(kLoadingRequested, std::memory_order_release);
    source_ = nullptr;
    // No player may still share this PCM. AudioManager::setAudio sees to that by refusing a slot
    // whose state is not kLoadingNone.
    if (pcm_) delete[] pcm_;
    pcm_ = nullptr;
    pcmSize_ = 0;
    totalFrames_ = 0;
    position_.store(0);
    useCount_ = 0;
    busy_.store(true, std::memory_order_release);
    if (!path) {
        busy_.store(false, std::memory_order_release);
        loadingState_.store(kLoadingNone, std::memory_order_release);
        return kAudioOutOfRange;
    }
    path_ = path;
    // Counted before the thread exists, so a wait on the tracker cannot miss a decode that is
    // about to start. If the thread cannot be made, the catch below takes the count back.
    if (tracker) tracker->begin();
    try {
        std::thread(&AudioFileReader::initFile, this, tracker).detach();
    } catch (...) {
        if (tracker) tracker->end();
        busy_.store(false, std::memory_order_release);
        loadingState_.store(kLoadingNone, std::memory_order_release);
        return kAudioWrongState;
    }
    return kAudioOk;
}

void AudioFileReader::initFile(AudioFileReader* reader, DecodeTracker* tracker) {
    int result = reader->initFileExec();
    // The slot is usable only once it reads as finished; that store comes last.
    AudioFinishedFunc finished = reader->finished_;
    // Read before the store below, like the callback: once the state says finished, another thread
    // may remove and delete this reader, so it is not touched after that.
    int index = reader->audioIndex_;
    reader->loadingState_.store(kLoadingFinished, std::memory_order_release);
    if (finished) finished(index, result);
    // Ended after the callback, so whoever waits on the tracker also waits for the callback to
    // return.
    if (tracker) tracker->end();
}

int AudioFileReader::openDecoder() {
    fileHandle_ = open_(path_.c_str(), "rb");
    if (!fileHandle_) return kAudioOpenFailed;
    ov_callbacks callbacks{read_, seek_, close_, tell_};
    if (ov_open_callbacks(fileHandle_, &decoder_, nullptr, 0, callbacks) < 0) {
        // A failed open leaves the file with us.
        close_(fileHandle_);
        fileHandle_ = nullptr;
        return kAudioNotVorbis;
    }
    decoderOpen_ = true;
    return kAudioOk;
}

void AudioFileReader::closeDecoder() {
    if (decoderOpen_) ov_clear(&decoder_);  // closes the file through the callback
    decoderOpen_ = false;
    fileHandle_ = nullptr;
}

// Runs on the decoding thread. A failure returns with busy_ still set, so copyFile keeps refusing
// the slot although initFile marks it finished.
int AudioFileReader::initFileExec() {
    loadingState_.store(kLoadingDecoding, std::memory_order_release);
    if (int opened = openDecoder(); opened != kAudioOk) return opened;
    vorbis_info* info = ov_info(&decoder_, -1);
    long long total = ov_pcm_total(&decoder_, -1);
    if (!info || total < 0 || info->channels < 1) {
        closeDecoder();
        return kAudioNotVorbis;
    }
    sampleRate_ = info->rate;
    channels_ = info->channels;
    totalFrames_ = total;
    loopFlag_ = true;
    // The loop end also picks the mode: negative loops over the whole sound, 0 plays it once, and
    // a positive frame loops there, cut to the length below. With 1000 frames, a loop end of 1500
    // loops at 1000.
    if (loopEnd_ < 0) loopEnd_ = total;
    if (loopEnd_ == 0) {
        loopEnd_ = total;
        loopFlag_ = false;
    }
    const long long end = std::min(loopEnd_, total);
    // A loop start outside the sound would make the loop empty and the reader
    // spin; such a loop restarts at the beginning instead.
    if (loopStart_ < 0 || loopStart_ >= end) loopStart_ = 0;
    // Two bytes per sample: start frame 1000 of a stereo sound lies at 1000 * 2 * 2 = 4000 bytes.
    loopStartOffset_ = loopStart_ * channels_ * 2;
    endOffset_ = end * channels_ * 2;

    if (loadType_ == 1 || loadType_ == 2) {
        std::int64_t size = total * channels_ * 2;
        if (size > kMaxMemoryPcm) {
            closeDecoder();
            return kAudioNotVorbis;
        }
        // Zero-filled, so if decoding stops early the rest of the sound is silence instead of
        // stray memory.
        pcm_ = new (std::nothrow) char[static_cast<std::size_t>(std::max<std::int64_t>(size, 1))]();
        if (!pcm_) {
            closeDecoder();
            return kAudioNotVorbis;
        }
        pcmSize_ = size;
        std::int64_t done = 0;
        int section = 0;
        while (done < size) {
            // ov_read takes an int length and often returns far less than asked for, so the
            // request is capped at 1 MiB and repeated until the buffer is full.
            int want = static_cast<int>(std::min<std::int64_t>(size - done, 1 << 20));
            long got = ov_read(&decoder_, pcm_ + done, want, &section);
            if (got <= 0) break;
            done += got;
        }
    }
    // Streams get here without any PCM: their slot keeps only the facts, and each player opens the
    // file again in prepare.
    closeDecoder();
    // The release store makes the fields written above visible to a thread that then reads busy_
    // as false.
    busy_.store(false, std::memory_order_release);
    return kAudioOk;
}

bool AudioFileReader::removeFile() {
    // A player's reader gives back its share and forgets pcm_ without freeing it. With source_
    // cleared, a second call, as when releaseSlot follows stop, does not lower the count again.
    if (source_) {
        --source_->useCount_;
        source_ = nullptr;
        pcm_ = nullptr;
        path_.clear();
        return true;
    }
    // Each extra label that relies on this slot keeps it for one more removal.
    if (referenceCount_ > 0) {
        --referenceCount_;
        return false;
    }
    // Player readers still point at this PCM and hold this reader as source_, so it has to outlive
    // them.
    if (useCount_ > 0) return false;
    // A decoding thread still writes to this reader.
    int state = loadingState();
    if (state == kLoadingRequested || state == kLoadingDecoding) return false;
    delete[] pcm_;
    pcm_ = nullptr;
    pcmSize_ = 0;
    closeDecoder();
    path_.clear();
    busy_.store(false, std::memory_order_release);
    loadingState_.store(kLoadingNone, std::memory_order_release);
    return true;
}

int AudioFileReader::copyFile(AudioFileReader* source) {
    if (busy_.load(std::memory_order_acquire)) return kAudioWrongState;
    if (!source || source->loadingState() != kLoadingFinished || source->isBusy()) {
        return kAudioWrongState;
    }
    // The count keeps removeFile from freeing pcm_ while this reader points at it. It is a plain
    // int, so calls to copyFile and removeFile must not overlap.
    ++source->useCount_;
    source_ = source;
    open_ = source->open_;
    read_ = source->read_;
    seek_ = source->seek_;
    close_ = source->close_;
    tell_ = source->tell_;
    path_ = source->path_;
    loadType_ = source->loadType_;
    totalFrames_ = source->totalFrames_;
    sampleRate_ = source->sampleRate_;
    channels_ = source->channels_;
    loopStart_ = source->loopStart_;
    loopEnd_ = source->loopEnd_;
    loopStartOffset_ = source->loopStartOffset_;
    endOffset_ = source->endOffset_;
    loopFlag_ = source->loopFlag_;
    pcmSize_ = source->pcmSize_;
    pcm_ = source->pcm_;
    position_.store(0);
    return kAudioOk;
}

int AudioFileReader::setPosition(long long frame) {
    if (busy_.load(std::memory_order_acquire)) return kAudioWrongState;
    if (frame < 0 || frame > totalFrames_) return kAudioOutOfRange;
    // A stream has to move its decoder as well, so prepare must have opened it; a memory sound
    // needs only the new offset.
    if (loadType_ == 0) {
        if (!decoderOpen_ || ov_pcm_seek(&decoder_, frame) != 0) return kAudioOutOfRange;
    }
    position_.store(frame * channels_ * 2);
    return kAudioOk;
}

// Leaves the decoder at the first frame, so a start position has to be set after this call, not
// before.
int AudioFileReader::prepare() {
    closeDecoder();
    if (openDecoder() != kAudioOk) return kAudioOpenFailed;
    position_.store(0);
    return kAudioOk;
}

void AudioFileReader::clear() {
    if (loadType_ == 0) closeDecoder();
    position_.store(0);
}

// Copies or decodes up to the sound's end, then jumps to the loop start and goes on. With end
// 1000, loop start 200, position 900 and size 400, it writes 100 bytes, jumps to 200, writes 300
// more and stops at position 500. A result below size tells the player that the stream is over.
int AudioFileReader::fillBuffer(char* buffer, int size) {
    if (busy_.load(std::memory_order_acquire) || size <= 0 || endOffset_ <= 0) return 0;
    std::int64_t position = position_.load();
    if (!loopFlag_ && position >= endOffset_) return 0;
    int written = 0;
    while (written < size) {
        int take = static_cast<int>(std::min<std::int64_t>(size - written, endOffset_ - position));
        if (take <= 0 && position < endOffset_) break;
        if (take > 0) {
            if (loadType_ == 0) {
                if (!decoderOpen_) break;
                int got = 0, section = 0;
                while (got < take) {
                    long n = ov_read(&decoder_, buffer + written + got, take - got, &section);
                    if (n <= 0) break;
                    got += static_cast<int>(n);
                }
                position += got;
                written += got;
                position_.store(position);
                if (got < take) break;  // the file ended early
            } else {
                if (!pcm_) break;
                std::memcpy(buffer + written, pcm_ + position, static_cast<std::size_t>(take));
                position += take;
                written += take;
                position_.store(position);
            }
        }
        if (position >= endOffset_) {
            if (!loopFlag_) break;
            // For a stream this also seeks the decoder; the local position is then reloaded,
            // because setPosition changed the shared one.
            if (setPosition(loopStart_) != kAudioOk) break;
            position = position_.load();
        }
    }
    return written;
}

long long AudioFileReader::getCurrentPosition() const {
    // Nothing has been loaded or copied yet, and dividing by the channel count would fail.
    // Otherwise 176400 bytes of stereo give frame 44100.
    if (channels_ <= 0) return 0;
    return position_.load() / channels_ / 2;
}

}  // namespace dnsound_sdlib
