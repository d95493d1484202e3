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
    static std::optional<std::vector<std::uint8_t>> readAll(const std::string& name);
    static std::optional<std::string> readText(const std::string& name);

    struct Contents {
        std::string path;
        const void* data;
        std::size_t size;
    };
    // Writes each file to a temporary name beside it and syncs it, then
    // renames them all over their paths and syncs each folder once: a crash
    // leaves every file either old or new. A failure before the renames keeps
    // every old file; false then, with errno from the call that failed.
    static bool writeAtomically(std::span<const Contents> files);
    static bool writeAtomically(const std::string& path, const void* data, std::size_t size);
    // False only when the file exists and could not be removed.
    static bool remove(const std::string& path);
};

}  // namespace engine
