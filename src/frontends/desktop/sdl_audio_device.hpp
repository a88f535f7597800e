#pragma once
// The sound card: an SDL audio device (float32 stereo, 44100 Hz) whose callback pulls
// the engine mixer on SDL's audio thread.
#include <SDL.h>

#include <condition_variable>
#include <mutex>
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

    // Set before start: when SDL writes the sound to a file (its "disk" driver), the mixer
    // runs in step with the game's frames, so a scripted run gives the same samples each time.
    void stepWhenRecording(bool on) { stepWhenRecording_ = on; }
    bool inStep() const { return inStep_; }
    // Game thread, in step: `frames` more frames of sound may be mixed; waits while a whole
    // buffer of them is due, so the device never mixes ahead of or behind the game.
    void release(int frames);

private:
    static void Callback(void* self, Uint8* stream, int length);

    engine::AudioMixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::string error_;
    bool stepWhenRecording_ = false;
    bool inStep_ = false;
    std::mutex stepMutex_;
    std::condition_variable stepChanged_;
    long released_ = 0;  // frames the game has let the device mix and it has not yet
    int wanted_ = 1024;  // frames the device asks for at a time
    bool stopping_ = false;
};

}  // namespace corvane::Sumvale::Desktop
