/*
 * Takes the watched signals on a thread of its own and turns them into flags the frame loop can
 * poll. The constructor blocks the signals, opens one descriptor for them and one for stopping,
 * and starts watch(), which sets a flag and then calls the wake function. The destructor stops
 * that thread before the descriptors close.
 */
#include "desktop/host_signals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <system_error>

namespace {

sigset_t watchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP, HostSignals::kRaiseSignal}) sigaddset(&set, s);
    return set;
}

}  // namespace

void HostSignals::block() {
    const sigset_t set = watchedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

HostSignals::HostSignals() {
    const sigset_t set = watchedSignals();
    // A signalfd delivers only signals that are blocked; unblocked ones would take their default
    // action instead.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signalFd_ = signalfd(-1, &set, SFD_CLOEXEC);
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    if (signalFd_ >= 0 && stopFd_ >= 0) {
        try {
            thread_ = std::thread([this] { watch(); });
            return;
        } catch (const std::system_error&) {
        }
    }
    // Nobody to take them: better the default than a game deaf to SIGTERM.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

HostSignals::~HostSignals() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // The write ends the endless poll in watch(). It is retried when interrupted, because
        // join() below waits for that thread.
        while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    if (signalFd_ >= 0) ::close(signalFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
}

void HostSignals::setWake(std::function<void()> wake) {
    // watch() calls the wake function under this lock, so once setWake() returns the old one is no
    // longer running. A wake function must not call setWake() itself: the mutex is not recursive.
    std::lock_guard<std::mutex> hold(wakeLock_);
    wake_ = std::move(wake);
}

void HostSignals::watch() {
    pollfd fds[] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Stopping comes before any signal that is ready in the same poll.
        if (fds[1].revents) return;
        signalfd_siginfo info{};
        if (::read(signalFd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
        if (static_cast<int>(info.ssi_signo) == kRaiseSignal)
            raise_.store(true, std::memory_order_release);
        else
            quit_.store(true, std::memory_order_release);
        // The flag is stored before the wake, so the loop finds it set when it looks.
        std::lock_guard<std::mutex> hold(wakeLock_);
        if (wake_) wake_();
    }
}
