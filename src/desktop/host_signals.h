#pragma once
#include <atomic>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

// The signals a running game answers: SIGTERM, SIGINT and SIGHUP ask it to
// save and quit, kRaiseSignal (sent by a second start on the same data
// folder) to bring its window forward. They are blocked in every thread and
// taken by one watching thread, so none cuts a save short or kills a thread.
class HostSignals {
public:
    static constexpr int kRaiseSignal = SIGUSR1;

    // In main, before any thread starts: threads inherit the blocked set (and
    // so would programs the game starts, which therefore clear it).
    static void block();

    // Starts the watching thread; without it (no signalfd, no thread) the
    // signals are unblocked again and act as they would by default.
    HostSignals();
    ~HostSignals();
    HostSignals(const HostSignals&) = delete;
    HostSignals& operator=(const HostSignals&) = delete;

    // Runs on the watching thread after each signal, to wake the frame loop;
    // set to nothing before what it wakes goes away.
    void setWake(std::function<void()> wake);
    bool quitAsked() const { return quit_.load(std::memory_order_acquire); }
    // True once for each request to come forward.
    bool takeRaise() { return raise_.exchange(false, std::memory_order_acq_rel); }

private:
    void watch();

    int signalFd_ = -1;
    int stopFd_ = -1;
    std::atomic<bool> quit_{false};
    std::atomic<bool> raise_{false};
    std::mutex wakeLock_;
    std::function<void()> wake_;
    std::thread thread_;
};
