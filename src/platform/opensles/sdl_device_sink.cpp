#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/opensles/audio_output.h"
#include "platform/opensles/audio_sink.h"
#include "platform/opensles/mixer.h"
#include "platform/opensles/output_wake.h"

namespace audio_out {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its own lines on stderr for every device it cannot
// open (eight of them without a sound card) while SDL looks for one; what
// matters is in the one line open() leaves in the error. Looked up rather
// than linked: SDL brings ALSA in only when it was built with it.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
}

// The SDL audio device: SDL's thread pulls blocks straight from the mixer.
//
// While no player needs it the device is closed, and opened again when one
// starts (well under a block with the drivers we know). Pausing would not do:
// a paused SDL 2 device keeps its thread waking at the block rate to write
// silence, which costs about as much as mixing it.
class DeviceSink final : public AudioSink {
public:
    ~DeviceSink() override { close(); }

    bool open(Mixer* mixer, std::string& error) override {
        quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        mixer_ = mixer;
        idleLimit_ = idleFramesBeforeSleep();
        if (!openDevice(error)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            mixer_ = nullptr;
            return false;
        }
        wake_.reset();
        mixer_->setWake(&wake_);
        control_ = std::thread(&DeviceSink::control, this);
        return true;
    }

    void close() override {
        if (!mixer_) return;
        wake_.stop();
        if (control_.joinable()) control_.join();
        if (fallback_) {
            fallback_->close();
            fallback_.reset();
        } else {
            mixer_->setWake(nullptr);
        }
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running pull
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_ = nullptr;
    }

    const char* name() const override { return fellBack_.load() ? "null" : "device"; }

private:
    // Control thread only, or before it starts: opens the default device and
    // starts its pulls.
    bool openDevice(std::string& error) {
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = kOutputChannels;
        want.samples = kBlockFrames;
        want.callback = &DeviceSink::pull;
        want.userdata = this;
        SDL_AudioSpec have{};
        idleFrames_ = 0;  // no SDL thread runs for this sink now
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // Closes the device when the pulls ask for it, and opens it again when a
    // player starts. SDL forbids this from its own thread (it holds the
    // device lock there), and no lock of ours is held around the SDL calls.
    void control() {
        while (wake_.waitForSleepRequest()) {
            if (mixer_->active()) continue;  // a player started since the request
            SDL_CloseAudioDevice(device_);   // waits for a running pull; none follows
            device_ = 0;
            // A player that started before the last pull's clear() is active
            // now; one that started after it has rung.
            if (!mixer_->active() && !wake_.waitForRing()) return;
            if (wake_.stopped()) return;
            std::string error;
            if (!openDevice(error)) {
                fallBack(error);
                return;
            }
        }
    }

    // The device went away while asleep: players still have to play out, so
    // the null sink takes over for the rest of the run.
    void fallBack(const std::string& error) {
        std::fprintf(stderr,
                     "verdanell: the audio device could not be opened again (%s); "
                     "running without sound output\n",
                     error.c_str());
        mixer_->setWake(nullptr);
        auto sink = makeNullSink(true);
        std::string ignored;
        sink->open(mixer_, ignored);  // cannot fail
        fallback_ = std::move(sink);
        fellBack_.store(true);
    }

    static void SDLCALL pull(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<DeviceSink*>(userdata);
        auto* out = reinterpret_cast<float*>(stream);
        std::size_t frames = static_cast<std::size_t>(len) / (sizeof(float) * kOutputChannels);
        self->wake_.clear();
        const bool busy = self->mixer_->render(out, frames);
        observeBlock(out, frames);
        self->countIdle(busy, frames);
    }

    // SDL's thread: asks for sleep after a run of idle frames, again on every
    // idle block until it comes (the control thread skips a request while a
    // player is active), and takes the request back when a block turns busy.
    void countIdle(bool busy, std::size_t frames) {
        if (busy) {
            if (idleFrames_ >= idleLimit_) wake_.cancelSleep();
            idleFrames_ = 0;
            return;
        }
        if (idleFrames_ < idleLimit_) idleFrames_ += frames;
        if (idleFrames_ >= idleLimit_) wake_.requestSleep();
    }

    Mixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;  // 0 while asleep; written by the control thread once running
    std::size_t idleFrames_ = 0;    // SDL's thread, or the control thread while none runs
    std::size_t idleLimit_ = 0;     // frames, read at open
    OutputWake wake_;
    std::thread control_;
    std::unique_ptr<AudioSink> fallback_;  // set by the control thread before it ends
    std::atomic<bool> fellBack_{false};
};

}  // namespace

std::unique_ptr<AudioSink> makeDeviceSink() { return std::make_unique<DeviceSink>(); }

}  // namespace audio_out
