#include "desktop/data_folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr const char* kWindowed = "window";
constexpr const char* kHeadless = "headless";
// What the holder wrote: "PID window" or "PID headless".
constexpr std::size_t kLongestRecord = 64;

bool lockWhole(int fd, flock& lock) {
    lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

// The holder writes its record right after it takes the lock: a record of
// another pid is one being replaced, read again a moment later.
DataFolderLock::Holder readHolder(int fd) {
    DataFolderLock::Holder holder;
    for (int attempt = 0; attempt < 20; ++attempt) {
        flock probe{};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) return holder;
        holder.pid = probe.l_pid;
        char text[kLongestRecord + 1] = {};
        const ssize_t n = ::pread(fd, text, kLongestRecord, 0);
        long pid = 0;
        char mode[16] = {};
        if (n > 0 && std::sscanf(text, "%ld %15s", &pid, mode) == 2 &&
            (pid == holder.pid || holder.pid == 0)) {
            holder.windowed = std::strcmp(mode, kWindowed) == 0;
            return holder;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return holder;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& dir, bool windowed, Holder& holder,
                                               std::string& problem) {
    const std::string path = dir + kFileName;
    // Never through a link, and never a FIFO or a device put in its place.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = path + " is not a regular file";
        return Result::Failed;
    }
    flock lock{};
    if (!lockWhole(fd, lock)) {
        const int error = errno;
        if (error == EACCES || error == EAGAIN) {
            holder = readHolder(fd);
            ::close(fd);
            return Result::Busy;
        }
        ::close(fd);
        problem = path + ": " + std::strerror(error);
        return Result::Failed;
    }
    char record[kLongestRecord];
    const int n = std::snprintf(record, sizeof record, "%ld %s\n", static_cast<long>(::getpid()),
                                windowed ? kWindowed : kHeadless);
    // Only a note for the next start: the lock holds whether or not it is written.
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, record, static_cast<std::size_t>(n), 0) == n;
    static_cast<void>(noted);
    fd_ = fd;
    return Result::Held;
}
