// The readable form of a sound table: JSON with one object per record.

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "sdt_document.h"

namespace sdt {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
using Value = rapidjson::Value;

// JSON strings must be UTF-8 without NUL; other bytes are written as hex.
bool isUtf8(const std::string& s) {
    // Walks one sequence at a time: the lead byte's high bits tell how many continuation bytes
    // follow, and each of those must start with bits 10. For C3 A9, C3 >> 5 is 6, so one more byte
    // is due; A9 >> 6 is 2, so it fits and i moves on by 2. A continuation byte in lead position
    // matches no case and is refused.
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra;
        if (c == 0) return false;
        if (c < 0x80)
            extra = 0;
        else if ((c >> 5) == 6)
            extra = 1;
        else if ((c >> 4) == 14)
            extra = 2;
        else if ((c >> 3) == 30)
            extra = 3;
        else
            return false;
        // Refuses a sequence cut off by the end of the string, which the loop below would
        // otherwise read past: a lone C3 has i + 1 equal to the size.
        if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) >> 6) != 2) {
                return false;
            }
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up do not give a negative index: A9
    // becomes "a9", from digits 10 and 9.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Turns two digits into one byte, in either letter case. An odd length is refused before out is
// touched; a later failure leaves the bytes converted so far in out.
bool fromHex(const std::string& hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v;
        // The width of 2 stops sscanf from swallowing the digits of the following bytes.
        if (std::sscanf(hex.c_str() + i, "%2x", &v) != 1) return false;
        out += static_cast<char>(v);
    }
    return true;
}

// Picks one of four forms, which FieldReader::str reads back: plain text, {"hex"} for bytes JSON
// cannot carry, null for a stored length of 0, and {"absentLength"} for other stored lengths, such
// as -1. Presence is tested first because length has a meaning only for absent strings.
void writeString(Writer& w, const RawString& s) {
    if (s.present && isUtf8(s.text)) {
        w.String(s.text.data(), static_cast<rapidjson::SizeType>(s.text.size()));
    } else if (s.present) {
        w.StartObject();
        w.Key("hex");
        w.String(toHex(s.text).c_str());
        w.EndObject();
    } else if (s.length == 0) {
        w.Null();
    } else {
        w.StartObject();
        w.Key("absentLength");
        w.Int(s.length);
        w.EndObject();
    }
}

// JSON has no NaN or infinity: such a float is kept by its bit pattern.
void writeFloat(Writer& w, float f) {
    if (std::isfinite(f)) {
        // Widening to double is exact, and narrowing the parsed number in f32() gives the same
        // float back: 0.1f is written as 0.10000000149011612.
        w.Double(static_cast<double>(f));
        return;
    }
    // Positive infinity, bits 0x7f800000, becomes {"floatBits": 2139095040}.
    std::int32_t bits;
    std::memcpy(&bits, &f, 4);
    w.StartObject();
    w.Key("floatBits");
    w.Int(bits);
    w.EndObject();
}

// Reads the fields of one record object, refusing keys it does not know.
class FieldReader {
public:
    // The object and the error string are held by reference and must outlive the reader. The error
    // string is shared by the whole parse, and what names the record in messages, as in labels[3].
    FieldReader(const Value& object, std::string what, std::string& error)
        : object_(object), what_(std::move(what)), error_(error) {}

