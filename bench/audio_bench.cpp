#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio.hpp"
#include "engine/world.hpp"

using namespace engine;

// One device callback: 512 stereo frames at 48 kHz from 8 voices of 44.1 kHz clips (so
// every voice resamples), as when music plays under a burst of effects. Half the voices
// are one-shots on one source, the way the game plays its effects.
static void BM_Mix512Stereo8Voices(benchmark::State& state) {
    World world;
    Scene& scene = world.createScene("bench");
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(44100 * 30);
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
    for (int i = 0; i < 4; ++i) {
        auto& source = scene.createNode("music").addComponent<AudioSource>();
        source.setClip(clip);
        source.setLoop(true);
        source.play();
    }
    auto& effects = scene.createNode("effects").addComponent<AudioSource>();
    auto restartEffects = [&] {
        effects.stop();
        for (int i = 0; i < 4; ++i) effects.playOneShot(clip, 0.5f);
    };
    std::vector<float> out(512 * 2);
    int callbacks = 0;
    for (auto _ : state) {
        // Each callback is about 10.7 ms of sound: restart the effects well before the
        // 30 s clip runs out (a rare, cheap step).
        if (callbacks++ % 1000 == 0) restartEffects();
        world.audio().mix(out.data(), 512, 2, 48000);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (world.audio().voiceCount() != 8) state.SkipWithError("voices ended during the run");
}
BENCHMARK(BM_Mix512Stereo8Voices)->Repetitions(9)->ReportAggregatesOnly(true);
