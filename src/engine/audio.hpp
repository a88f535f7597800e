#pragma once
// Audio: PCM clips, sources on nodes and the mixer that the frontend's audio device pulls.
//
// Two threads touch audio data: the game thread changes sources, the device thread calls
// AudioMixer::mix. Every piece of voice state lives in the mixer behind one mutex; a
// voice holds its clip by shared pointer, so nothing it reads can be freed under it. A
// destroyed source takes its voices out of the mixer.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
    }
};

class AudioMixer;

// Plays one clip at a time (play/stop) plus any number of overlapping one-shots. One-shots
// follow the source's current volume and mute, scaled by their own volume scale.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip() const;
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const;
    void setVolume(float volume);  // clamped to 0..1
    bool loop() const;
    void setLoop(bool loop);  // also applies to the clip already playing
    bool mute() const;
    void setMute(bool mute);

    // Starts the clip from its beginning (nothing without a clip).
    void play();
    // Stops the clip and every one-shot still sounding.
    void stop();
    // The clip or any one-shot is sounding.
    bool isPlaying() const;
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // While this source sounds, the mixer turns every other source down (a voice over the
    // music and the effects).
    bool ducksOthers() const;
    void setDucksOthers(bool on);

    // Told about every one-shot as it starts (sound listings for tests and the driver).
    std::function<void(const AudioClip&, float volumeScale)> onOneShot;

    void onCreated() override;
    void onDestroyed() override;

private:
    struct State;
    friend class AudioMixer;

    AudioMixer& mixer() const;

    std::shared_ptr<State> state_;
    mutable AudioMixer* mixer_ = nullptr;
    bool registered_ = false;
};

// How the mixer shapes the sum: the dip under a ducking source, and a peak limiter that
// keeps every sample under the ceiling. The defaults leave the sum as it is, only held to
// -1..1 frame by frame.
struct MixDynamics {
    float duckGain = 1;        // other sources' gain while a ducking source sounds
    float duckAttack = 0;      // seconds to go down
    float duckRelease = 0;     // seconds to come back
    float ceiling = 1;         // no sample goes past it
    float limiterRelease = 0;  // seconds for the limiter to let go after a peak
};

class AudioMixer {
public:
    // At most this many one-shots sound at once per source; the oldest gives way.
    static constexpr size_t kMaxOneShots = 32;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Device thread: fills `frames` interleaved frames with the sum of every voice of
    // every registered source, ducked and limited as `dynamics` says, and moves the
    // voices on.
    void mix(float* out, int frames, int channels, int sampleRate);
    // Moves every voice on by `seconds` without producing sound, for runs with no audio
    // device (clips end, so isPlaying turns false as it would with sound).
    void advanceTime(float seconds);

    void registerSource(AudioSource& source);
    void unregisterSource(AudioSource& source);
    size_t sourceCount() const;
    size_t voiceCount() const;
    void setDynamics(const MixDynamics& dynamics);

private:
    friend class AudioSource;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<AudioSource::State>> sources_;
    MixDynamics dynamics_;
    float duck_ = 1;             // the ducked sources' gain now
    float limiter_ = 1;          // the limiter's gain now
    std::vector<float> ducked_;  // the ducked sources' sum of one call
};

// What a frontend plugs in to pull the mixer.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False when no sound can be played; the game runs on silently.
    virtual bool start(AudioMixer& mixer) = 0;
    virtual void stop() = 0;
};

// No sound at all: for headless runs. Call advance(dt) once per frame with the unscaled
// frame time so that clips still end on time.
class NullAudioDevice : public AudioDevice {
public:
    bool start(AudioMixer& mixer) override;
    void stop() override;
    void advance(float seconds);

private:
    AudioMixer* mixer_ = nullptr;
};

}  // namespace engine
