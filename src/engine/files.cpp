#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Assets are a few MB; this only keeps a device or a huge file out of memory.
constexpr std::size_t kLargestAsset = std::size_t{256} << 20;

std::string assetsDir;
std::vector<std::string> searchPaths;
std::string writableDir;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// True when a path component is "..".
bool climbsOut(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole components are compared, so "a/../b" is refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

thread_local std::string writeProblem;

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// write() may accept fewer bytes than asked or be interrupted by a signal, so the loop continues
// from where it stopped until nothing is left.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void Files::setAssetsRoot(const std::string& dir) { assetsDir = withSlash(dir); }
const std::string& Files::assetsRoot() { return assetsDir; }
void Files::addSearchPath(const std::string& dir) { searchPaths.push_back(withSlash(dir)); }

bool Files::setWritableDir(const std::string& dir, std::string* problem) {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    std::error_code ec;
    fs::path absolute = fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    if (ec) {
        // The directory is stored even on failure, so writablePath() reflects the latest request
        // rather than an earlier one.
        writableDir = withSlash(dir);
        return fail(ec.message());
    }
    writableDir = withSlash(absolute.lexically_normal().string());
    fs::create_directories(writableDir, ec);
    if (!fs::is_directory(writableDir)) return fail(ec ? ec.message() : "it is not a folder");
    // Permissions alone do not tell (a read-only mount, a full disk): make a file.
    std::string probe = writableDir + ".write-check-XXXXXX";
    // mkstemp replaces the X's in the string itself and creates a file under an unused name, so
    // the check cannot overwrite an existing one.
    int fd = ::mkstemp(probe.data());
    if (fd < 0) return fail(std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

const std::string& Files::writablePath() { return writableDir; }

std::string Files::fullPath(const std::string& fullName) {
    if (fullName.empty()) return {};
    // Absolute names skip the search paths and the ".." check; they just have to name a regular
    // file.
    if (fullName.front() == '/') return isRegularFile(fullName) ? fullName : std::string();
    // The app package keeps its files in a folder named "assets"; names that
    // spell it out mean the same file as names relative to it.
    const std::string name = fullName.rfind("assets/", 0) == 0 ? fullName.substr(7) : fullName;
    if (name.empty() || climbsOut(name)) return {};
    // The first match wins, so a file in an earlier search path hides one of the same name in
    // later paths and in the assets root.
    for (const auto& dir : searchPaths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = assetsDir + name;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool Files::exists(const std::string& name) { return !fullPath(name).empty(); }

std::optional<std::vector<std::uint8_t>> Files::readAll(const std::string& name) {
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    Read read = readBounded(path, kLargestAsset);
    if (read.status != Read::Status::Read) return std::nullopt;
    return std::move(read.bytes);
}

std::optional<std::string> Files::readText(const std::string& name) {
    auto bytes = readAll(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

Files::Read Files::readBounded(const std::string& path, std::size_t largest) {
    Read result;
    auto fail = [&](Read::Status status, std::string why) {
        result.status = status;
        result.problem = std::move(why);
        result.bytes.clear();
        return result;
    };
    // Non-blocking: a pipe opens at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return result;  // missing, or a link to nothing
        if (error == ELOOP) return fail(Read::Status::Damaged, "a loop of links");
        return fail(Read::Status::Unreadable, std::strerror(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(Read::Status::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(Read::Status::Damaged, std::string("it is ") + kindOf(st.st_mode));
    if (static_cast<std::uintmax_t>(st.st_size) > largest)
        return fail(Read::Status::Damaged, "it is larger than such a file can be");
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte past the size it had: a file that grew meanwhile is not trusted either.
    for (;;) {
        if (got == result.bytes.size()) {
            if (got > largest) return fail(Read::Status::Damaged, "it is larger than such a file can be");
            result.bytes.resize(got + 1);
        }
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Read::Status::Unreadable, std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    result.bytes.resize(got);
    result.status = Read::Status::Read;
    return result;
}

std::string Files::setAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // Moves a link itself, never what it points at; never over an existing name.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // A file system without the flag: a hard link cannot replace either.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

const std::string& Files::lastWriteProblem() { return writeProblem; }

namespace {

// An anonymous file in the folder of path, given the name path + ".tmp" only
// once it is complete; false when the system has no such files there.
struct Temporary {
    int fd = -1;
    bool anonymous = false;
    std::string name;  // set when it has a name
};

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool procFdWorks() {
    static const bool works = ::access("/proc/self/fd", X_OK) == 0;
    return works;
}

bool createTemporary(const std::string& path, Temporary& t) {
    if (procFdWorks()) {
        t.fd = ::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        if (t.fd >= 0) {
            t.anonymous = true;
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    }
    // Created new under a name no one else has; never opens what stands there.
    t.name = path + ".tmp-XXXXXX";
    t.fd = ::mkostemp(t.name.data(), O_CLOEXEC);
    if (t.fd < 0) {
        t.name.clear();
        return false;
    }
    return true;
}

// Gives a complete anonymous file its temporary name; whatever stood there
// (a file left by a crash, a planted link) is removed, never followed.
bool nameTemporary(const std::string& path, Temporary& t) {
    if (!t.anonymous) return true;
    const std::string name = path + ".tmp";
    const std::string self = "/proc/self/fd/" + std::to_string(t.fd);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            t.name = name;
            return true;
        }
        if (errno != EEXIST || ::unlink(name.c_str()) != 0) return false;
    }
    return false;
}

}  // namespace

bool Files::writeAtomically(std::span<const Contents> files) {
    std::vector<Temporary> temporaries;
    std::vector<std::string> folders;
    auto fail = [&](const std::string& why) {
        for (auto& t : temporaries) {
            if (t.fd >= 0) ::close(t.fd);
            if (!t.name.empty()) ::unlink(t.name.c_str());
        }
        writeProblem = why;
        return false;
    };
    for (const auto& file : files) {
        struct stat st {};
        if (::stat(file.path.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                return fail(std::string("its place holds ") + kindOf(st.st_mode) +
                            ", which is left as it is");
            // What the game cannot read it cannot know it may lose.
            const int probe = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (probe < 0 && (errno == EACCES || errno == EPERM))
                return fail("the file there cannot be read, so it is left as it is");
            if (probe >= 0) ::close(probe);
        }
        Temporary t;
        if (!createTemporary(file.path, t)) return fail(std::strerror(errno));
        temporaries.push_back(t);
        auto& made = temporaries.back();
        if (!writeAll(made.fd, file.data, file.size) || ::fsync(made.fd) != 0)
            return fail(std::strerror(errno));
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!nameTemporary(files[i].path, temporaries[i])) return fail(std::strerror(errno));
    for (auto& t : temporaries) {
        const int closed = ::close(t.fd);
        t.fd = -1;
        if (closed != 0) return fail(std::strerror(errno));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temporaries[i].name.c_str(), files[i].path.c_str()) != 0) {
            const int error = errno;
            temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<std::ptrdiff_t>(i));
            return fail(std::strerror(error));
        }
        const std::string dir = folderOf(files[i].path);
        if (std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(dir);
    }
    // Makes the renames themselves durable.
    for (const auto& dir : folders) {
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool Files::writeAtomically(const std::string& path, const void* data, std::size_t size) {
    const Contents file{path, data, size};
    return writeAtomically(std::span<const Contents>(&file, 1));
}

bool Files::remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    // A file that was already absent counts as removed.
    return errno == ENOENT;
}

}  // namespace engine
