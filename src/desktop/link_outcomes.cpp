/*
 * Wraps a spawn function so that failed targets are collected for later pickup. The opener counts
 * a run, ended() uncounts it and records a failure, and takeFailures() empties the list; the mutex
 * guards both across threads.
 */
#include "desktop/link_outcomes.h"

#include <utility>

LinkOutcomes::Opener LinkOutcomes::watching(
    std::shared_ptr<LinkOutcomes> outcomes,
    std::function<bool(const std::vector<std::string>&, std::function<void(bool)>)> spawn) {
    return [outcomes = std::move(outcomes), spawn = std::move(spawn)](const std::vector<std::string>& argv) {
        const std::string target = argv.empty() ? std::string() : argv.back();
        {
            // Counted before spawn, because the callback may run before spawn returns. The lock is
            // released first, since ended() takes the same mutex.
            std::lock_guard<std::mutex> lock(outcomes->mutex_);
            ++outcomes->running_;
        }
        // The outcomes outlive the host when the opener ends after the game: it holds them.
        const bool started =
            spawn(argv, [outcomes, target](bool opened) { outcomes->ended(target, opened); });
        // A failed start is reported here, so the count drops again and waiting() can turn false.
        if (!started) outcomes->ended(target, false);
        return started;
    };
}

void LinkOutcomes::ended(const std::string& target, bool opened) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_ > 0) --running_;
    if (!opened) failures_.push_back(target);
}

bool LinkOutcomes::waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ > 0;
}

std::vector<std::string> LinkOutcomes::takeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failures_, {});
}
