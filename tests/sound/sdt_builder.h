/*
 * Turns plain structs into the byte layout of an .sdt table. Table::bytes() writes the voice
 * count, then counted lists of masters, categories and labels, and last an optional stage list,
 * passing each value through the chainable Bytes writer. The defaults make a small table whose
 * label names category "se" and whose category names master "SE", so a test sets just the fields
 * it is about. The order of the write calls is the format, and no value is checked on the way.
 */
#pragma once
// Builds .sdt bytes for tests: whole tables from records with defaults, or
// field by field for damaged ones.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace sdt_test {

class Bytes {
public:
    // Shifts out the lowest byte first, so the result does not depend on the host's byte order.
    // Working on an unsigned copy keeps the shifts well defined for negatives: -3 becomes FD FF FF
    // FF.
    Bytes& i32(std::int32_t v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    // Passes the bit pattern through unchanged, so NaN, infinity and the last digits of a fraction
    // survive.
    Bytes& f32(float f) {
        std::int32_t v;
        std::memcpy(&v, &f, 4);
        return i32(v);
    }
    // The length counts bytes and no terminator follows, so zero bytes inside the text are kept.
    // "SE" becomes 02 00 00 00 53 45.
    Bytes& str(const std::string& s) {
        i32(static_cast<std::int32_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // An optional string: absent is a zero length.
    Bytes& opt(const std::optional<std::string>& s) { return s ? str(*s) : i32(0); }

    std::vector<unsigned char> data;
};

struct Master {
    std::string name = "SE";
    float volume = 1.0f;
};

struct Category {
    std::string name = "se";
    int maxPlaybacks = 4;
    float volume = 1.0f;
    int priority = 0;
    std::string master = "SE";
};

struct Label {
    std::string name = "label";
    std::string file = "tone440.ogg";
    int loadType = 1;
    float volume = 1.0f;
    std::string category = "se";
    // Unset and empty give the same four zero bytes, so the output cannot tell them apart.
    std::optional<std::string> group;
    int priority = 0;
    int loopStart = 0;
    int loopEnd = 0;
    int fadeInTime = 0;
    int fadeOutTime = 0;
    float pan = 0.0f;
    int pitch = 0;
    int maxPlaybacksMode = 0;
    int reserveOnLimit = 0;
    int maxPlaybacks = 0;
    std::optional<std::string> duckCategory;
    int duckStartDelay = 0;
    int duckFadeTime = 0;
    int duckReleaseTime = 0;
    float duckVolume = 1.0f;
    int keepPosition = 0;
    int resumeFadeInTime = 0;
    int pauseFadeOutTime = 0;
    int unpauseFadeInTime = 0;
};

struct Stage {
    std::string name;
    std::vector<int> labels;
};

// Ten four-byte fields lie between the group and duckCategory strings and eight follow
// duckCategory; the hand-written label in the format tests counts on this.
inline void putLabel(Bytes& b, const Label& l) {
    b.str(l.name)
        .str(l.file)
        .i32(l.loadType)
        .f32(l.volume)
        .str(l.category)
        .opt(l.group)
        .i32(l.priority)
        .i32(l.loopStart)
        .i32(l.loopEnd)
        .i32(l.fadeInTime)
        .i32(l.fadeOutTime)
        .f32(l.pan)
        .i32(l.pitch)
        .i32(l.maxPlaybacksMode)
        .i32(l.reserveOnLimit)
        .i32(l.maxPlaybacks)
        .opt(l.duckCategory)
        .i32(l.duckStartDelay)
        .i32(l.duckFadeTime)
        .i32(l.duckReleaseTime)
        .f32(l.duckVolume)
        .i32(l.keepPosition)
        .i32(l.resumeFadeInTime)
        .i32(l.pauseFadeOutTime)
        .i32(l.unpauseFadeInTime);
}

struct Table {
    int voiceCount = 8;
    std::vector<Master> masters{Master{}};
    std::vector<Category> categories{Category{}};
    std::vector<Label> labels{Label{}};
    // Unset writes nothing after the labels, while an empty vector writes a count of 0. Both forms
    // are needed, because they differ by four bytes.
    std::optional<std::vector<Stage>> stages;

    std::vector<unsigned char> bytes() const {
        Bytes b;
        b.i32(voiceCount).i32(static_cast<std::int32_t>(masters.size()));
        for (const auto& m : masters) b.str(m.name).f32(m.volume);
        b.i32(static_cast<std::int32_t>(categories.size()));
        for (const auto& c : categories) {
            b.str(c.name).i32(c.maxPlaybacks).f32(c.volume).i32(c.priority).str(c.master);
        }
        b.i32(static_cast<std::int32_t>(labels.size()));
        for (const auto& l : labels) putLabel(b, l);
        if (stages) {
            b.i32(static_cast<std::int32_t>(stages->size()));
            for (const auto& s : *stages) {
                b.str(s.name).i32(static_cast<std::int32_t>(s.labels.size()));
                for (int i : s.labels) b.i32(i);
            }
        }
        return b.data;
    }
};

}  // namespace sdt_test
