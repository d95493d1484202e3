/*
 * Ties a uniquely named folder to the life of an object, so leaving the scope deletes it with its
 * contents.
 */
#pragma once
#include <filesystem>
#include <string>

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X in place, hence the writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "verdanell-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error_code, remove_all does not throw on a file system error.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
