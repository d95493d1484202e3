#pragma once
#include <string>
#include <vector>

// The player hears of every problem with their files: one line on stderr,
// and the same news on the screen the first time after each start (the
// game shows what takeUnshown hands it).
namespace engine {

class FileNotices {
public:
    // line: the sentence for stderr, with paths; shown: the same for the screen.
    static void tell(const std::string& line, const std::string& shown);
    // What the screen has not shown yet, oldest first; the list is emptied.
    static std::vector<std::string> takeUnshown();

    // Sets a damaged file aside (Files::setAside) and says so once. what: the
    // file as a player names it ("the settings"); why: what is wrong with it;
    // then: what the game does instead ("starting with the defaults"). False
    // when it could not be moved: it must then not be written over either.
    static bool damaged(const std::string& what, const std::string& path, const std::string& why,
                        const std::string& then);
    // A file the system does not let the game read: it stays as it is.
    static void unreadable(const std::string& what, const std::string& path, const std::string& why);
};

}  // namespace engine
