#pragma once
#include <string>

namespace engine {

// Tells the player once, on stderr, that one of their files could not be
// written and the previous one is kept. A failing disk fails every write,
// so the next line comes only after a write of the same file has worked.
class WriteFailureNotice {
public:
    // what: the file as a player would name it ("the settings", "the game").
    explicit WriteFailureNotice(std::string what) : what_(std::move(what)) {}

    // Call after every write, with its outcome; reads errno on a failure.
    void report(bool written, const std::string& path);

private:
    std::string what_;
    bool told_ = false;
};

}  // namespace engine
