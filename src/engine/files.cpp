/*
 * Finds and reads assets by name and replaces files so that a failed write leaves the old contents
 * in place. Lookups go through fullPath(), on which exists(), readAll() and readText() build. The
 * directories are process-wide strings stored with a trailing slash, so a name can simply be
 * appended; set them before the first lookup. The write functions and remove() take paths as given
 * and do not consult those directories.
 */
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
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Sized up front: grown a byte at a time, a font would keep twice its size.
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is just a hint for the allocation; if it cannot be read, the vector grows as
    // needed.
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::readText(const std::string& name) {
    auto bytes = readAll(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::writeAtomically(std::span<const Contents> files) {
    std::vector<std::string> temporaries;
    auto fail = [&] {
        // unlink() may overwrite errno, and callers are promised the value from the call that
        // failed.
        const int error = errno;
        for (const auto& tmp : temporaries) ::unlink(tmp.c_str());
        errno = error;
        return false;
    };
    for (const auto& file : files) {
        // The temporary file sits in the target's folder because rename() cannot move a file
        // across file systems.
        std::string tmp = file.path + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return fail();
        // Recorded before writing, so a failed write or sync also removes the partial file.
        temporaries.push_back(tmp);
        bool ok = writeAll(fd, file.data, file.size) && ::fsync(fd) == 0;
        const int error = errno;
        ok = (::close(fd) == 0) && ok;
        if (!ok) {
            if (errno == 0) errno = error;
            return fail();
        }
    }
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            // The first i temporaries have already become real files and leave the cleanup list.
            // If the third of four renames fails, the first two files stay new and the last two
            // temporaries are deleted.
            temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<std::ptrdiff_t>(i));
            return fail();
        }
        const fs::path parent = fs::path(files[i].path).parent_path();
        const std::string dir = parent.empty() ? std::string(".") : parent.string();
        // Files sharing a folder add it once, so it is synced once. A bare file name has no parent
        // and stands for the current folder.
        if (std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(dir);
    }
    // Makes the renames themselves durable.
    for (const auto& dir : folders) {
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened does not turn the result into a failure, since the
        // renames have already taken place.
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
