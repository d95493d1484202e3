#include "engine/key_value_store.h"

#include "engine/files.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

// The file is one JSON object: integers as numbers, booleans as true/false,
// strings as strings. Anything else in it is ignored.
namespace engine {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::open(const std::string& path) {
    path_ = path;
    values_.clear();
    auto text = Files::readText(path);
    if (!text) return;
    rapidjson::Document doc;
    doc.Parse(text->data(), text->size());
    if (doc.HasParseError() || !doc.IsObject()) return;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        const auto& v = it->value;
        if (v.IsBool())
            values_[key] = v.GetBool();
        else if (v.IsInt())
            values_[key] = v.GetInt();
        else if (v.IsString())
            values_[key] = std::string(v.GetString(), v.GetStringLength());
    }
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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

void KeyValueStore::setInt(const std::string& key, int value) { values_[key] = value; }
void KeyValueStore::setBool(const std::string& key, bool value) { values_[key] = value; }
void KeyValueStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

bool KeyValueStore::flush() {
    if (path_.empty()) return false;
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
    return Files::writeAtomically(path_, buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
