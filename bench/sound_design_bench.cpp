#include <benchmark/benchmark.h>

#include "scene/sound_design.hpp"

using corvane::Sumvale::Scene::SynthesizeSound;

// Every clip is made while the game loads, so all of them together must stay well
// under a tenth of a second.
static void BM_SynthesizeAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        size_t samples = 0;
        for (int i = 0; i < kSoundTypeCount; ++i) {
            auto clip = SynthesizeSound(static_cast<SoundType>(i));
            samples += clip.size();
            benchmark::DoNotOptimize(clip.data());
        }
        state.counters["samples"] = static_cast<double>(samples);
    }
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

static void BM_SynthesizeSound(benchmark::State& state) {
    const auto type = static_cast<SoundType>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SynthesizeSound(type).data());
    state.SetLabel(ToString(type));
}
BENCHMARK(BM_SynthesizeSound)->DenseRange(0, kSoundTypeCount - 1)->Unit(benchmark::kMicrosecond);
