#pragma once
// A sound recipe: layers of filtered noise and tones, each with an envelope,
// summed and scaled to a target peak.

#include <string>
#include <vector>

namespace soundgen {

struct Layer {
    enum class Kind { Noise, Tone } kind = Kind::Tone;
    double start = 0.0;     // s
    double attack = 0.002;  // s, linear rise
    double decay = 0.05;    // s, exponential time constant after the attack
    double hold = 0.0;      // s at full level between attack and decay
    double gain = 1.0;
    double pan = 0.0;                    // -1..1, stereo sounds only
    double freq = 440.0;                 // Hz: tone pitch, or filter centre for noise
    double freqEnd = 0.0;                // Hz at the end of the layer (0 = no glide)
    double glide = 0.05;                 // s the glide takes
    std::vector<double> harmonics{1.0};  // tone partial amplitudes
    std::string filter = "bandpass";     // noise: bandpass, lowpass, highpass
    double q = 1.0;
    int repeat = 1;           // copies of the layer...
    double interval = 0.0;    // ...this far apart (s)
    double jitter = 0.0;      // ± random shift of each copy (s)
    double repeatGain = 1.0;  // gain factor from one copy to the next
};

struct Sound {
    std::string file;
    int sampleRate = 44100;
    int channels = 1;
    double length = 0.2;     // s
    double peak = 0.3;       // largest sample after scaling (full scale = 1)
    double fadeOut = 0.005;  // s, removes a click at the end
    unsigned seed = 1;
    std::vector<Layer> layers;
};

struct RecipeBook {
    double quality = 0.4;  // Vorbis VBR quality
    std::vector<Sound> sounds;
};

// False with `error` set when the recipe file is not valid.
bool loadRecipes(const std::string& path, RecipeBook& out, std::string& error);

}  // namespace soundgen
