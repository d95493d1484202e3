#pragma once
// Opens an Ogg Vorbis file through replaceable callbacks and decodes it:
// whole into memory for memory sounds, block by block for streams. An audio
// slot's reader holds the decoded sound; each player has a reader of its own
// that copies the slot's facts and shares its PCM.

#include <tremor/ivorbisfile.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "sound/platform/audio_types.h"

namespace dnsound_sdlib {

class DecodeTracker;

enum AudioLoadingState {
    kLoadingNone = 0,
    kLoadingRequested = 1,
    kLoadingDecoding = 2,
    kLoadingFinished = 3
};

class AudioFileReader {
public:
    AudioFileReader() = default;
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    void setCallbacks(const _AudioFileCallbacks_* callbacks);
    // Starts decoding `path` on a detached thread, counted by `tracker`.
    int setFile(const char* path, int index, int loopStart, int loopEnd, int loadType,
                AudioFinishedFunc finished, DecodeTracker* tracker);
    // True when the reader was released (an audio slot may keep itself for
    // its references and users).
    bool removeFile();
    // Player readers: share the decoded slot `source`.
    int copyFile(AudioFileReader* source);
    int setPosition(long long frame);
    // Streams: reopens the file and the decoder for this player.
    int prepare();
    // Streams close their decoder and file; memory readers rewind.
    void clear();
    // Bytes written into buffer (up to size), following the loop.
    int fillBuffer(char* buffer, int size);
    long long getCurrentPosition() const;

    int loadingState() const { return loadingState_.load(std::memory_order_acquire); }
    bool isBusy() const { return busy_.load(std::memory_order_acquire); }
    int addReference() { return ++referenceCount_; }
    int loadType() const { return loadType_; }
    int channels() const { return channels_; }
    long sampleRate() const { return sampleRate_; }
    bool loops() const { return loopFlag_; }
    long long totalFrames() const { return totalFrames_; }
    std::int64_t pcmSize() const { return pcmSize_; }
    const char* pcm() const { return pcm_; }
    std::int64_t loopStartOffset() const { return loopStartOffset_; }
    std::int64_t endOffset() const { return endOffset_; }

private:
    static void initFile(AudioFileReader* reader, DecodeTracker* tracker);
    int initFileExec();
    // kAudioOk, kAudioOpenFailed (no file) or kAudioNotVorbis.
    int openDecoder();
    void closeDecoder();

    std::atomic<bool> busy_{false};
    AudioFileReader* source_ = nullptr;
    int audioIndex_ = -1;
    int useCount_ = 0;
    void* fileHandle_ = nullptr;
    OggVorbis_File decoder_{};
    bool decoderOpen_ = false;
    AudioFileReadFunc read_ = nullptr;
    AudioFileSeekFunc seek_ = nullptr;
    AudioFileCloseFunc close_ = nullptr;
    AudioFileTellFunc tell_ = nullptr;
    AudioFileOpenFunc open_ = nullptr;
    std::string path_;
    int loadType_ = 0;
    long long totalFrames_ = 0;
    long sampleRate_ = 0;
    int channels_ = 0;
    long long loopStart_ = 0;
    long long loopEnd_ = 0;
    std::int64_t loopStartOffset_ = 0;
    std::int64_t endOffset_ = 0;
    bool loopFlag_ = false;
    std::int64_t pcmSize_ = 0;
    char* pcm_ = nullptr;                    // owned by audio slots, shared by player readers
    std::atomic<std::int64_t> position_{0};  // bytes; written by the stream thread
    AudioFinishedFunc finished_ = nullptr;
    std::atomic<int> loadingState_{kLoadingNone};
    int referenceCount_ = 0;
};

}  // namespace dnsound_sdlib
