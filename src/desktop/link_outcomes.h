#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What became of the addresses and files given to the desktop's opener
// (xdg-open). Its answer comes on the opener's own thread, seconds later;
// the host collects the failures on the game thread and shows them.
class LinkOutcomes {
public:
    using Opener = std::function<bool(const std::vector<std::string>& argv)>;

    // An opener that runs argv through `spawn` (started, and later how it
    // ended) and notes a failure of either in outcomes. argv's last word is
    // what was to be opened.
    static Opener watching(
        std::shared_ptr<LinkOutcomes> outcomes,
        std::function<bool(const std::vector<std::string>&, std::function<void(bool)>)> spawn);

    // True while an opener started through watching() has not ended.
    bool waiting() const;
    // The targets that failed since the last call, oldest first.
    std::vector<std::string> takeFailures();

private:
    void ended(const std::string& target, bool opened);

    mutable std::mutex mutex_;
    int running_ = 0;
    std::vector<std::string> failures_;
};
