#pragma once
// Measures captured stereo audio: level, pitch and where sound starts and ends.

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/opensles/audio_output.h"

// Output into memory, mixed only when a test calls audio_out::renderNow; the
// capture starts empty.
inline void captureManually() {
    audio_out::OutputOptions options;
    options.sink = audio_out::SinkKind::Capture;
    options.keepInMemory = true;
    options.realTime = false;
    audio_out::setOutputOptions(options);
    audio_out::clearCaptured();
}

namespace capture {

constexpr int kRate = 44100;

struct Span {
    std::size_t first;  // frame
    std::size_t count;
};

inline float sample(const std::vector<float>& s, std::size_t frame, int channel) {
    return s[frame * 2 + static_cast<std::size_t>(channel)];
}

inline std::size_t frames(const std::vector<float>& s) { return s.size() / 2; }

// RMS of one channel over [first, first + count).
inline double rms(const std::vector<float>& s, int channel, std::size_t first, std::size_t count) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = first; i < first + count && i < frames(s); ++i, ++n) {
        double v = sample(s, i, channel);
        sum += v * v;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

inline double peak(const std::vector<float>& s) {
    double p = 0.0;
    for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

// Frequency from zero crossings of one channel over a span.
inline double frequency(const std::vector<float>& s, int channel, std::size_t first, std::size_t count) {
    int crossings = 0;
    for (std::size_t i = first + 1; i < first + count && i < frames(s); ++i) {
        if ((sample(s, i - 1, channel) < 0.0f) != (sample(s, i, channel) < 0.0f)) ++crossings;
    }
    return crossings / 2.0 / (static_cast<double>(count) / kRate);
}

// Number of 10 ms windows whose RMS (either channel) is above `threshold`.
inline std::size_t loudWindows(const std::vector<float>& s, double threshold) {
    const std::size_t window = kRate / 100;
    std::size_t loud = 0;
    for (std::size_t f = 0; f + window <= frames(s); f += window) {
        if (rms(s, 0, f, window) > threshold || rms(s, 1, f, window) > threshold) ++loud;
    }
    return loud;
}

// First and last frame above `threshold` in either channel (count 0 when silent).
inline Span sounding(const std::vector<float>& s, double threshold) {
    std::size_t first = 0, last = 0;
    bool found = false;
    for (std::size_t i = 0; i < frames(s); ++i) {
        if (std::fabs(sample(s, i, 0)) > threshold || std::fabs(sample(s, i, 1)) > threshold) {
            if (!found) first = i;
            found = true;
            last = i;
        }
    }
    return found ? Span{first, last - first + 1} : Span{0, 0};
}

}  // namespace capture
