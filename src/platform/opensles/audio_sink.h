#pragma once
// Where mixed blocks go. A sink pulls blocks from the mixer on its own thread
// (or on the caller's, when paced by hand).

#include <cstddef>
#include <memory>
#include <string>

namespace audio_out {

class Mixer;

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Starts pulling from `mixer`; false with `error` set when it cannot.
    virtual bool open(Mixer* mixer, std::string& error) = 0;
    // Stops pulling; no block is mixed after it returns.
    virtual void close() = 0;
    virtual const char* name() const = 0;
    // Mixes `frames` now on the calling thread; 0 unless the sink is paced by hand.
    virtual std::size_t renderNow(std::size_t /*frames*/) { return 0; }
};

std::unique_ptr<AudioSink> makeDeviceSink();
std::unique_ptr<AudioSink> makeNullSink(bool realTime);
std::unique_ptr<AudioSink> makeCaptureSink(const std::string& path, bool keepInMemory, bool realTime);

// Called by the sinks for every block they hand on (signal detector, capture store).
void observeBlock(const float* block, std::size_t frames);

}  // namespace audio_out
