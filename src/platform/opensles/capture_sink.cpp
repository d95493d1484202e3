#include <mutex>
#include <vector>

#include "platform/opensles/audio_output.h"
#include "platform/opensles/paced_sink.h"
#include "platform/opensles/wav_writer.h"

namespace audio_out {

namespace {

// Never destroyed, like the sink thread that writes them.
std::mutex& captureMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

std::vector<float>& captureStore() {
    static std::vector<float>* samples = new std::vector<float>;
    return *samples;
}

// Writes what would be heard to a WAV file, and keeps it for tests. It never
// sleeps: a sound's lead-in is measured on its timeline, silence included.
class CaptureSink final : public PacedSink {
public:
    CaptureSink(std::string path, bool keep, bool realTime)
        : PacedSink(realTime, false), path_(std::move(path)), keep_(keep) {}
    ~CaptureSink() override { close(); }
    const char* name() const override { return "capture"; }

protected:
    bool openOutput(std::string& error) override {
        if (path_.empty()) return true;
        if (!wav_.open(path_, kOutputRate, kOutputChannels)) {
            error = "cannot write " + path_;
            return false;
        }
        return true;
    }
    void closeOutput() override { wav_.close(); }
    void consume(const float* block, std::size_t frames) override {
        wav_.write(block, frames * kOutputChannels);
        if (keep_) {
            std::lock_guard<std::mutex> lock(captureMutex());
            captureStore().insert(captureStore().end(), block, block + frames * kOutputChannels);
        }
    }

private:
    std::string path_;
    bool keep_;
    WavWriter wav_;
};

}  // namespace

std::unique_ptr<AudioSink> makeCaptureSink(const std::string& path, bool keepInMemory, bool realTime) {
    return std::make_unique<CaptureSink>(path, keepInMemory, realTime);
}

std::vector<float> capturedSamples() {
    std::lock_guard<std::mutex> lock(captureMutex());
    return captureStore();
}

void clearCaptured() {
    std::lock_guard<std::mutex> lock(captureMutex());
    captureStore().clear();
}

}  // namespace audio_out
