/*
 * Streams float samples to disk as 16-bit PCM behind a 44-byte header whose sizes are unknown
 * until the end. open() writes the header with zero sizes, write() appends samples and at times
 * rewrites the header in place, and close() rewrites it a last time.
 */
#include "platform/opensles/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace audio_out {

namespace {

void put32(std::FILE* f, std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void put16(std::FILE* f, std::uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::string& path, int sampleRate, int channels) {
    // Finishes a capture still in progress while its handle is at hand.
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    sampleRate_ = sampleRate;
    channels_ = channels;
    // Cleared before the header is written, which would otherwise state the previous capture's
    // size.
    dataBytes_ = headerBytes_ = 0;
    writeHeader();
    return true;
}

void WavWriter::writeHeader() {
    headerBytes_ = dataBytes_;
    // A RIFF size cannot exceed 32 bits; longer captures keep the largest value.
    auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(dataBytes_, 0xFFFFFFDBu));
    std::fwrite("RIFF", 1, 4, file_);
    // This size counts everything after its own field: 36 header bytes plus the data. At the cap,
    // 0xFFFFFFDB + 36 is exactly 0xFFFFFFFF, so the sum does not wrap.
    put32(file_, 36 + data);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    put32(file_, 16);
    put16(file_, 1);  // PCM
    put16(file_, static_cast<std::uint16_t>(channels_));
    put32(file_, static_cast<std::uint32_t>(sampleRate_));
    put32(file_, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    put16(file_, static_cast<std::uint16_t>(channels_ * 2));
    put16(file_, 16);
    std::fwrite("data", 1, 4, file_);
    put32(file_, data);
}

void WavWriter::write(const float* samples, std::size_t count) {
    if (!file_) return;
    int16_t chunk[1024];
    while (count > 0) {
        std::size_t n = std::min<std::size_t>(count, 1024);
        for (std::size_t i = 0; i < n; ++i) {
            float v = std::clamp(samples[i], -1.0f, 1.0f);
            // 1.0 becomes 32767 and -1.0 becomes -32767.
            int s = static_cast<int>(std::lrint(v * 32767.0f));
            chunk[i] = static_cast<int16_t>(s);
        }
        // Samples are stored little-endian; this host is little-endian.
        std::fwrite(chunk, 2, n, file_);
        dataBytes_ += n * 2;
        samples += n;
        count -= n;
    }
    // One second at 44100 Hz in stereo is 44100 * 2 * 2 = 176400 bytes.
    if (dataBytes_ - headerBytes_ >= static_cast<std::uint64_t>(sampleRate_) * channels_ * 2) {
        long end = std::ftell(file_);
        std::fseek(file_, 0, SEEK_SET);
        writeHeader();
        // Back to the end, so that the next samples append instead of overwriting the start.
        std::fseek(file_, end, SEEK_SET);
        std::fflush(file_);
    }
}

void WavWriter::close() {
    if (!file_) return;
    std::fseek(file_, 0, SEEK_SET);
    writeHeader();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace audio_out
