#pragma once
// A small synthesizer for sounds made in code: enveloped tones, falling-pitch drops, noise
// bursts, sung syllables, a step sequencer for looping music and a few finishing touches.
//
// Everything writes mono float PCM at kSampleRate into a Clip by adding to what is there,
// so layers build up in call order. The same calls always give the same samples, and
// nothing here touches shared state, so any thread may synthesize.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::synth {

constexpr int kSampleRate = 44100;  // the rate an AudioClip plays at unless told otherwise

using Clip = std::vector<float>;

// Whole samples in `seconds`, rounded; none for zero or less.
inline size_t Samples(float seconds) {
    return seconds <= 0.0f ? 0 : static_cast<size_t>(std::lround(seconds * static_cast<float>(kSampleRate)));
}

// Equal-tempered pitch of a MIDI note number; 69 is the A at 440 Hz.
inline float MidiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Fixed-seed xorshift: the same noise on every run, so a clip never changes.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
    float next() {  // in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (1.0f / 2147483648.0f) - 1.0f;
    }
    float uniform(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

private:
    uint32_t state_;
};

// ---- Pitched tones.

// Sine and Triangle are pure. SoftSquare is a sine driven into a smooth clip: square-like
// with rounded edges, without a hard square's buzz. Bell is a sine with an inharmonic
// clang on top that dies away first.
enum class Wave { Sine, Triangle, SoftSquare, Bell };

// How an instrument sounds: its wave, its envelope and what colours it.
struct Voice {
    Wave wave = Wave::Triangle;
    float hardness = 2.5f;  // soft square only: 1 is nearly a sine, 5 and up nearly square
    float attack = 0.005f;  // seconds
    float decay = 0.1f;     // time constant of the fall to the sustain level; 0 holds the peak
    float sustain = 0.6f;
    float release = 0.06f;
    float lowPassHz = 0.0f;  // 0 leaves the tone unfiltered
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
};

// One note: where it starts, how long it is held before its release, its pitch and level.
struct Tone {
    size_t start = 0;  // first sample
    size_t gate = 0;   // samples held before the release
    float hz = 440.0f;
    float gain = 1.0f;
    float glideToHz = 0.0f;  // 0 keeps the pitch
    size_t glide = 0;        // samples the glide takes; 0 spreads it over the gate
};

// A tone placed in seconds.
inline Tone At(float startSec, float gateSec, float hz, float gain) {
    Tone t;
    t.start = Samples(startSec);
    t.gate = Samples(gateSec);
    t.hz = hz;
    t.gain = gain;
    return t;
}

// The same tone sliding in pitch to `toHz`, over `seconds` or, with 0, over its gate.
inline Tone Glide(Tone t, float toHz, float seconds = 0.0f) {
    t.glideToHz = toHz;
    t.glide = Samples(seconds);
    return t;
}

// With `wrap`, whatever rings past the clip's end sounds at its start instead, so a
// looping clip has no seam; otherwise it is cut off.
void AddTone(Clip& out, const Voice& voice, const Tone& tone, bool wrap = false);

// ---- Percussion.

// A sine dropping in pitch under a fast decay: kicks, thumps, pops and booms.
struct Drop {
    float fromHz, toHz, sweepSec, decaySec;
};

void AddDrop(Clip& out, size_t start, const Drop& drop, float gain, bool wrap = false);

// Filtered noise under an attack and a decay; the low-pass may sweep, and a high-pass may
// thin out the bottom. Hats, snares, rubble, whooshes and the body of explosions.
struct Burst {
    float attackSec, decaySec;
    float fromHz, toHz, sweepSec;  // low-pass cutoff, swept exponentially
    float highPassHz;              // 0: none
};

void AddBurst(Clip& out, Noise& noise, size_t start, const Burst& burst, float gain, bool wrap = false);

// ---- Voices: a softened pulse train through vowel formants, opened by a breath.

struct Vowel {
    float f1, f2, f3;  // formant centres in Hz
};
constexpr Vowel kVowelA{800.0f, 1250.0f, 2600.0f};  // "ha"
constexpr Vowel kVowelO{480.0f, 850.0f, 2500.0f};   // "ho", "oh"
constexpr Vowel kVowelE{330.0f, 2300.0f, 3000.0f};  // "hee"
constexpr Vowel kVowelU{620.0f, 1150.0f, 2500.0f};  // "uh"

struct Syllable {
    float startSec, lengthSec;
    float fromHz, toHz;  // the voice's pitch, gliding over the syllable
    Vowel vowel;
    float gain;
    float breath;  // how strong the opening "h" is
};

void AddSyllable(Clip& out, Noise& noise, const Syllable& syllable);

// ---- Finishing.

// Scales the clip so its loudest sample reaches `peak`; a silent clip stays silent.
void Normalize(Clip& clip, float peak);
// Linear ramps at both ends, so a clip never starts or stops with a click.
void FadeEnds(Clip& clip, float inSec, float outSec);
// Rounds off the peaks of a loud clip: a boom feels big without getting sharp.
void Saturate(Clip& clip, float drive);

// ---- Music: a step sequencer on an eighth-note grid, four beats to the bar.

constexpr int kStepsPerBar = 8;
constexpr int kRest = -1;

struct Step {
    int note;   // MIDI note number, or kRest
    int steps;  // length in eighth notes
};

struct Track {
    std::vector<Step> steps;
    Voice voice;
    float gain;
    float gateFraction;  // how much of each step a note holds: lower is more detached
};

// One figure per bar, as offsets from that bar's root: a bass line over a chord sequence.
std::vector<Step> BassLine(std::initializer_list<int> roots, std::initializer_list<Step> figure);

// A drum hit is its pitched body, then its noise; a layer with gain 0 is left out.
struct Drum {
    std::string pattern;  // one character per eighth, 'x' for a hit, repeated through the song
    Drop body;
    float bodyGain;
    Burst noise;
    float noiseGain;
};

struct Song {
    float bpm;
    int bars;
    std::vector<Track> tracks;
    std::vector<Drum> drums;
};

// The whole song as one clip that loops without a seam: notes and drums ringing past
// the end sound at the start. The drums' noise comes from `seed`. Not normalized.
Clip PlaySong(const Song& song, uint32_t seed);

}  // namespace engine::synth
