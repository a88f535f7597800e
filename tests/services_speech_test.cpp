// The desktop's voice: espeak-ng's clips at the mixer's rate, from any game of the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/texts.hpp"
#include "engine/audio.hpp"
#include "platform/espeak/espeak_speech_service.hpp"
#include "questions/quest_speech.hpp"
#include "support/sim_process.hpp"

namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

using corvane::Sumvale::Utils::EspeakSpeechService;

// Games come and go in one process (tests, a restart): espeak-ng cannot be started twice,
// so each game after the first must still be heard.
TEST(EspeakSpeech, EveryGameOfTheProcessSpeaksAtTheMixersRate) {
    for (int game = 0; game < 3; ++game) {
        EspeakSpeechService speech;
        auto clip = speech.synthesize("nine hundred minus four hundred", {});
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

TEST(EspeakSpeech, NothingToSayGivesNoClip) { EXPECT_FALSE(EspeakSpeechService().synthesize("", {})); }

}  // namespace

// Each language's questions are read by its own voice in its own words: espeak-ng marks every
// word it reads in another language with "(en)" and the like in its phonemes (a "+" or an
// English "plus" in a Spanish phrase would be read in English).
TEST(EspeakSpeech, EveryLanguagesQuestionsStayInItsVoice) {
    if (std::system("command -v espeak-ng >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "espeak-ng's command line missing (scripts/install-deps installs it)";
    const Quest shapes[] = {Quest(3, 4, QuestType::CONG),
                            Quest(3, 4, QuestType::CONG, Quest(4, 5, QuestType::CONG)),
                            Quest(17, 9, QuestType::TRU),
                            Quest(60, 20, QuestType::TRU, Quest(20, 15, QuestType::TRU)),
                            Quest(7, 6, QuestType::NHAN),
                            Quest(42, 6, QuestType::CHIA),
                            [] {
                                Quest q(7, 42, QuestType::NHAN);
                                q.missingFactor = true;
                                return q;
                            }()};
    simtest::TempDir dir;
    const std::string textFile = dir.path() + "/phrase.txt";
    for (const Texts::LanguageInfo& info : Texts::Choosable()) {
        Texts::Use(info.language);
        const corvane::Sumvale::Utils::Voice voice = corvane::Sumvale::Core::VoiceInUse();
        EXPECT_EQ(voice.language, info.code);
        if (info.language != Language::En) EXPECT_NE(voice.espeak, "en") << info.code << " has a voice of its own";
        EXPECT_TRUE(EspeakSpeechService().synthesize(corvane::Sumvale::Core::QuestSpeech(shapes[0]), voice))
            << "the game's voice speaks " << info.code;
        for (const Quest& quest : shapes) {
            const std::string phrase = corvane::Sumvale::Core::QuestSpeech(quest);
            std::ofstream(textFile) << phrase;
            const std::string phonemes = Output("espeak-ng -q -x -v '" + voice.espeak + "' -f " + textFile);
            EXPECT_FALSE(phonemes.empty()) << info.code << ": " << phrase;
            EXPECT_EQ(phonemes.find('('), std::string::npos)
                << info.code << " reads \"" << phrase << "\" partly in another language: " << phonemes;
        }
    }
    Texts::Use(Language::En);
}
