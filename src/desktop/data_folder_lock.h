#pragma once
#include <sys/types.h>
#include <string>

// One running copy per data folder: a write lock on a file in it, which the
// system drops when the process ends, however it ends. The file also says
// which process holds it and whether that copy has a window, for a second
// start to send it forward. Nothing else in the process may open the file:
// closing any descriptor of it would drop the lock. The file is left in place
// at quit: removed, a copy starting meanwhile could lock a file the next one
// no longer sees.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "verdanell.lock";

    enum class Result { Held, Busy, Failed };
    struct Holder {
        pid_t pid = 0;  // 0 when the holder lives where its process cannot be told
        bool windowed = false;
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // dir ends with '/'. Busy fills holder; Failed sets problem.
    Result acquire(const std::string& dir, bool windowed, Holder& holder, std::string& problem);

private:
    int fd_ = -1;
};
