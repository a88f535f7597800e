#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_dir.hpp"
#include "engine/prefs.hpp"

namespace {

// A well-played store: every level of every grade unlocked, the settings.
void FillWellPlayed(engine::PreferenceStore& store) {
    std::map<std::string, int> values;
    for (int i = 0; i < 100; ++i)
        values["LEVEL_UNLOCKED_" + std::to_string(i / 15 - 1) + "_" + std::to_string(i % 15 + 1)] = 1;
    store.setInts(values);
}

}  // namespace

// One save of a 100-key store: an open store saves every change as it is made, so this is
// what a settings toggle costs (write, sync, rename, sync the directory).
static void BM_PrefsFlush100Keys(benchmark::State& state) {
    BenchDir dir;
    if (!dir.ok) {
        state.SkipWithError("no temporary directory");
        return;
    }
    engine::PreferenceStore store;
    store.open(dir.path);
    FillWellPlayed(store);
    int round = 0;
    for (auto _ : state) {
        store.setInt("SETTING_SOUND_FX", ++round % 2);
        if (!store.flush()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PrefsFlush100Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A write of the value already held: the game does this freely, so it must never save.
static void BM_PrefsSetUnchanged(benchmark::State& state) {
    BenchDir dir;
    engine::PreferenceStore store;
    store.open(dir.path);
    FillWellPlayed(store);
    store.setInt("SETTING_SOUND_FX", 1);
    for (auto _ : state) store.setInt("SETTING_SOUND_FX", 1);
}
BENCHMARK(BM_PrefsSetUnchanged)->Unit(benchmark::kNanosecond);

// Opening at start-up: the clean-up of temporaries, the read and the parse of 100 keys.
static void BM_PrefsOpen100Keys(benchmark::State& state) {
    BenchDir dir;
    {
        engine::PreferenceStore store;
        store.open(dir.path);
        FillWellPlayed(store);
    }
    for (auto _ : state) {
        engine::PreferenceStore store;
        store.open(dir.path);
        benchmark::DoNotOptimize(store.getInt("LEVEL_UNLOCKED_0_1"));
    }
}
BENCHMARK(BM_PrefsOpen100Keys)->Unit(benchmark::kMicrosecond);

// What a 100 MB file at prefs.txt costs at start-up: it is set aside unread.
static void BM_PrefsOpenHugeFile(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.path + "/prefs.txt";
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::ofstream out(path, std::ios::binary);
            out.seekp(100 * 1024 * 1024 - 1);
            out.put('\n');
        }
        state.ResumeTiming();
        engine::PreferenceStore store;
        store.open(dir.path);
        state.PauseTiming();
        for (auto& entry : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove(entry.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefsOpenHugeFile)->Unit(benchmark::kMicrosecond)->Iterations(20);
