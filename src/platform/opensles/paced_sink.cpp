/*
 * Pulls blocks from the mixer and hands each to observeBlock() and then consume(). At real-time
 * pace run() does this on its own thread against a steady clock; otherwise renderNow() does it on
 * the caller's thread. A sink that may sleep stops pulling once enough idle frames have passed,
 * and a ring through the mixer restarts it. close() ends the thread before it unhooks the ring and
 * closes the output.
 */
#include "platform/opensles/paced_sink.h"

#include <algorithm>
#include <chrono>

#include "platform/opensles/audio_output.h"
#include "platform/opensles/mixer.h"

namespace audio_out {

PacedSink::PacedSink(bool realTime, bool sleepsWhenIdle)
    : realTime_(realTime), sleeps_(realTime && sleepsWhenIdle), block_(kBlockFrames * 2) {}

PacedSink::~PacedSink() { close(); }

bool PacedSink::open(Mixer* mixer, std::string& error) {
    if (!openOutput(error)) return false;
    mixer_ = mixer;
    running_.store(true);
    if (sleeps_) {
        idleLimit_ = idleFramesBeforeSleep();
        wake_.reset();
        mixer_->setWake(&wake_);
    }
    if (realTime_) thread_ = std::thread(&PacedSink::run, this);
    return true;
}

void PacedSink::close() {
    // The exchange lets one caller through, so a second close(), such as the destructor's, does
    // nothing.
    if (!running_.exchange(false)) return;
    wake_.stop();  // a sleeping thread returns at once
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(pullMutex_);
    if (sleeps_) mixer_->setWake(nullptr);
    closeOutput();
    mixer_ = nullptr;
}

std::size_t PacedSink::renderNow(std::size_t frames) {
    if (realTime_ || !running_.load()) return 0;
    std::lock_guard<std::mutex> lock(pullMutex_);
    std::size_t done = 0;
    while (done < frames) {
        // The last pull may be shorter than kBlockFrames; block_ holds no more than that.
        std::size_t n = std::min<std::size_t>(frames - done, kBlockFrames);
        pullBlock(n);
        done += n;
    }
    return done;
}

bool PacedSink::pullBlock(std::size_t frames) {
    const bool busy = mixer_->render(block_.data(), frames);
    observeBlock(block_.data(), frames);
    consume(block_.data(), frames);
    return busy;
}

void PacedSink::run() {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(static_cast<double>(kBlockFrames) / kOutputRate));
    auto next = clock::now();
    std::size_t idleFrames = 0;
    while (running_.load()) {
        if (sleeps_) wake_.clear();
        idleFrames = pullBlock(kBlockFrames) ? 0 : idleFrames + kBlockFrames;
        if (sleeps_ && idleFrames >= idleLimit_) {
            // A ring that came during the pull is still set, so this wait then returns at once.
            if (!wake_.waitForRing()) break;
            // Pace from now on, starting with the woken player's first block.
            idleFrames = 0;
            next = clock::now();
            continue;
        }
        next += period;
        auto now = clock::now();
        // After a long stall start afresh instead of racing to catch up.
        if (next < now - 10 * period) next = now;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace audio_out
