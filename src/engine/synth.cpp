/*
 * Generates sound by adding samples into clips. Tones, drops, bursts and syllables each combine a
 * source with an envelope, and mix with what the clip already holds, so they can overlap in any
 * number. PlaySong lays tracks and then drums on a step grid in a clip of exactly the song's
 * length, wrapping tails round to its start so that it loops without a cut. The remaining passes
 * change the level or shape of a whole clip, and so belong after the mixing.
 */
#include "engine/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/math.hpp"

namespace engine::synth {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kInvRate = 1.0f / kRate;  // multiplying beats dividing in the sample loops

// Takes off at most one cycle, so the result stays in [0, 1) only while hz is not negative and is
// below the sample rate.
float Advance(float phase, float hz) {
    phase += hz * kInvRate;
    return phase >= 1.0f ? phase - 1.0f : phase;
}

// ---- Oscillators. A phase counts cycles and stays in [0, 1).

// Parabola plus one correction step: within about 0.1 % of a true sine and much cheaper,
// which counts when millions of samples are made while a game loads.
float Sine(float phase) {
    const float x = 1.0f - 2.0f * phase;  // sin(2 pi p) == sin(pi x)
    const float y = 4.0f * x * (1.0f - std::fabs(x));
    // The correction is zero at 0 and at the peaks, and pulls in the values between. At phase
    // 0.125, y is 0.75 and the result about 0.708, against a true 0.707.
    return y + 0.225f * (y * std::fabs(y) - y);
}

float Triangle(float phase) {
    float q = phase + 0.25f;  // starts at zero like the sine
    if (q >= 1.0f) q -= 1.0f;
    // Phase 0 gives q = 0.25 and so 0; phase 0.25 gives 1 and phase 0.75 gives -1.
    return 1.0f - 4.0f * std::fabs(q - 0.5f);
}

// A smooth cubic clip of a driven sine; the peak is always 1.
float SoftSquare(float phase, float hardness) {
    const float x = std::clamp(Sine(phase) * hardness, -1.0f, 1.0f);
    // The cubic is flat at -1 and 1, so the curve meets the clamped part without a corner. An
    // input of 0.5 becomes 0.6875.
    return x * (1.5f - 0.5f * x * x);
}

// ---- Filters.

class LowPass {
public:
    explicit LowPass(float cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(float hz) {
        const float w = kTau * hz / kRate;
        // For a positive cutoff this stays between 0 and 1, so each output moves part of the way
        // to the input and never overshoots it.
        a_ = w / (1.0f + w);
    }
    float process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// Two-pole resonance: one formant of a vowel.
class Resonator {
public:
    Resonator(float hz, float bandwidthHz) {
        // The pole radius: a wider band gives a smaller r and a shorter ring. The bandwidth must
        // be positive to keep r below 1, or the ringing would not die away.
        const float r = std::exp(-engine::kPi * bandwidthHz / kRate);
        const float theta = kTau * hz / kRate;
        a1_ = 2.0f * r * std::cos(theta);
        a2_ = -r * r;
        gain_ = (1.0f - r) * std::sqrt(1.0f - 2.0f * r * std::cos(2.0f * theta) + r * r);  // ~1 at the centre
    }
    float process(float x) {
        const float y = gain_ * x + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float a1_, a2_, gain_;
    float y1_ = 0.0f, y2_ = 0.0f;
};

// Where a sound's sample i lands, or false when it falls off a clip that does not wrap.
bool Place(const Clip& out, size_t start, size_t i, bool wrap, size_t& at) {
    at = start + i;
    if (at < out.size()) return true;
    if (!wrap || out.empty()) return false;
    // In a clip of 100 samples, start 90 and i 15 give 105, which lands on 5.
    at %= out.size();
    return true;
}

bool Hit(const std::string& pattern, int step) {
    // The pattern repeats over the song: "x.." hits steps 0, 3, 6 and so on.
    return !pattern.empty() && pattern[static_cast<size_t>(step) % pattern.size()] == 'x';
}

}  // namespace

void AddTone(Clip& out, const Voice& v, const Tone& t, bool wrap) {
    const size_t attackN = std::max<size_t>(1, Samples(v.attack));
    const size_t releaseN = std::max<size_t>(1, Samples(v.release));
    // The release comes after the gate, so a tone sounds longer than its gate.
    const size_t total = t.gate + releaseN;
    const float decayCoef = v.decay > 0.0f ? std::exp(-1.0f / (v.decay * kRate)) : 1.0f;
    const size_t glideN = t.glide != 0 ? t.glide : std::max<size_t>(1, t.gate);
    // An equal ratio per sample makes the pitch move evenly to the ear. From 200 to 400 Hz over
    // 100 samples, each step multiplies by the 100th root of 2. This needs a positive starting
    // pitch.
    const float glideStep = t.glideToHz > 0.0f ? std::pow(t.glideToHz / t.hz, 1.0f / static_cast<float>(glideN)) : 1.0f;
    const float partialCoef = std::exp(-1.0f / (0.12f * kRate));  // a bell's clang fades first
    LowPass filter(v.lowPassHz > 0.0f ? v.lowPassHz : 1000.0f);

    const float attackStep = 1.0f / static_cast<float>(attackN);
    float hz = t.hz, phase = 0.0f, clang = 0.0f, lfo = 0.0f;
    float level = 0.0f, releaseStep = 0.0f, partial = 1.0f;
    for (size_t i = 0; i < total; ++i) {
        size_t at;
        if (!Place(out, t.start, i, wrap, at)) break;
        if (i < t.gate) {
            // A linear climb to full level, then an exponential approach to the sustain level.
            if (i < attackN) level = std::min(1.0f, level + attackStep);
            else level = v.sustain + (level - v.sustain) * decayCoef;
        } else {
            // The slope is taken from the level actually reached, so a gate that ends during the
            // attack or decay still fades without a jump: 0.6 over 300 samples falls by 0.002
            // each.
            if (i == t.gate) releaseStep = level / static_cast<float>(releaseN);
            level = std::max(0.0f, level - releaseStep);
        }
        float f = hz;
        if (v.vibratoDepth > 0.0f) {
            // Vibrato bends a copy of the pitch; applied to hz itself it would build up from
            // sample to sample and upset the glide.
            f *= 1.0f + v.vibratoDepth * Sine(lfo);
            lfo = Advance(lfo, v.vibratoHz);
        }
        float s = 0.0f;
        switch (v.wave) {
            case Wave::Sine: s = Sine(phase); break;
            case Wave::Triangle: s = Triangle(phase); break;
            case Wave::SoftSquare: s = SoftSquare(phase, v.hardness); break;
            case Wave::Bell:
                s = Sine(phase) + 0.45f * partial * Sine(clang);
                partial *= partialCoef;
                // The upper partial keeps its own phase, because 2.76 is not a whole multiple and
                // its cycles do not line up with the base tone.
                clang = Advance(clang, f * 2.76f);
                break;
        }
        phase = Advance(phase, f);
        if (i < glideN) hz *= glideStep;
        if (v.lowPassHz > 0.0f) s = filter.process(s);
        out[at] += s * level * t.gain;
    }
}

void AddDrop(Clip& out, size_t start, const Drop& d, float gain, bool wrap) {
    // Five time constants: the exponential is then below 1 % and the linear taper takes away the
    // rest, so the end does not click.
    const size_t length = Samples(d.decaySec * 5.0f);
    // The added sample keeps the divisor below above zero.
    const size_t attackN = Samples(0.002f) + 1;
    const float attackStep = 1.0f / static_cast<float>(attackN);
    const float taperStep = 1.0f / static_cast<float>(length);
    const size_t sweepN = std::max<size_t>(1, Samples(d.sweepSec));
    const float sweepStep = std::pow(d.toHz / d.fromHz, 1.0f / static_cast<float>(sweepN));
    const float decayCoef = std::exp(-1.0f / (d.decaySec * kRate));
    float hz = d.fromHz, phase = 0.0f, env = 1.0f, attack = 0.0f, taper = 1.0f;  // the taper lands on zero
    for (size_t i = 0; i < length; ++i) {
        size_t at;
        if (!Place(out, start, i, wrap, at)) break;
        out[at] += gain * Sine(phase) * env * attack * taper;
        phase = Advance(phase, hz);
        if (i < sweepN) hz *= sweepStep;
        attack = std::min(1.0f, attack + attackStep);
        taper -= taperStep;
        env *= decayCoef;
    }
}

void AddBurst(Clip& out, Noise& noise, size_t start, const Burst& b, float gain, bool wrap) {
    const size_t attackN = std::max<size_t>(1, Samples(b.attackSec));
    // The decay part starts only once the attack is over, so env and taper still stand at 1 when
    // the level reaches its peak.
    const size_t length = attackN + Samples(b.decaySec * 5.0f);
    const float attackStep = 1.0f / static_cast<float>(attackN);
    const float taperStep = 1.0f / static_cast<float>(length - attackN);
    const size_t sweepN = std::max<size_t>(1, Samples(b.sweepSec));
    const float sweepStep = std::pow(b.toHz / b.fromHz, 1.0f / static_cast<float>(sweepN));
    const float decayCoef = std::exp(-1.0f / (b.decaySec * kRate));
    LowPass lp1(b.fromHz), lp2(b.fromHz), hp(b.highPassHz > 0.0f ? b.highPassHz : 1.0f);
    constexpr size_t kRetune = 16;  // the swept cutoff moves in small steps; per sample costs more than it sounds
    // Sixteen sample steps rolled into one, so the sweep keeps its speed although the filters are
    // retuned only every sixteenth sample.
    const float retuneStep = std::pow(sweepStep, static_cast<float>(kRetune));
    float cutoff = b.fromHz, env = 1.0f, taper = 1.0f, level = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        size_t at;
        if (!Place(out, start, i, wrap, at)) break;
        // Two equal low-passes in a row cut the highs more steeply than one.
        float s = lp2.process(lp1.process(noise.next()));
        // Subtracting the low-passed signal leaves the part above the high-pass cutoff.
        if (b.highPassHz > 0.0f) s -= hp.process(s);
        if (i < attackN) {
            level = std::min(1.0f, level + attackStep);
        } else {
            level = env * taper;
            taper -= taperStep;
            env *= decayCoef;
        }
        out[at] += gain * s * level;
        if (i < sweepN && i % kRetune == kRetune - 1) {
            cutoff *= retuneStep;
            lp1.setCutoff(cutoff);
            lp2.setCutoff(cutoff);
        }
    }
}

void AddSyllable(Clip& out, Noise& noise, const Syllable& s) {
    const size_t start = Samples(s.startSec);
    const size_t length = std::max<size_t>(2, Samples(s.lengthSec));
    const size_t attackN = Samples(0.012f) + 1;
    // At most half the syllable, so a short one still has room to rise; the minimum length of 2
    // keeps this at 1 or more.
    const size_t releaseN = std::min(length / 2, Samples(0.05f) + 1);
    const size_t breathN = std::max<size_t>(1, length / 4);
    const float glideStep = std::pow(s.toHz / s.fromHz, 1.0f / static_cast<float>(length));
    Resonator r1(s.vowel.f1, 90.0f), r2(s.vowel.f2, 120.0f), r3(s.vowel.f3, 180.0f);
    LowPass soften(3000.0f);
    float hz = s.fromHz, phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        size_t at;
        if (!Place(out, start, i, false, at)) break;
        const float t = static_cast<float>(i);
        float env = 1.0f;
        if (i < attackN) env = t / static_cast<float>(attackN);
        // The lower of the two ramps wins where attack and release overlap.
        if (i + releaseN > length) env = std::min(env, static_cast<float>(length - i) / static_cast<float>(releaseN));
        // the breath fades as the voice comes in
        const float open = std::min(1.0f, t / static_cast<float>(breathN));
        // A sawtooth from -1 to 1, whose many harmonics give the three resonators something to
        // pick out; the low-pass takes off its harsh top.
        const float pulse = soften.process(2.0f * phase - 1.0f);
        const float x = open * pulse + s.breath * (1.0f - open) * noise.next();
        const float y = r1.process(x) + 0.6f * r2.process(x) + 0.25f * r3.process(x);
        out[at] += s.gain * env * y;
        phase = Advance(phase, hz);
        hz *= glideStep;
    }
}

void Normalize(Clip& c, float peak) {
    float most = 0.0f;
    for (float s : c) most = std::max(most, std::fabs(s));
    // A silent clip is left as it is, since there is no peak to divide by.
    if (most <= 0.0f) return;
    // Works both ways: a loudest sample of 0.5 and a target of 0.9 scale everything by 1.8.
    const float scale = peak / most;
    for (float& s : c) s *= scale;
}

void FadeEnds(Clip& c, float inSec, float outSec) {
    const size_t in = std::min(c.size(), Samples(inSec));
    const size_t fadeOut = std::min(c.size(), Samples(outSec));
    // The first sample becomes exactly zero, as does the last one below. On a clip shorter than
    // both fades together, the two gains multiply.
    for (size_t i = 0; i < in; ++i) c[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < fadeOut; ++i) c[c.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

void Saturate(Clip& c, float drive) {
    for (float& s : c) {
        const float x = s * drive;
        // Bends smoothly towards -1 and 1 without reaching them: a sample of 0.5 with drive 2
        // becomes 1 and then 0.5.
        s = x / (1.0f + std::fabs(x));
    }
}

std::vector<Step> BassLine(std::initializer_list<int> roots, std::initializer_list<Step> figure) {
    std::vector<Step> line;
    for (int root : roots)
        for (const Step& s : figure) line.push_back({root + s.note, s.steps});
    return line;
}

Clip PlaySong(const Song& song, uint32_t seed) {
    // Two steps to a beat: at 120 beats per minute a step lasts 0.25 s. Kept fractional, since
    // rounding here would add up over the song.
    const double stepLength = kRate * 60.0 / song.bpm / 2.0;
    const int stepCount = kStepsPerBar * song.bars;
    Clip out(static_cast<size_t>(std::lround(stepLength * stepCount)), 0.0f);
    // Rounded from the step number each time, so a start is at most about half a sample off
    // however late it comes. The modulo brings steps past the end back to the beginning.
    const auto position = [&](int step) { return static_cast<size_t>(std::lround(stepLength * step)) % out.size(); };
    for (const Track& track : song.tracks) {
        int step = 0;
        for (const Step& s : track.steps) {
            if (s.note != kRest) {
                Tone t;
                t.start = position(step);
                t.gate = static_cast<size_t>(stepLength * s.steps * track.gateFraction);
                t.hz = MidiHz(s.note);
                t.gain = track.gain;
                AddTone(out, track.voice, t, true);
            }
            // Rests advance the position too, which keeps later notes in their place.
            step += s.steps;
        }
    }
    // One noise source serves all bursts in step order, then drum order, so reordering the drums
    // changes the noise each hit receives.
    Noise noise(seed);
    for (int step = 0; step < stepCount; ++step) {
        for (const Drum& drum : song.drums) {
            if (!Hit(drum.pattern, step)) continue;
            if (drum.bodyGain != 0.0f) AddDrop(out, position(step), drum.body, drum.bodyGain, true);
            if (drum.noiseGain != 0.0f) AddBurst(out, noise, position(step), drum.noise, drum.noiseGain, true);
        }
    }
    return out;
}

}  // namespace engine::synth
