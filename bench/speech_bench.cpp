#include <benchmark/benchmark.h>

#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/world.hpp"
#include "platform/espeak/espeak_speech_service.hpp"
#include "questions/quest.hpp"
#include "services/services.hpp"

using corvane::Sumvale::Core::SoundManager;
using corvane::Sumvale::Utils::EspeakSpeechService;
using corvane::Sumvale::Utils::Services;

// What a question read aloud costs the frame thread: the words, handing them to a
// background thread, and later the voice coming back to start on the mixer. espeak-ng's
// own work happens on the background thread and is left out of the timing.
static void BM_SpokenQuestionOnTheFrameThread(benchmark::State& state) {
    EspeakSpeechService speech;
    {
        engine::World world;
        Services::Current().speech = &speech;
        engine::Node& node = world.createScene("bench").createNode("Sound");
        auto& sound = node.addComponent<SoundManager>();
        sound.speechSource = &node.createChild("Speech").addComponent<engine::AudioSource>();
        const Quest quest(900, 400, QuestType::TRU);
        for (auto _ : state) {
            sound.SpeakQuestion(quest);
            state.PauseTiming();
            world.mainThread().waitIdle();
            state.ResumeTiming();
            world.mainThread().runPending();
        }
        if (!sound.speechSource->isPlaying()) state.SkipWithError("the voice did not start");
        Services::Reset();
    }
}
// Each round also waits out a real synthesis (untimed), so the rounds are counted.
BENCHMARK(BM_SpokenQuestionOnTheFrameThread)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The background thread's part, for scale: espeak-ng making and resampling the voice.
static void BM_EspeakVoiceOffTheFrameThread(benchmark::State& state) {
    EspeakSpeechService speech;
    for (auto _ : state) benchmark::DoNotOptimize(speech.synthesize("nine hundred minus four hundred", {}));
}
BENCHMARK(BM_EspeakVoiceOffTheFrameThread)->Unit(benchmark::kMillisecond);
