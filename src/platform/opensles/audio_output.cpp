/*
 * Starts and stops the sink that carries the mixed sound, and gives the host and tests control
 * over it. The options are stored in a registry and read when an output mix starts; the mix then
 * opens the chosen sink and registers it as active, which is how activeSinkName and renderNow
 * reach it. Sinks report their blocks to observeBlock, which counts them and feeds the signal
 * detector. The registry and the detector have separate mutexes, as they are used from different
 * threads.
 */
#include "platform/opensles/audio_output.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "platform/opensles/output_mix.h"

namespace audio_out {

namespace {

struct Registry {
    std::mutex mutex;  // guards everything below
    OutputOptions options;
    AudioSink* activeSink = nullptr;
};

// Never destroyed: an audio thread may still run while the process exits.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// armed and threshold are atomics so the audio thread can check them without locking; found and
// when are guarded by mutex.
struct SignalDetector {
    std::atomic<bool> armed{false};
    std::atomic<float> threshold{0.0f};
    std::mutex mutex;
    std::condition_variable seen;
    bool found = false;
    std::chrono::steady_clock::time_point when;
};

SignalDetector& detector() {
    static SignalDetector* d = new SignalDetector;
    return *d;
}

std::atomic<bool> fallbackReported{false};
std::atomic<std::uint64_t> pulledBlocks{0};

}  // namespace

void setOutputOptions(const OutputOptions& options) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().options = options;
}

OutputOptions outputOptions() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().options;
}

std::string activeSinkName() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().activeSink ? registry().activeSink->name() : "";
}

std::size_t renderNow(std::size_t frames) {
    // Held for the whole mix, so stop() cannot destroy the sink meanwhile. Buffer-queue callbacks
    // run inside this call and must not use functions that take the registry mutex, which is not
    // recursive.
    std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().activeSink ? registry().activeSink->renderNow(frames) : 0;
}

void armSignalDetector(float threshold) {
    SignalDetector& d = detector();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.found = false;
    d.threshold.store(threshold);
    // Stored last with release order, so an audio thread that sees armed also sees the new
    // threshold.
    d.armed.store(true, std::memory_order_release);
}

bool waitForSignal(std::chrono::steady_clock::time_point* when, int timeoutMs) {
    SignalDetector& d = detector();
    std::unique_lock<std::mutex> lock(d.mutex);
    // The predicate covers a signal that arrived before the wait began as well as spurious
    // wakeups. found stays set until the next arming, so later waits return at once.
    bool ok = d.seen.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return d.found; });
    if (ok && when) *when = d.when;
    return ok;
}

std::size_t idleFramesBeforeSleep() {
    const int ms = std::max(outputOptions().idleMsBeforeSleep, 0);
    // 2000 ms gives 88200 frames. The product is taken in long long because an int would overflow
    // from 48696 ms up.
    return static_cast<std::size_t>(static_cast<long long>(ms) * kOutputRate / 1000);
}

std::uint64_t blocksPulled() { return pulledBlocks.load(std::memory_order_relaxed); }

void observeBlock(const float* block, std::size_t frames) {
    pulledBlocks.fetch_add(1, std::memory_order_relaxed);
    SignalDetector& d = detector();
    if (!d.armed.load(std::memory_order_acquire)) return;
    const float threshold = d.threshold.load();
    for (std::size_t i = 0; i < frames * kOutputChannels; ++i) {
        if (std::fabs(block[i]) > threshold) {
            auto now = std::chrono::steady_clock::now();
            std::lock_guard<std::mutex> lock(d.mutex);
            // Disarming keeps later blocks from overwriting the time of the first signal.
            d.armed.store(false);
            d.found = true;
            d.when = now;
            d.seen.notify_all();
            return;
        }
    }
}

bool OutputMix::start() {
    OutputOptions options = outputOptions();
    std::string error;
    switch (options.sink) {
    case SinkKind::Device:
        sink_ = makeDeviceSink();
        if (!sink_->open(&mixer_, error)) {
            // Sound never keeps the game from starting: run silent instead.
            if (!fallbackReported.exchange(true)) {
                std::fprintf(stderr,
                             "verdanell: no audio device could be opened (%s); "
                             "running without sound output\n",
                             error.c_str());
            }
            sink_ = makeNullSink(true);
            sink_->open(&mixer_, error);
        }
        break;
    case SinkKind::Null:
        sink_ = makeNullSink(options.realTime);
        sink_->open(&mixer_, error);
        break;
    case SinkKind::Capture:
        sink_ = makeCaptureSink(options.capturePath, options.keepInMemory, options.realTime);
        if (!sink_->open(&mixer_, error)) {
            std::fprintf(stderr, "verdanell: audio capture failed: %s\n", error.c_str());
            sink_.reset();
            return false;
        }
        break;
    }
    std::lock_guard<std::mutex> lock(registry().mutex);
    // Registered only after open has run, so renderNow cannot reach a sink that is still being set
    // up.
    registry().activeSink = sink_.get();
    return true;
}

void OutputMix::stop() {
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        // Another mix may have registered its sink since; that entry must stay.
        if (registry().activeSink == sink_.get()) registry().activeSink = nullptr;
    }
    // The sink is already out of the registry, so renderNow cannot find it. The lock is released
    // first so that a last callback needing the registry can finish while the sink closes.
    if (sink_) sink_->close();
    sink_.reset();
}

}  // namespace audio_out
