/*
 * Renders a sound recipe to samples, interleaved when it is stereo. render adds every copy of
 * every layer into one buffer of doubles, fades out the end and then scales the whole to the
 * wanted peak. addLayer makes each sample from filtered noise or a sum of sines, shaped by
 * envelope and frequency. One Noise generator serves the whole sound, so the order of layers and
 * copies affects the result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Deterministic noise, so a build makes the same files every time.
class Noise {
public:
    // Unsigned arithmetic wraps, so any seed is valid; seed 0 starts from state 1.
    explicit Noise(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the upper 24 bits, since the low bits of such a generator repeat quickly. The
        // result lies in [-1, 1): 0 maps to -1 and the middle value, 1 << 23, to 0.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// RBJ biquad, coefficients recomputed as its frequency moves.
class Biquad {
public:
    Biquad(const std::string& kind, double q) : kind_(kind), q_(q) {}
    // Must run before process for the filter to have an effect, as the initial coefficients pass
    // the input through. The frequency is capped at 0.45 of the rate, 19845 Hz at 44100, to stay
    // below half the rate. Past samples are kept, so retuning in mid-sound does not restart the
    // filter.
    void tune(double freq, double rate) {
        double w = 2.0 * kPi * std::min(freq, rate * 0.45) / rate;
        double alpha = std::sin(w) / (2.0 * q_);
        double c = std::cos(w);
        double b0, b1, b2;
        if (kind_ == "lowpass") {
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
        } else if (kind_ == "highpass") {
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
        } else {
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
        }
        double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    double process(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value moves first; the other order would lose it.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    std::string kind_;
    double q_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double envelope(const Layer& l, double t) {
    if (t < 0.0) return 0.0;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.hold) return 1.0;
    return std::exp(-(t - l.hold) / l.decay);
}

// The frequency at time t: an exponential glide from freq to freqEnd.
double frequency(const Layer& l, double t) {
    if (l.freqEnd <= 0.0 || l.glide <= 0.0) return l.freq;
    // Stays at freqEnd once the glide is over. From 400 to 100 Hz, the halfway point is 200 Hz,
    // the same ratio from either end.
    double k = std::min(t / l.glide, 1.0);
    return l.freq * std::pow(l.freqEnd / l.freq, k);
}

void addLayer(const Sound& sound, const Layer& l, double start, double gain, Noise& noise,
              std::vector<double>& mix) {
    const double rate = sound.sampleRate;
    const std::size_t frames = mix.size() / static_cast<std::size_t>(sound.channels);
    // A layer lasts until its envelope is 60 dB down.
    const double life = l.attack + l.hold + l.decay * 6.9;
    // A copy shifted before time 0 begins at frame 0 with its envelope already under way, because
    // t below is still measured from the real start.
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate);
    const auto last = std::min(frames, static_cast<std::size_t>((start + life) * rate) + 1);
    Biquad filter(l.filter, l.q);
    double phase = 0.0;
    // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and pan 0 leaves both
    // at 1.
    const double left = l.pan > 0 ? 1.0 - l.pan : 1.0;
    const double right = l.pan < 0 ? 1.0 + l.pan : 1.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / rate - start;
        const double f = frequency(l, t);
        double v;
        if (l.kind == Layer::Kind::Noise) {
            // Retuning needs a sine and a cosine, so it is done every 32 frames. Counting from
            // first makes sure that the filter is tuned before its first sample.
            if ((i - first) % 32 == 0) filter.tune(f, rate);
            v = filter.process(noise.next());
        } else {
            v = 0.0;
            for (std::size_t h = 0; h < l.harmonics.size(); ++h) {
                // Skips partials too close to half the rate, which would fold back as false tones.
                // At 44100 Hz a 5000 Hz tone keeps its third partial at 15000 and drops the fourth
                // at 20000.
                if (f * static_cast<double>(h + 1) < rate * 0.45) {
                    v += l.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
                }
            }
            // Adding up the phase step by step keeps the wave continuous while the pitch glides.
            // Wrapping by a full turn is harmless because the partials are whole multiples.
            phase += 2.0 * kPi * f / rate;
            if (phase > 2.0 * kPi) phase -= 2.0 * kPi;
        }
        v *= envelope(l, t) * gain;
        if (sound.channels == 1) {
            mix[i] += v;
        } else {
            mix[2 * i] += v * left;
            mix[2 * i + 1] += v * right;
        }
    }
}

}  // namespace

std::vector<float> render(const Sound& sound) {
    const auto frames = static_cast<std::size_t>(sound.length * sound.sampleRate);
    std::vector<double> mix(frames * static_cast<std::size_t>(sound.channels), 0.0);
    Noise noise(sound.seed);
    for (const Layer& l : sound.layers) {
        double gain = l.gain;
        for (int k = 0; k < l.repeat; ++k) {
            // A number is drawn even when jitter is 0, so turning jitter on does not itself use up
            // an extra one.
            double start = l.start + k * l.interval + l.jitter * noise.next();
            addLayer(sound, l, start, gain, noise, mix);
            // With gain 1, repeatGain 0.5 and three copies, the gains are 1, 0.5 and 0.25.
            gain *= l.repeatGain;
        }
    }
    // End without a click.
    const auto fade = std::min(frames, static_cast<std::size_t>(sound.fadeOut * sound.sampleRate));
    // Counts back from the end: a fade of 4 frames multiplies the last frame by 0 and those before
    // it by 0.25, 0.5 and 0.75.
    for (std::size_t i = 0; i < fade; ++i) {
        double g = static_cast<double>(i) / static_cast<double>(fade);
        for (int c = 0; c < sound.channels; ++c) {
            mix[(frames - 1 - i) * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(c)] *=
                g;
        }
    }
    // Measured after the fade, so the finished sound still reaches its peak. A mix peaking at 1.5
    // with a target of 0.3 is scaled by 0.2; a silent one gets 0, which avoids dividing by zero.
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    const double scale = peak > 0.0 ? sound.peak / peak : 0.0;
    std::vector<float> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * scale);
    return out;
}

}  // namespace soundgen
