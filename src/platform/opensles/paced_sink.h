#pragma once
// Base of the null and capture sinks: pulls a block at real-time pace on a
// thread of its own, or only when renderNow() is called.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/opensles/audio_sink.h"

namespace audio_out {

class PacedSink : public AudioSink {
public:
    explicit PacedSink(bool realTime);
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
    void pullBlock(std::size_t frames);

    const bool realTime_;
    Mixer* mixer_ = nullptr;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::mutex pullMutex_;  // one pull at a time when paced by hand
    std::vector<float> block_;
};

}  // namespace audio_out
