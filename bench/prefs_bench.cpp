#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs.hpp"

// A save of a well-played store: 100 keys (every level of every grade unlocked, the
// settings), each round changing one value so that the flush really writes and syncs.
static void BM_PrefsFlush100Keys(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "sumvale-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        engine::PreferenceStore store;
        store.open(dir);
        for (int i = 0; i < 100; ++i) store.setInt("LEVEL_UNLOCKED_" + std::to_string(i / 15 - 1) + "_" + std::to_string(i % 15 + 1), 1);
        int round = 0;
        for (auto _ : state) {
            store.setInt("SETTING_SOUND_FX", ++round % 2);
            if (!store.flush()) state.SkipWithError("flush failed");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsFlush100Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
