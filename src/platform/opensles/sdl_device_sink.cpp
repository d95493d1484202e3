#include <SDL.h>

#include "platform/opensles/audio_output.h"
#include "platform/opensles/audio_sink.h"
#include "platform/opensles/mixer.h"

namespace audio_out {

namespace {

// The SDL audio device: SDL's thread pulls blocks straight from the mixer.
class DeviceSink final : public AudioSink {
public:
    ~DeviceSink() override { close(); }

    bool open(Mixer* mixer, std::string& error) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = kOutputChannels;
        want.samples = kBlockFrames;
        want.callback = &DeviceSink::pull;
        want.userdata = this;
        mixer_ = mixer;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void close() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "device"; }

private:
    static void SDLCALL pull(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<DeviceSink*>(userdata);
        auto* out = reinterpret_cast<float*>(stream);
        std::size_t frames = static_cast<std::size_t>(len) / (sizeof(float) * kOutputChannels);
        self->mixer_->render(out, frames);
        observeBlock(out, frames);
    }

    Mixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioSink> makeDeviceSink() { return std::make_unique<DeviceSink>(); }

}  // namespace audio_out
