/*
 * Checks the synthesized sound clips by measuring their samples, with no audio device involved.
 * The clips are built once, on first use, and shared by the tests as a list indexed by the number
 * of the sound type. Small helpers turn a clip into seconds, loudness and largest step, and the
 * tests hold these against limits that differ for short effects and looping music. Only the
 * repeatability and out-of-range tests synthesize again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "scene/sound_design.hpp"

using corvane::Sumvale::Scene::kSoundSampleRate;
using corvane::Sumvale::Scene::SoundLoops;
using corvane::Sumvale::Scene::SynthesizeSound;

namespace {

// Every clip is made once for the whole suite: synthesis is the slow part.
const std::vector<std::vector<float>>& AllClips() {
    static const std::vector<std::vector<float>> clips = [] {
        std::vector<std::vector<float>> made;
        for (int i = 0; i < kSoundTypeCount; ++i) made.push_back(SynthesizeSound(static_cast<SoundType>(i)));
        return made;
    }();
    return clips;
}

// Counts one float per sample moment, so a clip of half the sample rate lasts 0.5 seconds.
double Seconds(const std::vector<float>& clip) { return static_cast<double>(clip.size()) / kSoundSampleRate; }

// Loudness over the whole clip: samples 0.5 and -0.5 give 0.5, though their plain mean is 0. An
// empty clip gives 0 instead of a division by zero.
double Rms(const std::vector<float>& clip) {
    double sum = 0;
    for (float s : clip) sum += static_cast<double>(s) * s;
    return clip.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(clip.size()));
}

// Largest step between neighbouring samples inside the clip.
float LargestStep(const std::vector<float>& clip) {
    // Remains 0 for a clip of fewer than two samples.
    float most = 0;
    for (size_t i = 1; i < clip.size(); ++i) most = std::max(most, std::fabs(clip[i] - clip[i - 1]));
    return most;
}

}  // namespace

TEST(SoundDesign, EveryClipIsAudibleFiniteAndInRange) {
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        const auto& clip = AllClips()[static_cast<size_t>(i)];
        SCOPED_TRACE(ToString(type));
        ASSERT_FALSE(clip.empty());
        float peak = 0;
        for (float s : clip) {
            // Must come before the peak: std::max would keep the old peak when handed a NaN,
            // hiding it.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.5f);  // normalized, not left faint
        // The peak alone would accept a single spike in silence; this asks for sound across the
        // clip.
        EXPECT_GT(Rms(clip), 0.03);
    }
}

TEST(SoundDesign, EffectsAreShortAndStartAndEndQuietly) {
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        // Music is left out because it has to be still sounding at both ends.
        if (SoundLoops(type)) continue;
        const auto& clip = AllClips()[static_cast<size_t>(i)];
        SCOPED_TRACE(ToString(type));
        EXPECT_LT(Seconds(clip), 3.0);
        // a clip that starts or stops mid-wave clicks
        EXPECT_LT(std::fabs(clip.front()), 0.01f);
        EXPECT_LT(std::fabs(clip.back()), 0.01f);
    }
}

TEST(SoundDesign, OnlyTheTwoMusicClipsLoopAndTheyJoinWithoutASeam) {
    int loops = 0;
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        if (!SoundLoops(type)) continue;
        ++loops;
        const auto& clip = AllClips()[static_cast<size_t>(i)];
        SCOPED_TRACE(ToString(type));
        EXPECT_GE(Seconds(clip), 6.0);
        EXPECT_LE(Seconds(clip), 20.0);
        // the jump from the last sample back to the first is no bigger than any step inside
        EXPECT_LE(std::fabs(clip.back() - clip.front()), LargestStep(clip));
        // A fixed ceiling as well, since the test above is relative: music with an inner step of
        // 0.6 would allow a seam just as large.
        EXPECT_LT(std::fabs(clip.back() - clip.front()), 0.1f);
        // and the music is still playing there, not faded out to hide a seam
        const size_t tail = kSoundSampleRate / 10;
        // Measures the last tenth of a second, copied into a clip of its own.
        EXPECT_GT(Rms({clip.end() - static_cast<std::ptrdiff_t>(tail), clip.end()}), 0.02);
    }
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(SoundLoops(SoundType::BG_SOUND_DEFAULT));
    EXPECT_TRUE(SoundLoops(SoundType::BG_SOUND_INGAME));
}

TEST(SoundDesign, NoTwoClipsAreAlike) {
    const auto& clips = AllClips();
    for (size_t a = 0; a < clips.size(); ++a) {
        for (size_t b = a + 1; b < clips.size(); ++b) {
            SCOPED_TRACE(ToString(static_cast<SoundType>(a)) + " vs " + ToString(static_cast<SoundType>(b)));
            // Only the shared length is compared, so a clip that merely continues another counts
            // as alike. With levels 0.2 and 0.3 the mean difference must exceed 0.02.
            const size_t n = std::min(clips[a].size(), clips[b].size());
            double diff = 0;
            for (size_t i = 0; i < n; ++i) diff += std::fabs(clips[a][i] - clips[b][i]);
            // mean difference over the shared start, in units of the quieter clip's level
            EXPECT_GT(diff / static_cast<double>(n), 0.1 * std::min(Rms(clips[a]), Rms(clips[b])));
        }
    }
}

TEST(SoundDesign, SameClipEveryTime) {
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        SCOPED_TRACE(ToString(type));
        // Compares a new synthesis with the stored clip sample for sample, without tolerance, so
        // any randomness must repeat exactly on each call.
        EXPECT_EQ(SynthesizeSound(type), AllClips()[static_cast<size_t>(i)]);
    }
}

TEST(SoundDesign, AValueWithoutASoundGivesNoClip) {
    // One past the last type and one below the first: both must give an empty clip, not an index
    // out of range.
    EXPECT_TRUE(SynthesizeSound(static_cast<SoundType>(kSoundTypeCount)).empty());
    EXPECT_TRUE(SynthesizeSound(static_cast<SoundType>(-1)).empty());
    EXPECT_FALSE(SoundLoops(static_cast<SoundType>(kSoundTypeCount)));
}
