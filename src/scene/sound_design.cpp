#include "scene/sound_design.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/synth.hpp"

// The game is for young children: everything here aims at bright and friendly. Tones are
// rounded (soft squares, triangles, bells), noises are low-passed, booms are deep rather
// than loud, and every clip starts and ends without a click.

namespace corvane::Sumvale::Scene {
namespace {

using namespace engine::synth;

constexpr float kEffectPeak = 0.8f;
constexpr float kMusicPeak = 0.6f;  // music sits under the effects

// Every effect ends the same way: no click at either end, and all of them equally loud.
Clip Finish(Clip c) {
    FadeEnds(c, 0.002f, 0.03f);
    Normalize(c, kEffectPeak);
    return c;
}

// ---- Music.

// The one drum kit both tunes play.
constexpr Drop kKick{150.0f, 48.0f, 0.06f, 0.07f};
constexpr Drop kSnareBody{230.0f, 180.0f, 0.03f, 0.03f};
constexpr Burst kSnareNoise{0.001f, 0.045f, 7000.0f, 3500.0f, 0.1f, 500.0f};
constexpr Burst kHat{0.0005f, 0.012f, 12000.0f, 12000.0f, 0.0f, 5000.0f};

Drum Kick(std::string pattern, float gain) { return {std::move(pattern), kKick, gain, {}, 0.0f}; }
Drum Snare(std::string pattern, float gain) { return {std::move(pattern), kSnareBody, gain * 0.6f, kSnareNoise, gain}; }
Drum Hat(std::string pattern, float gain) { return {std::move(pattern), {}, 0.0f, kHat, gain}; }

Clip Music(const Song& song, uint32_t seed) {
    Clip c = PlaySong(song, seed);
    Normalize(c, kMusicPeak);
    return c;
}

// Note numbers, named for reading the tunes.
namespace note {
constexpr int C2 = 36, D2 = 38, E2 = 40, F2 = 41, G2 = 43, A2 = 45;
constexpr int C3 = 48, F3 = 53, G3 = 55, A3 = 57, B3 = 59;
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, Fs4 = 66, G4 = 67, A4 = 69, B4 = 71;
constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, Fs5 = 78, G5 = 79, A5 = 81, B5 = 83;
constexpr int C6 = 84, D6 = 86, E6 = 88, F6 = 89, G6 = 91, C7 = 96;
}  // namespace note

// The home screen: an easy-going tune in C over C - Am - F - G.
Clip MenuMusic() {
    using namespace note;
    Voice lead;
    lead.wave = Wave::SoftSquare;
    lead.hardness = 2.5f;
    lead.attack = 0.008f;
    lead.decay = 0.15f;
    lead.sustain = 0.55f;
    lead.release = 0.09f;
    lead.lowPassHz = 3500.0f;
    lead.vibratoHz = 5.0f;
    lead.vibratoDepth = 0.004f;
    Voice bass;
    bass.wave = Wave::Triangle;
    bass.decay = 0.25f;
    bass.sustain = 0.7f;
    bass.release = 0.06f;
    Voice sparkle;  // a bell answering the tune on the off-beats
    sparkle.wave = Wave::Bell;
    sparkle.decay = 0.18f;
    sparkle.sustain = 0.0f;
    sparkle.release = 0.05f;

    Song song;
    song.bpm = 100.0f;
    song.bars = 4;
    song.tracks.push_back(
        {{{C5, 2}, {E5, 1}, {G5, 1}, {E5, 2}, {C5, 2}, {A4, 2}, {C5, 1}, {E5, 1}, {D5, 2}, {C5, 2}, {F4, 1},
          {A4, 1}, {C5, 2}, {A4, 1}, {C5, 1}, {D5, 2}, {B4, 2}, {D5, 1}, {G5, 1}, {F5, 2}, {D5, 2}},
         lead,
         0.35f,
         0.85f});
    song.tracks.push_back({BassLine({C3, A2, F2, G2}, {{0, 2}, {7, 2}, {12, 2}, {7, 2}}), bass, 0.32f, 0.8f});
    song.tracks.push_back({{{kRest, 3},
                            {G5, 1},
                            {kRest, 3},
                            {E6, 1},
                            {kRest, 3},
                            {E6, 1},
                            {kRest, 3},
                            {C6, 1},
                            {kRest, 3},
                            {A5, 1},
                            {kRest, 3},
                            {F6, 1},
                            {kRest, 3},
                            {B5, 1},
                            {kRest, 3},
                            {D6, 1}},
                           sparkle,
                           0.1f,
                           0.5f});
    song.drums = {Kick("x---x---", 0.35f), Hat("-x-x-x-x", 0.05f)};
    return Music(song, 0x4D454E55u);
}

// During a level: quicker, bouncier, with a backbeat, in G over G - Em - C - D.
Clip IngameMusic() {
    using namespace note;
    Voice lead;
    lead.wave = Wave::SoftSquare;
    lead.hardness = 4.0f;
    lead.attack = 0.003f;
    lead.decay = 0.07f;
    lead.sustain = 0.5f;
    lead.release = 0.04f;
    lead.lowPassHz = 5000.0f;
    Voice bass;
    bass.wave = Wave::SoftSquare;
    bass.hardness = 1.6f;
    bass.attack = 0.003f;
    bass.decay = 0.08f;
    bass.sustain = 0.6f;
    bass.release = 0.03f;
    bass.lowPassHz = 900.0f;

    Song song;
    song.bpm = 144.0f;
    song.bars = 8;
    song.tracks.push_back(
        {{{G4, 1}, {B4, 1}, {D5, 1}, {B4, 1}, {G5, 2}, {D5, 2},  {E5, 1}, {D5, 1}, {B4, 1},  {G4, 1}, {E4, 2},  {G4, 2},
          {C5, 1}, {E5, 1}, {G5, 1}, {E5, 1}, {C5, 1}, {D5, 1},  {E5, 2}, {D5, 2}, {Fs5, 1}, {A5, 1}, {Fs5, 2}, {D5, 2},
          {B5, 2}, {A5, 1}, {G5, 1}, {D5, 2}, {B4, 2}, {E5, 1},  {G5, 1}, {B5, 1}, {G5, 1},  {E5, 2}, {D5, 2},  {C5, 1},
          {D5, 1}, {E5, 1}, {G5, 1}, {A5, 2}, {G5, 2}, {Fs5, 1}, {E5, 1}, {D5, 1}, {C5, 1},  {B4, 2}, {A4, 2}},
         lead,
         0.3f,
         0.7f});
    song.tracks.push_back({BassLine({G2, E2, C2, D2, G2, E2, C2, D2},
                                    {{0, 1}, {12, 1}, {0, 1}, {12, 1}, {0, 1}, {12, 1}, {7, 1}, {12, 1}}),
                           bass, 0.3f, 0.6f});
    song.drums = {Kick("x-x-x-x-", 0.4f), Snare("--x---x-", 0.16f), Hat("xxxxxxxx", 0.05f)};
    return Music(song, 0x47414D45u);
}

// ---- Jingles.

Clip Win() {
    using namespace note;
    Clip c(Samples(2.1f), 0.0f);
    Voice brass;
    brass.wave = Wave::SoftSquare;
    brass.hardness = 3.0f;
    brass.decay = 0.12f;
    brass.sustain = 0.7f;
    brass.release = 0.12f;
    brass.lowPassHz = 5000.0f;
    Voice held = brass;  // the last note swells a little
    held.vibratoHz = 5.5f;
    held.vibratoDepth = 0.006f;
    Voice warm;
    warm.wave = Wave::Triangle;
    warm.decay = 0.2f;
    warm.sustain = 0.8f;
    warm.release = 0.12f;
    Voice bell;
    bell.wave = Wave::Bell;
    bell.decay = 0.25f;
    bell.sustain = 0.0f;
    bell.release = 0.1f;

    // ta-ta-ta-taa, ta-daaa
    AddTone(c, brass, At(0.00f, 0.11f, MidiHz(C5), 0.5f));
    AddTone(c, brass, At(0.13f, 0.11f, MidiHz(E5), 0.5f));
    AddTone(c, brass, At(0.26f, 0.11f, MidiHz(G5), 0.5f));
    AddTone(c, brass, At(0.39f, 0.30f, MidiHz(C6), 0.5f));
    AddTone(c, brass, At(0.75f, 0.12f, MidiHz(A5), 0.5f));
    AddTone(c, held, At(0.90f, 0.95f, MidiHz(C6), 0.5f));
    AddTone(c, warm, At(0.90f, 0.95f, MidiHz(G5), 0.3f));
    AddTone(c, warm, At(0.90f, 0.95f, MidiHz(E5), 0.3f));
    AddTone(c, warm, At(0.00f, 0.35f, MidiHz(C3), 0.4f));
    AddTone(c, warm, At(0.39f, 0.30f, MidiHz(G3), 0.4f));
    AddTone(c, warm, At(0.75f, 0.12f, MidiHz(F3), 0.4f));
    AddTone(c, warm, At(0.90f, 0.95f, MidiHz(C3), 0.4f));
    AddTone(c, bell, At(1.00f, 0.05f, MidiHz(E6), 0.2f));
    AddTone(c, bell, At(1.15f, 0.05f, MidiHz(G6), 0.2f));
    AddTone(c, bell, At(1.30f, 0.05f, MidiHz(C7), 0.2f));
    return Finish(std::move(c));
}

// Sad but soft: "wah wah wah waah", rounded and low-passed, easing down at the end.
Clip Lose() {
    using namespace note;
    Clip c(Samples(2.2f), 0.0f);
    Voice horn;
    horn.wave = Wave::SoftSquare;
    horn.hardness = 1.3f;
    horn.attack = 0.03f;
    horn.decay = 0.2f;
    horn.sustain = 0.75f;
    horn.release = 0.08f;
    horn.lowPassHz = 1800.0f;
    Voice last = horn;
    last.vibratoHz = 4.5f;
    last.vibratoDepth = 0.015f;
    last.release = 0.25f;
    Voice under;
    under.wave = Wave::Triangle;
    under.attack = 0.03f;
    under.decay = 0.3f;
    under.sustain = 0.7f;
    under.release = 0.2f;

    AddTone(c, horn, At(0.00f, 0.32f, MidiHz(G4), 0.5f));
    AddTone(c, horn, At(0.38f, 0.32f, MidiHz(Fs4), 0.5f));
    AddTone(c, horn, At(0.76f, 0.32f, MidiHz(F4), 0.5f));
    AddTone(c, last, Glide(At(1.14f, 0.75f, MidiHz(E4), 0.5f), MidiHz(E4) * 0.97f));
    AddTone(c, under, At(0.00f, 1.05f, MidiHz(C3), 0.25f));
    AddTone(c, under, At(1.14f, 0.75f, MidiHz(C3), 0.25f));
    return Finish(std::move(c));
}

// ---- Effects.

// A landmark falling to rubble: a thud, a low rumble, then pebbles tumbling and settling.
Clip EnemyAttack() {
    Clip c(Samples(1.1f), 0.0f);
    Noise noise(0x52554231u);
    AddDrop(c, 0, {90.0f, 40.0f, 0.15f, 0.12f}, 0.9f);
    AddBurst(c, noise, 0, {0.002f, 0.025f, 3000.0f, 1500.0f, 0.05f, 0.0f}, 0.8f);
    AddBurst(c, noise, 0, {0.01f, 0.25f, 400.0f, 150.0f, 0.6f, 0.0f}, 2.0f);
    for (int i = 0; i < 16; ++i) {
        const float when = 0.04f + 0.8f * static_cast<float>(i) / 16.0f + noise.uniform(0.0f, 0.04f);
        const float fade = 1.0f - 0.75f * static_cast<float>(i) / 16.0f;
        const float cutoff = noise.uniform(900.0f, 3000.0f);
        AddBurst(c, noise, Samples(when), {0.001f, noise.uniform(0.008f, 0.025f), cutoff, cutoff, 0.0f, 200.0f},
                 0.7f * fade);
        const float knock = noise.uniform(140.0f, 380.0f);
        AddDrop(c, Samples(when), {knock, knock * 0.8f, 0.02f, 0.02f}, 0.25f * fade);
    }
    Saturate(c, 1.5f);
    return Finish(std::move(c));
}

// The final blast on the boss ship: a deep falling boom with a dark, rolling body.
Clip Bomb() {
    Clip c(Samples(1.6f), 0.0f);
    Noise noise(0x424F4D42u);
    AddDrop(c, 0, {110.0f, 32.0f, 0.6f, 0.45f}, 1.0f);
    AddBurst(c, noise, 0, {0.003f, 0.35f, 2500.0f, 150.0f, 1.0f, 0.0f}, 2.5f);
    Saturate(c, 2.0f);
    FadeEnds(c, 0.0f, 0.2f);
    return Finish(std::move(c));
}

// A quick pop with a small boom after it.
Clip SmallBomb() {
    Clip c(Samples(0.45f), 0.0f);
    Noise noise(0x504F5021u);
    AddDrop(c, 0, {400.0f, 80.0f, 0.08f, 0.05f}, 0.7f);
    AddDrop(c, 0, {90.0f, 45.0f, 0.15f, 0.09f}, 0.8f);
    AddBurst(c, noise, 0, {0.002f, 0.07f, 1800.0f, 300.0f, 0.25f, 0.0f}, 1.5f);
    Saturate(c, 1.5f);
    return Finish(std::move(c));
}

// A soft rising blip.
Clip PressButton() {
    Clip c(Samples(0.1f), 0.0f);
    Voice blip;
    blip.wave = Wave::Sine;
    blip.attack = 0.002f;
    blip.decay = 0.025f;
    blip.sustain = 0.0f;
    blip.release = 0.02f;
    AddTone(c, blip, Glide(At(0.0f, 0.06f, 660.0f, 1.0f), 990.0f, 0.03f));
    Voice overtone = blip;
    overtone.wave = Wave::Triangle;
    overtone.decay = 0.012f;
    AddTone(c, overtone, Glide(At(0.0f, 0.03f, 1320.0f, 0.15f), 1980.0f, 0.03f));
    return Finish(std::move(c));
}

// A startled little "eek!": a squeak shooting up, wobbling as it holds.
Clip EnemyScare() {
    Clip c(Samples(0.55f), 0.0f);
    Voice squeak;
    squeak.wave = Wave::SoftSquare;
    squeak.hardness = 2.0f;
    squeak.attack = 0.015f;
    squeak.decay = 0.12f;
    squeak.sustain = 0.7f;
    squeak.release = 0.15f;
    squeak.lowPassHz = 3000.0f;
    squeak.vibratoHz = 16.0f;
    squeak.vibratoDepth = 0.06f;
    AddTone(c, squeak, Glide(At(0.0f, 0.33f, 700.0f, 1.0f), 1500.0f, 0.08f));
    Voice shine = squeak;  // an octave of sheen for the "ee"
    shine.wave = Wave::Sine;
    shine.lowPassHz = 0.0f;
    AddTone(c, shine, Glide(At(0.0f, 0.33f, 1400.0f, 0.2f), 3000.0f, 0.08f));
    return Finish(std::move(c));
}

// An alien swings at a landmark: air rushing past, then a soft thump.
Clip EnemyHit() {
    Clip c(Samples(0.6f), 0.0f);
    Noise noise(0x48495421u);
    AddBurst(c, noise, 0, {0.22f, 0.04f, 400.0f, 3500.0f, 0.25f, 200.0f}, 1.4f);
    const size_t thump = Samples(0.25f);
    AddDrop(c, thump, {140.0f, 50.0f, 0.1f, 0.08f}, 1.0f);
    AddBurst(c, noise, thump, {0.001f, 0.02f, 600.0f, 600.0f, 0.0f, 0.0f}, 1.0f);
    return Finish(std::move(c));
}

// The rocket lets go of a fireball: an ignition puff, a rising rush and a whistle.
Clip RocketFire() {
    Clip c(Samples(0.8f), 0.0f);
    Noise noise(0x524F434Bu);
    AddBurst(c, noise, 0, {0.001f, 0.02f, 1200.0f, 1200.0f, 0.0f, 0.0f}, 0.8f);
    AddBurst(c, noise, 0, {0.04f, 0.14f, 700.0f, 7000.0f, 0.45f, 250.0f}, 1.2f);
    Voice whistle;
    whistle.wave = Wave::Sine;
    whistle.attack = 0.05f;
    whistle.decay = 0.3f;
    whistle.sustain = 0.4f;
    whistle.release = 0.2f;
    AddTone(c, whistle, Glide(At(0.0f, 0.45f, 300.0f, 0.25f), 1200.0f));
    return Finish(std::move(c));
}

// The boss's laughs: a run of syllables, each a little lower and softer than the last.
struct Laugh {
    int syllables;
    float lengthSec, gapSec;
    float firstHz, lastHz;  // pitch of the first and last syllable
    float fall;             // how far each syllable's pitch drops within it
    Vowel vowel;
    float breath;
};

Clip BossLaugh(const Laugh& laugh, uint32_t seed) {
    const float step = laugh.lengthSec + laugh.gapSec;
    Clip c(Samples(step * static_cast<float>(laugh.syllables) + 0.1f), 0.0f);
    Noise noise(seed);
    for (int i = 0; i < laugh.syllables; ++i) {
        const float k = laugh.syllables > 1 ? static_cast<float>(i) / static_cast<float>(laugh.syllables - 1) : 0.0f;
        const float hz = laugh.firstHz * std::pow(laugh.lastHz / laugh.firstHz, k);
        AddSyllable(c, noise,
                    {step * static_cast<float>(i), laugh.lengthSec, hz, hz * (1.0f - laugh.fall), laugh.vowel,
                     1.0f - 0.35f * k, laugh.breath});
    }
    return Finish(std::move(c));
}

// A little two-note chime.
Clip NextQuest() {
    using namespace note;
    Clip c(Samples(0.9f), 0.0f);
    Voice bell;
    bell.wave = Wave::Bell;
    bell.decay = 0.3f;
    bell.sustain = 0.0f;
    bell.release = 0.3f;
    AddTone(c, bell, At(0.0f, 0.3f, MidiHz(G5), 0.6f));
    AddTone(c, bell, At(0.12f, 0.4f, MidiHz(C6), 0.6f));
    return Finish(std::move(c));
}

// Five cheers for a right answer, all climbing, each with its own tune and colour.
Clip AnswerTrue(int which) {
    using namespace note;
    Voice bell;
    bell.wave = Wave::Bell;
    bell.decay = 0.25f;
    bell.sustain = 0.0f;
    bell.release = 0.15f;
    Voice chip;
    chip.wave = Wave::SoftSquare;
    chip.hardness = 2.0f;
    chip.decay = 0.08f;
    chip.sustain = 0.6f;
    chip.release = 0.08f;
    chip.lowPassHz = 4500.0f;
    Voice flute;
    flute.wave = Wave::Triangle;
    flute.decay = 0.1f;
    flute.sustain = 0.6f;
    flute.release = 0.1f;

    switch (which) {
        case 1: {  // a bell arpeggio up the C chord
            Clip c(Samples(0.8f), 0.0f);
            const int notes[] = {C5, E5, G5, C6};
            for (int i = 0; i < 4; ++i)
                AddTone(c, bell, At(0.07f * static_cast<float>(i), i == 3 ? 0.2f : 0.05f, MidiHz(notes[i]), 0.5f));
            return Finish(std::move(c));
        }
        case 2: {  // "ding-ding!" a fourth apart, the second held with a shimmer
            Clip c(Samples(0.6f), 0.0f);
            Voice held = chip;
            held.vibratoHz = 7.0f;
            held.vibratoDepth = 0.008f;
            AddTone(c, chip, At(0.0f, 0.08f, MidiHz(G5), 0.5f));
            AddTone(c, held, At(0.11f, 0.3f, MidiHz(C6), 0.5f));
            AddTone(c, bell, At(0.11f, 0.1f, MidiHz(C6 + 12), 0.15f));
            return Finish(std::move(c));
        }
        case 3: {  // a quick scale run up to a ringing top note
            Clip c(Samples(0.75f), 0.0f);
            const int notes[] = {C5, D5, E5, F5, G5, A5, B5};
            for (int i = 0; i < 7; ++i)
                AddTone(c, flute, At(0.035f * static_cast<float>(i), 0.03f, MidiHz(notes[i]), 0.4f));
            AddTone(c, flute, At(0.245f, 0.2f, MidiHz(C6), 0.45f));
            AddTone(c, bell, At(0.245f, 0.1f, MidiHz(C6), 0.3f));
            return Finish(std::move(c));
        }
        case 4: {  // up the F chord with a sparkling glissando behind it
            Clip c(Samples(0.85f), 0.0f);
            const int notes[] = {F5, A5, C6, F6};
            for (int i = 0; i < 4; ++i)
                AddTone(c, flute, At(0.09f * static_cast<float>(i), i == 3 ? 0.25f : 0.07f, MidiHz(notes[i]), 0.4f));
            Voice sweep;
            sweep.wave = Wave::Sine;
            sweep.attack = 0.05f;
            sweep.decay = 0.0f;
            sweep.sustain = 1.0f;
            sweep.release = 0.2f;
            sweep.vibratoHz = 12.0f;
            sweep.vibratoDepth = 0.01f;
            AddTone(c, sweep, Glide(At(0.0f, 0.4f, 800.0f, 0.12f), 2400.0f));
            AddTone(c, bell, At(0.27f, 0.1f, MidiHz(F6), 0.25f));
            return Finish(std::move(c));
        }
        default: {  // "ta-da!": a pickup, then a full bright chord
            Clip c(Samples(0.75f), 0.0f);
            AddTone(c, chip, At(0.0f, 0.07f, MidiHz(D5), 0.4f));
            for (int n : {G5, B5, D6}) AddTone(c, chip, At(0.1f, 0.35f, MidiHz(n), 0.3f));
            AddTone(c, bell, At(0.1f, 0.1f, MidiHz(G6), 0.2f));
            return Finish(std::move(c));
        }
    }
}

// A soft triangle with a quick attack, rounded off above `lowPassHz`.
Voice SoftTriangle(float decay, float sustain, float release, float lowPassHz) {
    Voice soft;
    soft.wave = Wave::Triangle;
    soft.attack = 0.01f;
    soft.decay = decay;
    soft.sustain = sustain;
    soft.release = release;
    soft.lowPassHz = lowPassHz;
    return soft;
}

// Three gentle "uh-oh"s for a wrong answer: two notes falling, nothing harsh.
Clip AnswerFalse(int which) {
    using namespace note;
    switch (which) {
        case 1: {  // soft triangle, sagging at the end
            Clip c(Samples(0.75f), 0.0f);
            const Voice soft = SoftTriangle(0.15f, 0.7f, 0.12f, 2500.0f);
            AddTone(c, soft, At(0.0f, 0.14f, MidiHz(E4), 0.5f));
            AddTone(c, soft, Glide(At(0.2f, 0.35f, MidiHz(C4), 0.5f), MidiHz(B3)));
            return Finish(std::move(c));
        }
        case 2: {  // a muted horn, wobbling on the low note
            Clip c(Samples(0.8f), 0.0f);
            Voice horn;
            horn.wave = Wave::SoftSquare;
            horn.hardness = 1.5f;
            horn.attack = 0.015f;
            horn.decay = 0.2f;
            horn.sustain = 0.7f;
            horn.release = 0.12f;
            horn.lowPassHz = 1500.0f;
            Voice wobble = horn;
            wobble.vibratoHz = 6.0f;
            wobble.vibratoDepth = 0.02f;
            AddTone(c, horn, At(0.0f, 0.15f, MidiHz(G4), 0.5f));
            AddTone(c, wobble, At(0.21f, 0.4f, MidiHz(D4), 0.5f));
            return Finish(std::move(c));
        }
        default: {  // a little cartoon voice saying it
            Clip c(Samples(0.7f), 0.0f);
            Noise noise(0x55484F48u);
            AddSyllable(c, noise, {0.0f, 0.18f, MidiHz(E4), MidiHz(E4) * 1.03f, kVowelU, 1.0f, 0.0f});
            AddSyllable(c, noise, {0.24f, 0.38f, MidiHz(B3), MidiHz(B3) * 0.92f, kVowelO, 1.0f, 0.3f});
            return Finish(std::move(c));
        }
    }
}

// A soft, short "nuh-uh" for a typed number nobody carries: quieter and shorter than a
// wrong answer, since it costs nothing.
Clip TypedNo() {
    using namespace note;
    Clip c(Samples(0.35f), 0.0f);
    const Voice soft = SoftTriangle(0.08f, 0.6f, 0.06f, 1800.0f);
    AddTone(c, soft, At(0.0f, 0.09f, MidiHz(A3), 0.4f));
    AddTone(c, soft, At(0.13f, 0.14f, MidiHz(F3), 0.4f));
    return Finish(std::move(c));
}

}  // namespace

std::vector<float> SynthesizeSound(SoundType type) {
    switch (type) {
        case SoundType::BG_SOUND_DEFAULT: return MenuMusic();
        case SoundType::BG_SOUND_INGAME: return IngameMusic();
        case SoundType::WIN: return Win();
        case SoundType::LOSE: return Lose();
        case SoundType::ENEMY_ATTACK: return EnemyAttack();
        case SoundType::BOMB: return Bomb();
        case SoundType::PRESS_BUTTON: return PressButton();
        case SoundType::ENEMY_SCARE: return EnemyScare();
        case SoundType::ENEMY_HIT: return EnemyHit();
        case SoundType::ROCKET_FIRE: return RocketFire();
        case SoundType::SMALL_BOMB: return SmallBomb();
        // "ho-ho-ho", "ha-ha-ha-ha-ha", "hee-hee-hee": low and slow, middling, high and quick
        case SoundType::BOSS_SMILE_0:
            return BossLaugh({4, 0.2f, 0.09f, 130.0f, 105.0f, 0.12f, kVowelO, 0.5f}, 0x484F484Fu);
        case SoundType::BOSS_SMILE_1:
            return BossLaugh({6, 0.13f, 0.05f, 210.0f, 150.0f, 0.15f, kVowelA, 0.6f}, 0x48414841u);
        case SoundType::BOSS_SMILE_2:
            return BossLaugh({7, 0.09f, 0.045f, 360.0f, 290.0f, 0.1f, kVowelE, 0.4f}, 0x48454845u);
        case SoundType::NEXT_QUEST: return NextQuest();
        case SoundType::ANSWER_TRUE_1: return AnswerTrue(1);
        case SoundType::ANSWER_TRUE_2: return AnswerTrue(2);
        case SoundType::ANSWER_TRUE_3: return AnswerTrue(3);
        case SoundType::ANSWER_TRUE_4: return AnswerTrue(4);
        case SoundType::ANSWER_TRUE_5: return AnswerTrue(5);
        case SoundType::ANSWER_FALSE_1: return AnswerFalse(1);
        case SoundType::ANSWER_FALSE_2: return AnswerFalse(2);
        case SoundType::ANSWER_FALSE_3: return AnswerFalse(3);
        case SoundType::TYPED_NO: return TypedNo();
    }
    return {};
}

bool SoundLoops(SoundType type) { return type == SoundType::BG_SOUND_DEFAULT || type == SoundType::BG_SOUND_INGAME; }

}  // namespace corvane::Sumvale::Scene
