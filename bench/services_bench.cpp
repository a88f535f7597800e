#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/jsonl_analytics_service.hpp"
#include "platform/local_remote_config_service.hpp"

using namespace corvane::Sumvale::Utils;

// One level-outcome event appended to the event file: the cost a phone pays on the main
// thread at the end of every level. The cap is small so rotation is included in what is measured.
static void BM_AnalyticsAppendLevelEvent(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("sumvale-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    JsonlAnalyticsService analytics(dir.string(), 64 * 1024, [] { return std::string("2030-01-01T00:00:00.000Z"); });
    analytics.setCollectionEnabled(true);
    const std::vector<EventParam> params = {EventParam::Integer(kParameterLevelName, 1),
                                            EventParam::Integer(kParameterLevel, 15),
                                            EventParam::Text("level_by_index", "grade-1_level-15")};
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(analytics.logEvent("level_completed", params, error));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsAppendLevelEvent);

// Parsing a document of the six tuning values (done on the fetch's worker).
static void BM_RemoteDocumentParse(benchmark::State& state) {
    const std::string text = R"({"FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS": 3, "COUNT_LEVEL_WIN_SHOW_ADS": 4,)"
                             R"( "INTERSTITIAL_TIME_LEVEL_COMPLETED": 45, "AUTO_ATTACK_TIME_EASY": 25,)"
                             R"( "AUTO_ATTACK_TIME_NORMAL": 15, "AUTO_ATTACK_TIME_HARD": 5})";
    for (auto _ : state) benchmark::DoNotOptimize(LocalRemoteConfigService::Parse(text));
}
BENCHMARK(BM_RemoteDocumentParse);
