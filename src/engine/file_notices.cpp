/*
 * Turns problems with files into a stderr line and a message queued for the screen. Reports of
 * damaged or unreadable files are worded here and pass through one function that prints and
 * queues, until the screen's side collects the queue. One mutex guards the queue and both sets of
 * texts already used.
 */
#include "engine/file_notices.h"

#include "engine/files.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

std::mutex lock;
std::vector<std::string> unshown;
// Neither set is emptied, so a text already handed to the screen is not queued again.
std::set<std::string> shownOnce, saidOnce;

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Readers run again and again (a record is read at every win): a file that
// stays unreadable is told of once.
void tellOnce(const std::string& line, const std::string& shown) {
    {
        // The guard must end before tell, which locks the same non-recursive mutex; holding it
        // across the call would deadlock.
        std::lock_guard<std::mutex> guard(lock);
        if (!saidOnce.insert(line).second) return;
    }
    FileNotices::tell(line, shown);
}

}  // namespace

void FileNotices::tell(const std::string& line, const std::string& shown) {
    std::fprintf(stderr, "verdanell: %s\n", line.c_str());
    std::lock_guard<std::mutex> guard(lock);
    // Only the queue drops repeats; stderr gets the line on every call.
    if (shownOnce.insert(shown).second) unshown.push_back(shown);
}

std::vector<std::string> FileNotices::takeUnshown() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> out;
    out.swap(unshown);
    return out;
}

bool FileNotices::damaged(const std::string& what, const std::string& path, const std::string& why,
                          const std::string& then) {
    const std::string aside = Files::setAside(path);
    if (aside.empty()) {
        FileNotices::tell(
            path + " (" + what + ") is damaged (" + why + ") and could not be moved aside; " + then,
            "Damaged: " + what + " (" + nameOf(path) + "), which could not be moved aside; " + then);
        return false;
    }
    // A second damaged copy becomes ".damaged-2" while ".damaged" exists, so its text differs and
    // is queued too.
    FileNotices::tell(path + " (" + what + ") is damaged (" + why + "): kept it as " + aside + "; " + then,
                      "Damaged: " + what + " (" + nameOf(path) + "), kept as " + nameOf(aside) + "; " + then);
    return true;
}

void FileNotices::unreadable(const std::string& what, const std::string& path, const std::string& why) {
    tellOnce(
        "cannot read " + what + " in " + path + " (" + why + "); it is left as it is and not replaced",
        "Cannot read " + what + " (" + nameOf(path) + ": " + why + "); it is left as it is and not replaced");
}

}  // namespace engine
