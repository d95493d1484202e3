/*
 * Decodes fields one at a time at a cursor that only moves forward. Each read starts in
 * readRawInt, so a number cut off by the end of the data leaves the cursor in place, while a
 * string with cut-off text has already used up its length.
 */
#include "sound/table/sdt_reader.h"

#include <cmath>
#include <cstring>

namespace dnsound {

bool SdtReader::readRawInt(std::int32_t& out) {
    if (remaining() < 4) return false;
    // Shifts build the value whatever the host's byte order or alignment: 2C 01 00 00 gives 300.
    const unsigned char* p = data_ + pos_;
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    std::memcpy(&out, &v, 4);
    pos_ += 4;
    return true;
}

bool SdtReader::readRawFloat(float& out) {
    std::int32_t bits;
    if (!readRawInt(bits)) return false;
    std::memcpy(&out, &bits, 4);
    return true;
}

bool SdtReader::readInt(int& out) {
    std::int32_t v;
    if (!readRawInt(v)) return false;
    out = v < 0 ? -1 : v;
    return true;
}

bool SdtReader::readFloat(float& out) {
    float v;
    if (!readRawFloat(v)) return false;
    // NaN fails every comparison, so it needs its own test.
    out = (v < 0.0f || std::isnan(v)) ? -1.0f : v;
    return true;
}

bool SdtReader::readString(char*& out) {
    out = nullptr;
    std::int32_t length;
    if (!readRawInt(length)) return false;
    if (length < 1 || length > kMaxStringLength) return true;  // absent
    if (remaining() < static_cast<std::size_t>(length)) return false;
    out = new char[static_cast<std::size_t>(length) + 1];
    std::memcpy(out, data_ + pos_, static_cast<std::size_t>(length));
    out[length] = '\0';
    pos_ += static_cast<std::size_t>(length);
    return true;
}

}  // namespace dnsound
