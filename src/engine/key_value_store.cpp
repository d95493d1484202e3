#include "engine/key_value_store.h"

#include "engine/file_notices.h"
#include "engine/files.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

// The file is one JSON object: integers as numbers, booleans as true/false,
// strings as strings. Anything else in it is ignored.
namespace engine {
namespace {

// A store of every option is about a kilobyte; anything far larger is not one.
constexpr std::size_t kLargestStoreFile = 1 << 20;

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore store;
    return store;
}

std::optional<KeyValueStore::Entries> KeyValueStore::parse(std::string_view text) {
    if (text.size() > kLargestStoreFile) return std::nullopt;
    rapidjson::Document doc;
    // Iterative: a file of nested brackets must not run the stack out.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    Entries values;
    // Through a const view: comparing rapidjson's mutable member iterators is
    // ambiguous under C++20's rewritten operators.
    const rapidjson::Document& read = doc;
    for (auto it = read.MemberBegin(); it != read.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        const auto& v = it->value;
        if (v.IsBool())
            values[key] = v.GetBool();
        else if (v.IsInt())
            values[key] = v.GetInt();
        else if (v.IsString())
            values[key] = std::string(v.GetString(), v.GetStringLength());
    }
    return values;
}

void KeyValueStore::open(const std::string& path) {
    path_ = path;
    values_.clear();
    changed_ = false;
    readable_ = true;
    auto read = Files::readBounded(path, kLargestStoreFile);
    switch (read.status) {
    case Files::Read::Status::Missing: return;
    case Files::Read::Status::Unreadable:
        // Whatever it holds is the player's: never replaced by what we have.
        readable_ = false;
        FileNotices::unreadable("the settings", path, read.problem);
        return;
    case Files::Read::Status::Damaged:
        readable_ = FileNotices::damaged("the settings", path, read.problem, "starting with the defaults");
        return;
    case Files::Read::Status::Read: break;
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    if (auto values = parse(text)) {
        values_ = std::move(*values);
        return;
    }
    // Kept for whoever wants to look at it; the next flush writes a sound file.
    readable_ =
        FileNotices::damaged("the settings", path, "not a settings file", "starting with the defaults");
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if yields null when the stored type differs, so a bool or string under this key gives
    // the fallback and is not converted.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void KeyValueStore::set(const std::string& key, Value value) {
    auto [it, added] = values_.try_emplace(key, value);
    // Variant equality compares the held type as well as the value, so replacing int 1 with bool
    // true counts as a change.
    if (!added && it->second == value) return;
    it->second = std::move(value);
    changed_ = true;
}

bool KeyValueStore::flush() {
    if (path_.empty() || !readable_) return false;
    if (!changed_) return true;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (auto* i = std::get_if<int>(&value))
            writer.Int(*i);
        else if (auto* b = std::get_if<bool>(&value))
            writer.Bool(*b);
        else {
            const auto& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();
    const bool written = Files::writeAtomically(path_, buffer.GetString(), buffer.GetSize());
    notice_.report(written, path_);
    if (written) changed_ = false;
    return written;
}

}  // namespace engine
