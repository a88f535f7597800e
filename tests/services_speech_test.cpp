// The desktop's voice: espeak-ng's clips at the mixer's rate, from any game of the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.hpp"
#include "platform/espeak/espeak_speech_service.hpp"

namespace {

using corvane::Sumvale::Utils::EspeakSpeechService;

// Games come and go in one process (tests, a restart): espeak-ng cannot be started twice,
// so each game after the first must still be heard.
TEST(EspeakSpeech, EveryGameOfTheProcessSpeaksAtTheMixersRate) {
    for (int game = 0; game < 3; ++game) {
        EspeakSpeechService speech;
        auto clip = speech.synthesize("nine hundred minus four hundred");
        ASSERT_TRUE(clip) << "game " << game;
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->lengthSeconds(), 0.5f);
        EXPECT_LT(clip->lengthSeconds(), 5.0f);
        const float loudest = std::abs(*std::max_element(clip->samples.begin(), clip->samples.end(),
                                                         [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(loudest, 0.05f) << "audible";
        EXPECT_LE(loudest, 1.0f);
    }
}

TEST(EspeakSpeech, NothingToSayGivesNoClip) { EXPECT_FALSE(EspeakSpeechService().synthesize("")); }

}  // namespace