    // A missing key leaves out at the default its record was built with. IsInt takes just whole
    // numbers that fit 32 signed bits, so 2147483648 and 1.0 are both refused.
    void i32(const char* key, std::int32_t& out) {
        on(key, [&](const Value& v) {
            if (!v.IsInt()) return fail(key, "an integer");
            out = v.GetInt();
        });
    }
    void f32(const char* key, float& out) {
        on(key, [&](const Value& v) {
            // The bit pattern goes straight into the float, the reverse of writeFloat. An object
            // without an integer floatBits falls through to the error below.
            if (v.IsObject() && v.HasMember("floatBits") && v["floatBits"].IsInt()) {
                std::int32_t bits = v["floatBits"].GetInt();
                std::memcpy(&out, &bits, 4);
                return;
            }
            // Whole numbers are accepted as well, so a volume can be typed as 1.
            if (!v.IsNumber()) return fail(key, "a number or {\"floatBits\": N}");
            out = static_cast<float>(v.GetDouble());
        });
    }
    void str(const char* key, RawString& out) {
        on(key, [&](const Value& v) {
            // The reset value, absent with length 0, is exactly what null stands for, so the null
            // case has nothing more to do.
            out = RawString{};
            if (v.IsNull()) return;
            if (v.IsString()) {
                out.present = true;
                out.text.assign(v.GetString(), v.GetStringLength());
                return;
            }
            if (v.IsObject() && v.HasMember("absentLength") && v["absentLength"].IsInt()) {
                out.length = v["absentLength"].GetInt();
                return;
            }
            // fromHex fills out.text directly; present is set only once it has succeeded.
            if (v.IsObject() && v.HasMember("hex") && v["hex"].IsString() &&
                fromHex(v["hex"].GetString(), out.text)) {
                out.present = true;
                return;
            }
            fail(key, "a string, null, {\"absentLength\": N} or {\"hex\": \"..\"}");
        });
    }
    // Replaces the list as a whole and stops at the first element that is not an integer.
    void ints(const char* key, std::vector<std::int32_t>& out) {
        on(key, [&](const Value& v) {
            if (!v.IsArray()) return fail(key, "an array of integers");
            out.clear();
            for (const auto& e : v.GetArray()) {
                if (!e.IsInt()) return fail(key, "an array of integers");
                out.push_back(e.GetInt());
            }
        });
    }
    // False (with the error set) when a key was wrong or unknown.
    bool finish() {
        // Must be called after the record's fields have been asked for, since a key counts as
        // known only once on() has noted it. An earlier error is kept in preference to an unknown
        // key.
        if (!error_.empty()) return false;
        for (rapidjson::SizeType i = 0; i < object_.MemberCount(); ++i) {
            const char* key = (object_.MemberBegin() + i)->name.GetString();
            if (!seen_.count(key)) {
                error_ = what_ + ": unknown key \"" + key + "\"";
                return false;
            }
        }
        return true;
    }

private:
    void on(const char* key, const std::function<void(const Value&)>& read) {
        // Noted before the lookup, so asking for a key makes it known whether or not the object
        // has it. Once an error is set, further reads do nothing.
        seen_[key] = true;
        if (error_.empty() && object_.HasMember(key)) read(object_[key]);
    }
    void fail(const char* key, const char* expected) {
        // The first error wins. A message reads like: labels[3]: "pitch" must be an integer.
        if (error_.empty()) error_ = what_ + ": \"" + key + "\" must be " + expected;
    }

    const Value& object_;
    std::string what_;
    std::string& error_;
    std::map<std::string, bool> seen_;
};

// Reads one array of records; readOne names the fields and finish() then checks for leftovers.
// Stops at the first bad record, with the good ones before it still in out.
template <class T, class ReadOne>
bool readList(const Value& root, const char* key, std::vector<T>& out, std::string& error, ReadOne readOne) {
    out.clear();
    // A missing list is an empty one, not an error.
    if (!root.HasMember(key)) return true;
    const Value& list = root[key];
    if (!list.IsArray()) {
        error = std::string("\"") + key + "\" must be an array";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (!list[i].IsObject()) {
            error = std::string(key) + "[" + std::to_string(i) + "] must be an object";
            return false;
        }
        // A fresh record each time, so omitted fields take the struct's defaults and not the
        // values of the record before.
        T record;
        FieldReader in(list[i], std::string(key) + "[" + std::to_string(i) + "]", error);
        readOne(in, record);
        if (!in.finish()) return false;
        out.push_back(std::move(record));
    }
    return true;
}

}  // namespace

