#include "frontends/desktop/sdl_audio_device.hpp"

namespace corvane::Sumvale::Desktop {

// Named, not dispatched: no subclass is left to call while this one is destroyed.
SdlAudioDevice::~SdlAudioDevice() { SdlAudioDevice::stop(); }

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = length / static_cast<int>(sizeof(float) * kChannels);
    if (device->inStep_) {
        std::unique_lock lock(device->stepMutex_);
        device->wanted_ = frames;
        device->stepChanged_.notify_all();
        device->stepChanged_.wait(lock, [&] { return device->released_ >= frames || device->stopping_; });
        if (device->stopping_) {
            SDL_memset(stream, 0, static_cast<size_t>(length));
            return;
        }
    }
    // In step the game waits while this mixes: it goes on once the frames are taken.
    device->mixer_->mix(reinterpret_cast<float*>(stream), frames, kChannels, kSampleRate);
    if (device->inStep_) {
        std::lock_guard lock(device->stepMutex_);
        device->released_ -= frames;
        device->stepChanged_.notify_all();
    }
}

void SdlAudioDevice::release(int frames) {
    if (!inStep_) return;
    std::unique_lock lock(stepMutex_);
    released_ += frames;
    stepChanged_.notify_all();
    stepChanged_.wait(lock, [&] { return released_ < wanted_ || stopping_; });
}

bool SdlAudioDevice::start(engine::AudioMixer& mixer) {
    stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    mixer_ = &mixer;
    const char* driver = SDL_GetCurrentAudioDriver();
    inStep_ = stepWhenRecording_ && driver && SDL_strcmp(driver, "disk") == 0;
    stopping_ = false;
    released_ = 0;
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
    {
        // A callback waiting for the game's frames lets go.
        std::lock_guard lock(stepMutex_);
        stopping_ = true;
        stepChanged_.notify_all();
    }
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    mixer_ = nullptr;
}

}  // namespace corvane::Sumvale::Desktop
