#pragma once
// The sound card: an SDL audio device (float32 stereo, 44100 Hz) whose callback pulls
// the engine mixer on SDL's audio thread.
#include <SDL.h>

#include <string>

#include "engine/audio.hpp"

namespace corvane::Sumvale::Desktop {

class SdlAudioDevice : public engine::AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    ~SdlAudioDevice() override;
    // False (with error()) when no device opens; the game then runs silently.
    bool start(engine::AudioMixer& mixer) override;
    // Waits for a running callback to end; after it the mixer is not touched again.
    void stop() override;
    const std::string& error() const { return error_; }

private:
    static void Callback(void* self, Uint8* stream, int length);

    engine::AudioMixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::string error_;
};

}  // namespace corvane::Sumvale::Desktop
