#pragma once
// Writes 16-bit PCM WAV files. The header's sizes are brought up to date about
// once a second and on close, so a capture cut short still reads.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace audio_out {

class WavWriter {
public:
    ~WavWriter();
    bool open(const std::string& path, int sampleRate, int channels);
    // Interleaved float samples in -1..1 (clipped).
    void write(const float* samples, std::size_t count);
    void close();
    bool isOpen() const { return file_ != nullptr; }

private:
    void writeHeader();

    std::FILE* file_ = nullptr;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::uint64_t dataBytes_ = 0;
    std::uint64_t headerBytes_ = 0;  // data size the header last stated
};

}  // namespace audio_out
