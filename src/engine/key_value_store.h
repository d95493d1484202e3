#pragma once
#include <map>
#include <string>
#include <variant>

// Typed preferences (int, bool, string) in one file of the writable directory.
// Setters change memory only; flush() replaces the file atomically. A missing,
// short or garbled file reads as an empty store.
namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<int, bool, std::string>;

    static KeyValueStore& instance();

    // Binds the store to a file and loads it; the previous contents are dropped.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    bool contains(const std::string& key) const { return values_.count(key) != 0; }

    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);

    // Writes every value; false when the file could not be written.
    bool flush();

    const std::map<std::string, Value>& entries() const { return values_; }

private:
    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
