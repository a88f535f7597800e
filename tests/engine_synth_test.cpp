/*
 * Renders short clips and reads their samples to judge timing, looping, levels and tuning. Timing
 * is checked by asking whether a stretch of samples is exactly zero, so even the faintest stray
 * sound counts. Positions are given in seconds and turned into sample indices by Samples, which
 * keeps the checks independent of the sample rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/synth.hpp"

using namespace engine::synth;

namespace {

bool Silent(const Clip& clip, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (clip[i] != 0.0f) return false;
    return true;
}

}  // namespace

TEST(Synth, EachLayerSoundsFromItsStartAndOnlyWrapsWhenAsked) {
    struct Case {
        std::string name;
        std::function<void(Clip&, size_t start, bool wrap)> add;
    };
    const Voice voice;
    const std::vector<Case> cases = {
        {"tone",
         [&](Clip& c, size_t start, bool wrap) {
             Tone t = At(0.0f, 0.2f, 440.0f, 1.0f);
             t.start = start;
             AddTone(c, voice, t, wrap);
         }},
        {"drop",
         [](Clip& c, size_t start, bool wrap) {
             AddDrop(c, start, {200.0f, 50.0f, 0.1f, 0.05f}, 1.0f, wrap);
         }},
        {"burst",
         [](Clip& c, size_t start, bool wrap) {
             Noise noise(7);
             AddBurst(c, noise, start, {0.001f, 0.05f, 3000.0f, 500.0f, 0.1f, 100.0f}, 1.0f, wrap);
         }},
    };
    // Starting at 0.9 s in a one-second clip leaves 0.1 s before the end, so each layer has a tail
    // that is either cut off or wrapped.
    const size_t start = Samples(0.9f);
    const size_t spill = Samples(0.3f);  // more than any case rings past the end
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (bool wrap : {false, true}) {
            Clip c(Samples(1.0f), 0.0f);
            k.add(c, start, wrap);
            EXPECT_FALSE(Silent(c, start, c.size()));
            EXPECT_TRUE(Silent(c, spill, start));
            EXPECT_EQ(Silent(c, 0, spill), !wrap);
        }
    }
}

TEST(Synth, ASongLastsItsBarsAndWhatRingsPastTheEndSoundsAtTheStart) {
    Song song;
    song.bpm = 120.0f;  // an eighth is a quarter of a second
    song.bars = 1;
    Voice voice;
    voice.release = 0.2f;
    // Seven eighths of rest put the note at 1.75 s. It ends with the bar at 2 s, so its 0.2 s
    // release can only be heard at the start.
    song.tracks.push_back({{{kRest, 7}, {69, 1}}, voice, 0.5f, 1.0f});
    const Clip c = PlaySong(song, 1);
    ASSERT_EQ(c.size(), Samples(2.0f));
    EXPECT_FALSE(Silent(c, 0, Samples(0.1f)));               // the last note's release
    EXPECT_TRUE(Silent(c, Samples(0.25f), Samples(1.75f)));  // nothing else plays before it

    song.drums.push_back({"-x", {}, 0.0f, {0.001f, 0.01f, 8000.0f, 8000.0f, 0.0f, 0.0f}, 0.3f});
    const Clip drummed = PlaySong(song, 1);
    // Hits fall on the odd steps. The bound leaves out step 7, where the melody's own note would
    // hide a missing hit.
    for (int step = 1; step < kStepsPerBar - 1; step += 2)
        EXPECT_FALSE(Silent(drummed, Samples(0.25f * step), Samples(0.25f * step + 0.05f))) << "step " << step;
    EXPECT_TRUE(Silent(drummed, Samples(0.5f), Samples(0.75f)));
}

TEST(Synth, FinishingScalesToThePeakFadesTheEndsAndLeavesSilenceAlone) {
    Clip c(100, 1.0f);
    // The peak is the largest magnitude, here a negative one: 0.8 / 2 gives a factor of 0.4.
    c[50] = -2.0f;
    FadeEnds(c, 10.0f / kSampleRate, 10.0f / kSampleRate);
    Normalize(c, 0.8f);
    EXPECT_FLOAT_EQ(c[50], -0.8f);
    EXPECT_FLOAT_EQ(c[20], 0.4f);
    EXPECT_EQ(c.front(), 0.0f);
    EXPECT_EQ(c.back(), 0.0f);

    Clip quiet(100, 0.0f);
    // A clip with no peak must not be divided by zero; a NaN would fail Silent.
    Normalize(quiet, 0.8f);
    EXPECT_TRUE(Silent(quiet, 0, quiet.size()));
}

TEST(Synth, NotesAreTunedToA440) {
    const struct {
        int note;
        float hz;
    } cases[] = {{69, 440.0f}, {81, 880.0f}, {57, 220.0f}, {60, 261.6256f}};
    for (const auto& k : cases) EXPECT_NEAR(MidiHz(k.note), k.hz, 0.01f) << k.note;
}
