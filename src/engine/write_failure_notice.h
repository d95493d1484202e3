#pragma once
#include <string>

namespace engine {

// Tells the player once (FileNotices) that one of their files could not be
// written, and whether the previous one is kept. A failing disk fails every
// write, so the next notice comes only after a write of the same file has worked.
class WriteFailureNotice {
public:
    // what: the file as a player would name it ("the settings", "the game").
    explicit WriteFailureNotice(std::string what) : what_(std::move(what)) {}

    // Call after every write, with its outcome; a failure's reason is Files::lastWriteProblem().
    void report(bool written, const std::string& path);

private:
    std::string what_;
    bool told_ = false;
};

}  // namespace engine
