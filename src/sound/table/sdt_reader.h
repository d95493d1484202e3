#pragma once
// Reads the fields of a .sdt file: little-endian 32-bit numbers and
// length-prefixed strings, never past the end of the data.

#include <cstddef>
#include <cstdint>

namespace dnsound {

class SdtReader {
public:
    static constexpr int kMaxStringLength = 512;

    SdtReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }

    // False when the field does not lie inside the data. Negative values read
    // as -1 (and -1.0); a NaN float counts as negative.
    bool readInt(int& out);
    bool readFloat(float& out);
    // False when the length or the text does not lie inside the data. A length
    // outside 1..512 makes the string absent (out = null), only the length read.
    // A present string is a new char[] the caller owns.
    bool readString(char*& out);

    // The raw forms, for the dump tool.
    bool readRawInt(std::int32_t& out);
    bool readRawFloat(float& out);

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace dnsound
