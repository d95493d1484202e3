#pragma once
// Host and test controls of our OpenSL ES stand-in: where the mixed output
// goes. Chosen before the engine's output mix is realized.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio_out {

constexpr int kOutputRate = 44100;  // Hz, what every sink receives
constexpr int kOutputChannels = 2;  // interleaved stereo float
constexpr int kBlockFrames = 512;   // frames mixed per sink pull (about 11.6 ms)

enum class SinkKind {
    Device,   // the SDL audio device; falls back to Null when none can be opened
    Null,     // consumes and discards
    Capture,  // writes what would be heard to a WAV file (and/or keeps it in memory)
};

struct OutputOptions {
    SinkKind sink = SinkKind::Device;
    std::string capturePath;    // Capture: 16-bit WAV file, empty = none
    bool keepInMemory = false;  // Capture: keep the samples for capturedSamples()
    // Null and Capture: true = a thread pulls blocks at real-time pace;
    // false = nothing is mixed until renderNow() is called.
    bool realTime = true;
    // Device and real-time Null: they stop pulling once no player has needed
    // them for this long, as a phone's output goes to standby, and a starting
    // player wakes them. Long enough that the moves of a game keep the output
    // awake and the tail of a sound never makes it flap.
    int idleMsBeforeSleep = 2000;
};

// Takes effect at the next output-mix Realize.
void setOutputOptions(const OutputOptions& options);
OutputOptions outputOptions();
// idleMsBeforeSleep of the options, in frames.
std::size_t idleFramesBeforeSleep();

// "device", "null" or "capture" for the running output mix; "" when none runs.
std::string activeSinkName();

// Manual pacing (realTime false): mixes `frames` frames on the calling thread,
// which then acts as the audio thread (buffer-queue callbacks run on it).
// Returns the frames mixed, 0 when no manually paced sink is running.
std::size_t renderNow(std::size_t frames);

// Capture sink with keepInMemory: interleaved stereo samples mixed so far.
std::vector<float> capturedSamples();
void clearCaptured();

// Blocks handed on by every sink since the process started; a sleeping
// output adds none.
std::uint64_t blocksPulled();

// Latency probe: after arming, the first mixed block with a sample whose
// magnitude exceeds `threshold` records the time it was handed to the sink.
void armSignalDetector(float threshold);
// True and *when set once a signal was seen, false after timeoutMs.
bool waitForSignal(std::chrono::steady_clock::time_point* when, int timeoutMs);

}  // namespace audio_out
