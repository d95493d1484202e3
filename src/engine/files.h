#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Where the game's files live: the packaged assets (read-only, searched by
// relative name) and the app's writable directory.
namespace engine {

class Files {
public:
    static void setAssetsRoot(const std::string& dir);
    static const std::string& assetsRoot();
    // Extra folders searched before the assets root, in order.
    static void addSearchPath(const std::string& dir);

    // The writable directory, made absolute here against the current folder
    // (the game never looks it up again, so a later change of folder cannot
    // move it) and created if missing; ends with '/'. False, with the reason in
    // problem, when it cannot be created or a file cannot be made in it.
    static bool setWritableDir(const std::string& dir, std::string* problem = nullptr);
    static const std::string& writablePath();

    // An absolute path (every file of the writable directory) is returned as
    // it is when the file exists; a relative name is looked up in the search
    // paths and the assets root ("assets/x" is the same as "x").
    // Empty when nothing matches or the name climbs out with "..".
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    // Regular files only (a folder, a pipe or a device reads as nothing), and
    // at most kLargestAsset bytes.
    static std::optional<std::vector<std::uint8_t>> readAll(const std::string& name);
    static std::optional<std::string> readText(const std::string& name);

    // What reading one of the player's files found. A file that is there but
    // is no file of ours (a folder, a pipe, a device, a loop of links, more
    // than the format allows) is Damaged; one the system refuses to read is
    // Unreadable and must be left as it is.
    struct Read {
        enum class Status { Read, Missing, Damaged, Unreadable };
        Status status = Status::Missing;
        std::vector<std::uint8_t> bytes;
        std::string problem;  // why, for Damaged and Unreadable
    };
    // Never blocks on a pipe and never reads more than largest + 1 bytes.
    static Read readBounded(const std::string& path, std::size_t largest);

    // Moves a damaged file (or whatever stands at its name) to its name plus
    // ".damaged", or ".damaged-2", ".damaged-3"...: an earlier one is never
    // overwritten. The name it now has; empty when it could not be moved.
    static std::string setAside(const std::string& path);

    struct Contents {
        std::string path;
        const void* data;
        std::size_t size;
    };
    // Writes each file to a temporary file created new in its folder (never
    // through a link that stands at the temporary name) and syncs it, then
    // renames them all over their paths and syncs each folder once: a crash
    // leaves every file either old or new. A path that holds something other
    // than a regular file (a folder, a device, a link to one) is never
    // replaced. A failure before the renames keeps every old file; false
    // then, with the reason in lastWriteProblem().
    static bool writeAtomically(std::span<const Contents> files);
    static bool writeAtomically(const std::string& path, const void* data, std::size_t size);
    // Why the last writeAtomically on this thread failed.
    static const std::string& lastWriteProblem();
    // False only when the file exists and could not be removed.
    static bool remove(const std::string& path);
};

}  // namespace engine
