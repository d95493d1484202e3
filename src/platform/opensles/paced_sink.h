#pragma once
// Base of the null and capture sinks: pulls a block at real-time pace on a
// thread of its own, or only when renderNow() is called.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/opensles/audio_sink.h"
#include "platform/opensles/output_wake.h"

namespace audio_out {

class PacedSink : public AudioSink {
public:
    // `sleepsWhenIdle`: at real-time pace, stop pulling after
    // idleFramesBeforeSleep() idle frames until a player starts.
    PacedSink(bool realTime, bool sleepsWhenIdle);
    ~PacedSink() override;

    bool open(Mixer* mixer, std::string& error) override;
    void close() override;
    std::size_t renderNow(std::size_t frames) override;

protected:
    // The block just mixed; called on the pulling thread.
    virtual void consume(const float* block, std::size_t frames) = 0;
    virtual bool openOutput(std::string& /*error*/) { return true; }
    virtual void closeOutput() {}

private:
    void run();
    // True while some player still needs pulls.
    bool pullBlock(std::size_t frames);

    const bool realTime_;
    const bool sleeps_;          // realTime_ and sleeps when idle
    std::size_t idleLimit_ = 0;  // frames, read at open
    Mixer* mixer_ = nullptr;
    std::atomic<bool> running_{false};
    OutputWake wake_;
    std::thread thread_;
    std::mutex pullMutex_;  // one pull at a time when paced by hand
    std::vector<float> block_;
};

}  // namespace audio_out