// Writes the fields in file order for easy comparison, though fromJson finds them by name. A key
// spelled differently here and there would make fromJson refuse the dump as having an unknown key.
std::string toJson(const RawTable& t) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 2);
    // Keeps a stage's list of label indexes on one line instead of one number per line.
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    w.StartObject();
    w.Key("voiceCount");
    w.Int(t.voiceCount);
    w.Key("masters");
    w.StartArray();
    for (const auto& m : t.masters) {
        w.StartObject();
        w.Key("name");
        writeString(w, m.name);
        w.Key("volume");
        writeFloat(w, m.volume);
        w.EndObject();
    }
    w.EndArray();
    w.Key("categories");
    w.StartArray();
    for (const auto& c : t.categories) {
        w.StartObject();
        w.Key("name");
        writeString(w, c.name);
        w.Key("maxPlaybacks");
        w.Int(c.maxPlaybacks);
        w.Key("volume");
        writeFloat(w, c.volume);
        w.Key("priority");
        w.Int(c.priority);
        w.Key("master");
        writeString(w, c.master);
        w.EndObject();
    }
    w.EndArray();
    w.Key("labels");
    w.StartArray();
    for (const auto& l : t.labels) {
        w.StartObject();
        w.Key("name");
        writeString(w, l.name);
        w.Key("file");
        writeString(w, l.file);
        w.Key("loadType");
        w.Int(l.loadType);
        w.Key("volume");
        writeFloat(w, l.volume);
        w.Key("category");
        writeString(w, l.category);
        w.Key("group");
        writeString(w, l.group);
        w.Key("priority");
        w.Int(l.priority);
        w.Key("loopStart");
        w.Int(l.loopStart);
        w.Key("loopEnd");
        w.Int(l.loopEnd);
        w.Key("fadeInTime");
        w.Int(l.fadeInTime);
        w.Key("fadeOutTime");
        w.Int(l.fadeOutTime);
        w.Key("pan");
        writeFloat(w, l.pan);
        w.Key("pitch");
        w.Int(l.pitch);
        w.Key("maxPlaybacksMode");
        w.Int(l.maxPlaybacksMode);
        w.Key("reserveOnLimit");
        w.Int(l.reserveOnLimit);
        w.Key("maxPlaybacks");
        w.Int(l.maxPlaybacks);
        w.Key("duckCategory");
        writeString(w, l.duckCategory);
        w.Key("duckStartDelay");
        w.Int(l.duckStartDelay);
        w.Key("duckFadeTime");
        w.Int(l.duckFadeTime);
        w.Key("duckReleaseTime");
        w.Int(l.duckReleaseTime);
        w.Key("duckVolume");
        writeFloat(w, l.duckVolume);
        w.Key("keepPosition");
        w.Int(l.keepPosition);
        w.Key("resumeFadeInTime");
        w.Int(l.resumeFadeInTime);
        w.Key("pauseFadeOutTime");
        w.Int(l.pauseFadeOutTime);
        w.Key("unpauseFadeInTime");
        w.Int(l.unpauseFadeInTime);
        w.EndObject();
    }
    w.EndArray();
    if (t.hasStageCount) {
        // For a count in 1..8000 the length of the stages array already says it, so the key is
        // left out and stages can be added or removed by hand without adjusting a number. Another
        // count, such as 0 or -1, cannot be told from the array and is written out.
        const bool counted = t.stageCount >= 1 && t.stageCount <= 8000;
        if (!counted) {
            w.Key("stageCount");
            w.Int(t.stageCount);
        }
        // Written even when empty: the key's presence tells fromJson that the file has a stage
        // block.
        w.Key("stages");
        w.StartArray();
        for (const auto& s : t.stages) {
            w.StartObject();
            w.Key("name");
            writeString(w, s.name);
            w.Key("labels");
            w.StartArray();
            for (std::int32_t index : s.labels) w.Int(index);
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
    }
    if (!t.trailing.empty()) {
        w.Key("trailing");
        w.String(toHex(std::string(t.trailing.begin(), t.trailing.end())).c_str());
    }
    w.EndObject();
    // The closing newline is added because the writer does not end its output with one.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// The error string must come in empty: the field readers skip their work once it holds text, and
// the final result is whether it is still empty. On failure t may be partly filled.
bool fromJson(const std::string& text, RawTable& t, std::string& error) {
    t = RawTable{};
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the table must be a JSON object";
        return false;
    }
    // A missing key counts as success and leaves out unchanged; only a value of the wrong type
    // fails.
    auto readInt = [&](const char* key, std::int32_t& out) {
        if (!doc.HasMember(key)) return true;
        if (!doc[key].IsInt()) {
            error = std::string("\"") + key + "\" must be an integer";
            return false;
        }
        out = doc[key].GetInt();
        return true;
    };
    std::int32_t stageCount = 0;
    // Remembered apart from the value, because a stored count of 0 differs from no count at all.
    const bool hasCount = doc.HasMember("stageCount");
    if (!readInt("voiceCount", t.voiceCount) || !readInt("stageCount", stageCount)) return false;
    std::string trailing;
    if (doc.HasMember("trailing")) {
        // Decoded into a string, which is what fromHex fills, and copied into the byte vector near
        // the end.
        if (!doc["trailing"].IsString() || !fromHex(doc["trailing"].GetString(), trailing)) {
            error = "\"trailing\" must be a hex string";
            return false;
        }
    }
    if (!readList(doc, "masters", t.masters, error, [](FieldReader& in, RawMaster& m) {
            in.str("name", m.name);
            in.f32("volume", m.volume);
        })) {
        return false;
    }
    if (!readList(doc, "categories", t.categories, error, [](FieldReader& in, RawCategory& c) {
            in.str("name", c.name);
            in.i32("maxPlaybacks", c.maxPlaybacks);
            in.f32("volume", c.volume);
            in.i32("priority", c.priority);
            in.str("master", c.master);
        })) {
        return false;
    }
    // A new label field needs a line here as well as in RawLabel, toJson, encode and decode, where
    // the smallest label size changes too.
    if (!readList(doc, "labels", t.labels, error, [](FieldReader& in, RawLabel& l) {
            in.str("name", l.name);
            in.str("file", l.file);
            in.i32("loadType", l.loadType);
            in.f32("volume", l.volume);
            in.str("category", l.category);
            in.str("group", l.group);
            in.i32("priority", l.priority);
            in.i32("loopStart", l.loopStart);
            in.i32("loopEnd", l.loopEnd);
            in.i32("fadeInTime", l.fadeInTime);
            in.i32("fadeOutTime", l.fadeOutTime);
            in.f32("pan", l.pan);
            in.i32("pitch", l.pitch);
            in.i32("maxPlaybacksMode", l.maxPlaybacksMode);
            in.i32("reserveOnLimit", l.reserveOnLimit);
            in.i32("maxPlaybacks", l.maxPlaybacks);
            in.str("duckCategory", l.duckCategory);
            in.i32("duckStartDelay", l.duckStartDelay);
            in.i32("duckFadeTime", l.duckFadeTime);
            in.i32("duckReleaseTime", l.duckReleaseTime);
            in.f32("duckVolume", l.duckVolume);
            in.i32("keepPosition", l.keepPosition);
            in.i32("resumeFadeInTime", l.resumeFadeInTime);
            in.i32("pauseFadeOutTime", l.pauseFadeOutTime);
            in.i32("unpauseFadeInTime", l.unpauseFadeInTime);
        })) {
        return false;
    }
    // Either key is enough to mark the block as there; with neither, encode ends the table after
    // the labels.
    t.hasStageCount = doc.HasMember("stages") || hasCount;
    if (!readList(doc, "stages", t.stages, error, [](FieldReader& in, RawStage& s) {
            in.str("name", s.name);
            in.ints("labels", s.labels);
        })) {
        return false;
    }
    // An explicit count wins, otherwise the array is counted: three stages without the key give 3,
    // while "stageCount": 0 with an empty array stays 0.
    t.stageCount = hasCount ? stageCount : static_cast<std::int32_t>(t.stages.size());
    t.trailing.assign(trailing.begin(), trailing.end());
    // Known top-level keys.
    // Indexed, not iterated: the iterator's comparison is ambiguous in C++20 for clang.
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
        std::string key = (doc.MemberBegin() + i)->name.GetString();
        // The root object does not go through FieldReader, so its keys are checked against this
        // list; a new top-level key must be added here or it is refused.
        if (key != "voiceCount" && key != "masters" && key != "categories" && key != "labels" &&
            key != "stages" && key != "stageCount" && key != "trailing") {
            error = "table: unknown key \"" + key + "\"";
            return false;
        }
    }
    return error.empty();
}

}  // namespace sdt
