#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/write_failure_notice.h"

// Typed preferences (int, bool, string) in one file of the writable directory.
// Setters change memory only; flush() replaces the file atomically, and only
// when a value changed since the file was last read or written. A damaged
// file is set aside (Files::setAside) and reads as an empty store; a missing
// file is simply empty; a file the system does not let us read reads as
// empty and is never replaced.
namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<int, bool, std::string>;
    using Entries = std::map<std::string, Value>;

    static KeyValueStore& getInstance();

    // Binds the store to a file and loads it; the previous contents are dropped.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    bool contains(const std::string& key) const { return values_.count(key) != 0; }

    void setInt(const std::string& key, int value) { set(key, value); }
    void setBool(const std::string& key, bool value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }

    // Writes every value when one changed; false when the file could not be
    // written (the old one is kept, the player is told once, the next flush
    // tries again) or could not be read at open.
    bool flush();

    const Entries& entries() const { return values_; }

    // The values in a store file; nothing when the text is not one (not a
    // JSON object, nested beyond reason, cut short). Values of other kinds
    // (reals, nulls, arrays, integers beyond int) are skipped.
    static std::optional<Entries> parse(std::string_view text);

private:
    void set(const std::string& key, Value value);

    std::string path_;
    Entries values_;
    bool changed_ = false;
    bool readable_ = true;  // false: the file could not be read and is left alone
    WriteFailureNotice notice_{"the settings"};
};

}  // namespace engine
