/*
 * Converts between the bytes of a .sdt file and a RawTable, keeping what is needed to write the
 * same bytes again. Decoding walks one cursor through the voice count, masters, categories, labels
 * and an optional stage block, then stores what is left as trailing bytes. Encoding writes the
 * same fields in the same order, so the two functions must change together. Numbers are 4 bytes,
 * little-endian, and strings are a length followed by that many bytes.
 */
#include <cstring>

#include "sdt_document.h"
#include "sound/table/sdt_reader.h"

namespace sdt {

namespace {

class Decoder {
public:
    // Keeps a reference, so the byte vector must outlive the decoder.
    explicit Decoder(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // Builds the value byte by byte, so the host's byte order does not matter: 2c 01 00 00 gives
    // 300. When fewer than 4 bytes remain, the cursor stays where it is.
    bool i32(std::int32_t& v) {
        if (remaining() < 4) return false;
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        std::memcpy(&v, &u, 4);
        pos_ += 4;
        return true;
    }
    bool f32(float& v) {
        std::int32_t bits;
        if (!i32(bits)) return false;
        // The bits are copied, not converted, so NaN and infinity come through.
        std::memcpy(&v, &bits, 4);
        return true;
    }
    // Same rule as the table reader: a length outside 1..512 is an absent string.
    bool str(RawString& s) {
        std::int32_t length;
        if (!i32(length)) return false;
        s = RawString{};
        if (length < 1 || length > dnsound::SdtReader::kMaxStringLength) {
            // An absent string takes up just its 4 length bytes; the odd length is kept so that
            // putStr can write it back.
            s.length = length;
            return true;
        }
        if (remaining() < static_cast<std::size_t>(length)) return false;
        s.present = true;
        s.text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        return true;
    }
    // The subtraction cannot wrap, because the cursor moves only after a check that enough bytes
    // remain.
    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::vector<std::uint8_t> rest() const {
        return std::vector<std::uint8_t>(bytes_.begin() + static_cast<long>(pos_), bytes_.end());
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

void putI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void putF32(std::vector<std::uint8_t>& out, float f) {
    std::int32_t v;
    std::memcpy(&v, &f, 4);
    putI32(out, v);
}

// The mirror of Decoder::str: an absent string is its stored length alone, a present one takes its
// length from the text.
void putStr(std::vector<std::uint8_t>& out, const RawString& s) {
    if (!s.present) {
        putI32(out, s.length);
        return;
    }
    putI32(out, static_cast<std::int32_t>(s.text.size()));
    out.insert(out.end(), s.text.begin(), s.text.end());
}

}  // namespace

int decode(const std::vector<std::uint8_t>& bytes, RawTable& t) {
    t = RawTable{};
    Decoder in(bytes);
    std::int32_t count;
    // A master needs at least 8 bytes, a string length and a volume. Dividing what remains by 8
    // bounds the count before the resize: 100 bytes left allow at most 12 masters, so a corrupt
    // count cannot ask for a huge allocation.
    if (!in.i32(t.voiceCount) || !in.i32(count) || count < 0 ||
        static_cast<std::size_t>(count) > in.remaining() / 8) {
        return 4;
    }
    t.masters.resize(static_cast<std::size_t>(count));
    for (auto& m : t.masters) {
        if (!in.str(m.name) || !in.f32(m.volume)) return 4;
    }
    // Five fields of at least 4 bytes make 20 per category.
    if (!in.i32(count) || count < 0 || static_cast<std::size_t>(count) > in.remaining() / 20) {
        return 5;
    }
    t.categories.resize(static_cast<std::size_t>(count));
    for (auto& c : t.categories) {
        if (!in.str(c.name) || !in.i32(c.maxPlaybacks) || !in.f32(c.volume) || !in.i32(c.priority) ||
            !in.str(c.master)) {
            return 5;
        }
    }
    // Twenty-five fields of at least 4 bytes make 100 per label; a new label field changes this
    // divisor too.
    if (!in.i32(count) || count < 0 || static_cast<std::size_t>(count) > in.remaining() / 100) {
        return 6;
    }
    t.labels.resize(static_cast<std::size_t>(count));
    for (auto& l : t.labels) {
        if (!in.str(l.name) || !in.str(l.file) || !in.i32(l.loadType) || !in.f32(l.volume) ||
            !in.str(l.category) || !in.str(l.group) || !in.i32(l.priority) || !in.i32(l.loopStart) ||
            !in.i32(l.loopEnd) || !in.i32(l.fadeInTime) || !in.i32(l.fadeOutTime) || !in.f32(l.pan) ||
            !in.i32(l.pitch) || !in.i32(l.maxPlaybacksMode) || !in.i32(l.reserveOnLimit) ||
            !in.i32(l.maxPlaybacks) || !in.str(l.duckCategory) || !in.i32(l.duckStartDelay) ||
            !in.i32(l.duckFadeTime) || !in.i32(l.duckReleaseTime) || !in.f32(l.duckVolume) ||
            !in.i32(l.keepPosition) || !in.i32(l.resumeFadeInTime) || !in.i32(l.pauseFadeOutTime) ||
            !in.i32(l.unpauseFadeInTime)) {
            return 6;
        }
    }
    // The stage block is optional. With fewer than 4 bytes left there is no count, and those bytes
    // go to trailing.
    if (in.remaining() >= 4) {
        t.hasStageCount = true;
        in.i32(t.stageCount);
        // With a count outside this range no stages are read, and whatever follows it becomes
        // trailing.
        if (t.stageCount >= 1 && t.stageCount <= 8000) {
            t.stages.resize(static_cast<std::size_t>(t.stageCount));
            for (auto& s : t.stages) {
                std::int32_t n;
                if (!in.str(s.name)) return 6;
                if (!in.i32(n) || n < 0 || static_cast<std::size_t>(n) > in.remaining() / 4) {
                    return 12;
                }
                s.labels.resize(static_cast<std::size_t>(n));
                // The reads need no check: n was held to a quarter of the remaining bytes.
                for (auto& index : s.labels) in.i32(index);
            }
        }
    }
    t.trailing = in.rest();
    return 0;
}

std::vector<std::uint8_t> encode(const RawTable& t) {
    std::vector<std::uint8_t> out;
    putI32(out, t.voiceCount);
    putI32(out, static_cast<std::int32_t>(t.masters.size()));
    for (const auto& m : t.masters) {
        putStr(out, m.name);
        putF32(out, m.volume);
    }
    putI32(out, static_cast<std::int32_t>(t.categories.size()));
    for (const auto& c : t.categories) {
        putStr(out, c.name);
        putI32(out, c.maxPlaybacks);
        putF32(out, c.volume);
        putI32(out, c.priority);
        putStr(out, c.master);
    }
    putI32(out, static_cast<std::int32_t>(t.labels.size()));
    for (const auto& l : t.labels) {
        putStr(out, l.name);
        putStr(out, l.file);
        putI32(out, l.loadType);
        putF32(out, l.volume);
        putStr(out, l.category);
        putStr(out, l.group);
        putI32(out, l.priority);
        putI32(out, l.loopStart);
        putI32(out, l.loopEnd);
        putI32(out, l.fadeInTime);
        putI32(out, l.fadeOutTime);
        putF32(out, l.pan);
        putI32(out, l.pitch);
        putI32(out, l.maxPlaybacksMode);
        putI32(out, l.reserveOnLimit);
        putI32(out, l.maxPlaybacks);
        putStr(out, l.duckCategory);
        putI32(out, l.duckStartDelay);
        putI32(out, l.duckFadeTime);
        putI32(out, l.duckReleaseTime);
        putF32(out, l.duckVolume);
        putI32(out, l.keepPosition);
        putI32(out, l.resumeFadeInTime);
        putI32(out, l.pauseFadeOutTime);
        putI32(out, l.unpauseFadeInTime);
    }
    // A table that ended after its labels gets no count here, not even a zero, which would add 4
    // bytes.
    if (t.hasStageCount) {
        putI32(out, t.stageCount);
        for (const auto& s : t.stages) {
            putStr(out, s.name);
            putI32(out, static_cast<std::int32_t>(s.labels.size()));
            for (std::int32_t index : s.labels) putI32(out, index);
        }
    }
    out.insert(out.end(), t.trailing.begin(), t.trailing.end());
    return out;
}

}  // namespace sdt
