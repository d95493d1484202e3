/*
 * Shares a batch of numbered jobs between the pool's threads and the thread that calls run. The
 * mutex guards the batch state and is released while a job runs. Workers sleep on wake_ between
 * batches, and the caller sleeps on done_ until running_ falls to zero.
 */
#include "engine/sdl/worker_pool.h"

namespace engine::sdl {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so that a worker cannot miss the wake-up between testing stop_ and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::drainLocked(std::unique_lock<std::mutex>& lock) {
    while (next_ < count_) {
        const int i = next_++;
        ++running_;
        lock.unlock();
        (*job_)(i);
        lock.lock();
        --running_;
    }
}

void WorkerPool::run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    ++batch_;
    wake_.notify_all();
    drainLocked(lock);
    // Jobs taken by the workers may still be running.
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
    count_ = 0;
}

void WorkerPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    std::uint64_t seen = 0;
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (batch_ != seen && next_ < count_); });
        if (stop_) return;
        // Remembering the batch number lets a later batch wake this worker again.
        seen = batch_;
        drainLocked(lock);
        if (running_ == 0) done_.notify_all();
    }
}

}  // namespace engine::sdl
