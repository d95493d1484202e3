#pragma once
// Internal to the SDL backend: a few threads that share out a batch of
// independent jobs with the calling thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    // Joins every thread.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls job(i) once for every i in [0, count), on the pool's threads and
    // the caller's; returns when all calls have returned. job must not throw.
    void run(int count, const std::function<void(int)>& job);
    int threads() const { return static_cast<int>(threads_.size()); }

private:
    void work();
    // Takes and runs jobs of the current batch until none is left; called with the lock held.
    void drainLocked(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0, next_ = 0, running_ = 0;
    std::uint64_t batch_ = 0;
    bool stop_ = false;
};

}  // namespace engine::sdl
