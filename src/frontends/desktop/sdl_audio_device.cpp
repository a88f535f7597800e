#include "frontends/desktop/sdl_audio_device.hpp"

namespace corvane::Sumvale::Desktop {

// Named, not dispatched: no subclass is left to call while this one is destroyed.
SdlAudioDevice::~SdlAudioDevice() { SdlAudioDevice::stop(); }

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = length / static_cast<int>(sizeof(float) * kChannels);
    device->mixer_->mix(reinterpret_cast<float*>(stream), frames, kChannels, kSampleRate);
}

bool SdlAudioDevice::start(engine::AudioMixer& mixer) {
    stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;  // about 23 ms: short enough that a tap's sound feels instant
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        stop();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::stop() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    mixer_ = nullptr;
}

}  // namespace corvane::Sumvale::Desktop
