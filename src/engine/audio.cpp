/*
 * Keeps the playback state of each source and mixes it into float frames, or moves it on in
 * silence when there is no device. A source hands its state to the mixer on registration, and from
 * then on mix() or advanceTime() drives its voices and retires those that end. Setters, getters
 * and both drivers take the mixer's one mutex, which is not recursive, so code holding it must not
 * call a source's public methods. A mix sums ducking sources straight into the output and the
 * others into a side buffer, then joins the two frame by frame under the duck gain and the
 * limiter.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

namespace {

// One sounding instance of a clip. The position is fractional because the clip's rate and the
// output's rate may differ.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    float scale = 1;
};

// Adds the voice into `out` and moves it on; false once it has run off its clip's end.
// A null `out` only moves it on.
bool Render(Voice& voice, float* out, int frames, int channels, int sampleRate, float gain, bool loop) {
    // A clip at 22050 Hz mixed at 44100 Hz steps 0.5 samples a frame, so every second frame falls
    // halfway between two samples.
    const auto& samples = voice.clip->samples;
    const double length = static_cast<double>(samples.size());
    // Nothing can be played here, and false lets the caller drop the voice. It also keeps the
    // division below away from zero.
    if (length == 0 || sampleRate <= 0 || voice.clip->sampleRate <= 0) return false;
    const double stepPerFrame = static_cast<double>(voice.clip->sampleRate) / sampleRate;
    if (!out) {
        voice.position += stepPerFrame * frames;
        if (voice.position < length) return true;
        if (!loop) return false;
        // One silent step may cover several rounds of a short loop: with length 100, position 90
        // plus 250 gives 340, which wraps to 40.
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    for (int f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!loop) return false;
            voice.position -= length;
        }
        // Linear interpolation between neighbours; a looping clip wraps to its start.
        const auto i = static_cast<size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(i));
        // The last sample of a clip that does not loop has no neighbour, so it is blended with
        // itself and the read stays in bounds.
        const size_t next = i + 1 < samples.size() ? i + 1 : (loop ? 0 : i);
        const float value = (samples[i] + (samples[next] - samples[i]) * frac) * gain;
        for (int c = 0; c < channels; ++c) out[f * channels + c] += value;
        voice.position += stepPerFrame;
    }
    return voice.position < length || loop;
}

}  // namespace

// Shared by the source and the mixer's list, and guarded by the mixer's mutex. The main voice
// holds its own clip pointer apart from the source's chosen clip.
struct AudioSource::State {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playing = false;
    bool ducksOthers = false;
    Voice main;
    std::vector<Voice> oneShots;

    // Needs the mutex held. Muting only sets the gain to 0: the voices still move on, so unmuting
    // picks them up where they would have been by then.
    void run(float* out, int frames, int channels, int sampleRate) {
        const float gain = mute ? 0 : volume;
        if (playing) playing = Render(main, out, frames, channels, sampleRate, gain, loop);
        // The predicate does the mixing as well as the test; erase_if calls it exactly once per
        // voice, so none is rendered twice.
        std::erase_if(oneShots,
                      [&](Voice& v) { return !Render(v, out, frames, channels, sampleRate, gain * v.scale, false); });
    }
};

// --- AudioSource

AudioSource::AudioSource() : state_(std::make_shared<State>()) {}

// Covers a source that goes away while still registered. Registration sets mixer_ along with the
// flag, so the pointer is not null here.
AudioSource::~AudioSource() {
    if (registered_) mixer_->unregisterSource(*this);
}

// Asks the world once and keeps the answer for later calls.
AudioMixer& AudioSource::mixer() const {
    if (!mixer_) mixer_ = &world().audio();
    return *mixer_;
}

void AudioSource::onCreated() { mixer().registerSource(*this); }

void AudioSource::onDestroyed() { mixer().unregisterSource(*this); }

std::shared_ptr<const AudioClip> AudioSource::clip() const {
    std::lock_guard lock(mixer().mutex_);
    return state_->clip;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mixer().mutex_);
    state_->clip = std::move(clip);
    // A new clip takes over only at the next play, as the one sounding keeps its own.
}

float AudioSource::volume() const {
    std::lock_guard lock(mixer().mutex_);
    return state_->volume;
}

void AudioSource::setVolume(float volume) {
    std::lock_guard lock(mixer().mutex_);
    state_->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::loop() const {
    std::lock_guard lock(mixer().mutex_);
    return state_->loop;
}

void AudioSource::setLoop(bool loop) {
    std::lock_guard lock(mixer().mutex_);
    state_->loop = loop;
}

bool AudioSource::mute() const {
    std::lock_guard lock(mixer().mutex_);
    return state_->mute;
}

void AudioSource::setMute(bool mute) {
    std::lock_guard lock(mixer().mutex_);
    state_->mute = mute;
}

// Calling it while the clip sounds restarts it from position 0. One-shots are left alone.
void AudioSource::play() {
    if (destroyed()) return;  // its voices would never be mixed nor end
    std::lock_guard lock(mixer().mutex_);
    State& s = *state_;
    s.playing = s.clip && !s.clip->samples.empty();
    s.main = {s.playing ? s.clip : nullptr, 0, 1};
}

void AudioSource::stop() {
    std::lock_guard lock(mixer().mutex_);
    state_->playing = false;
    state_->main = {};
    state_->oneShots.clear();
}

// A finished clip counts as playing until the next mix() or advanceTime() moves it past its end.
bool AudioSource::isPlaying() const {
    std::lock_guard lock(mixer().mutex_);
    return state_->playing || !state_->oneShots.empty();
}

bool AudioSource::ducksOthers() const {
    std::lock_guard lock(mixer().mutex_);
    return state_->ducksOthers;
}

void AudioSource::setDucksOthers(bool on) {
    std::lock_guard lock(mixer().mutex_);
    state_->ducksOthers = on;
}

// An empty clip adds no voice but is still reported to onOneShot, which gets the volume scale as
// passed, before negatives are raised to 0.
void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || destroyed()) return;
    {
        std::lock_guard lock(mixer().mutex_);
        auto& voices = state_->oneShots;
        if (!clip->samples.empty()) {
            // The newest voice is at the back, so a 33rd one-shot pushes out the one at the front.
            if (voices.size() >= AudioMixer::kMaxOneShots) voices.erase(voices.begin());
            voices.push_back({clip, 0, std::max(0.0f, volumeScale)});
        }
    }
    // Called after the lock is released, so the callback may use this source or the mixer without
    // deadlock.
    if (onOneShot) onOneShot(*clip, volumeScale);
}

// --- AudioMixer

void AudioMixer::mix(float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || channels <= 0) return;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(mutex_);
    ducked_.assign(count, 0.0f);
    bool leading = false;
    for (auto& source : sources_) {
        const bool lead = source->ducksOthers;
        // Checked before run(), which may end the voices, so a source that finishes within this
        // block still ducks the others for all of it.
        if (lead) leading = leading || (source->playing && !source->mute) || !source->oneShots.empty();
        source->run(lead ? out : ducked_.data(), frames, channels, sampleRate);
    }
    // One-pole steps per frame: about three time constants reach the target.
    const auto step = [sampleRate](float seconds) {
        // For 0.5 s at 48000 Hz the step is about 0.000125; after those 24000 frames some 5% of
        // the gap is left. Zero seconds gives a step of 1, a jump straight to the target.
        return seconds > 0 && sampleRate > 0 ? 1.0f - std::exp(-3.0f / (seconds * static_cast<float>(sampleRate)))
                                             : 1.0f;
    };
    const float duckTarget = leading ? dynamics_.duckGain : 1.0f;
    const float duckStep = step(leading ? dynamics_.duckAttack : dynamics_.duckRelease);
    const float limiterStep = step(dynamics_.limiterRelease);
    // The floor keeps a zero or negative ceiling from silencing the mix or flipping its sign.
    const float ceiling = std::max(dynamics_.ceiling, 0.01f);
    for (int f = 0; f < frames; ++f) {
        duck_ += (duckTarget - duck_) * duckStep;
        float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
        const float* rest = ducked_.data() + static_cast<size_t>(f) * static_cast<size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c) {
            frame[c] += rest[c] * duck_;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // Down at once to what this frame needs, back up slowly: no sample passes the ceiling.
        limiter_ += (1.0f - limiter_) * limiterStep;
        // The peak spans all channels of the frame, so they share one gain and keep their balance.
        // With a ceiling of 1, a peak of 2 brings the gain to 0.5.
        if (peak * limiter_ > ceiling) limiter_ = ceiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * limiter_, -1.0f, 1.0f);
    }
}

void AudioMixer::setDynamics(const MixDynamics& dynamics) {
    std::lock_guard lock(mutex_);
    dynamics_ = dynamics;
}

void AudioMixer::advanceTime(float seconds) {
    if (seconds <= 0) return;
    // Counted at a fixed rate so that each clip moves by its own length in seconds.
    constexpr int kRate = 48000;
    // Half a second gives 24000 frames; a 44100 Hz clip steps 0.91875 samples in each, 22050 in
    // all, which is its own half second.
    const int frames = static_cast<int>(std::lround(seconds * kRate));
    std::lock_guard lock(mutex_);
    for (auto& source : sources_) source->run(nullptr, frames, 1, kRate);
}

void AudioMixer::registerSource(AudioSource& source) {
    std::lock_guard lock(mutex_);
    if (source.registered_) return;
    source.registered_ = true;
    source.mixer_ = this;
    sources_.push_back(source.state_);
}

// A second call does nothing, so onDestroyed() followed by the destructor is fine.
void AudioMixer::unregisterSource(AudioSource& source) {
    std::lock_guard lock(mutex_);
    if (!source.registered_ || source.mixer_ != this) return;
    source.registered_ = false;
    std::erase(sources_, source.state_);
    // A source that is gone falls silent, and says so.
    source.state_->playing = false;
    source.state_->oneShots.clear();
}

size_t AudioMixer::sourceCount() const {
    std::lock_guard lock(mutex_);
    return sources_.size();
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    size_t voices = 0;
    for (const auto& source : sources_) voices += (source->playing ? 1 : 0) + source->oneShots.size();
    return voices;
}

// --- NullAudioDevice

bool NullAudioDevice::start(AudioMixer& mixer) {
    // Borrowed, not owned: the mixer has to outlive its use here, up to stop().
    mixer_ = &mixer;
    return true;
}

void NullAudioDevice::stop() { mixer_ = nullptr; }

// Does nothing before start() or after stop().
void NullAudioDevice::advance(float seconds) {
    if (mixer_) mixer_->advanceTime(seconds);
}

}  // namespace engine
