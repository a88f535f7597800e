// The remote tuning document from the reader to the preference store. Each input is a
// document served from a file source through a real fetch. A document the reader refuses
// fails the fetch and changes nothing: not the service's values, not the store. An
// accepted one becomes the service's values once activated, and the copy into the store
// takes only values within their key's range; every other key keeps what it had.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/game_base.hpp"
#include "engine/log.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/prefs.hpp"
#include "fuzz_check.hpp"
#include "platform/local_remote_config_service.hpp"
#include "scratch_directory.hpp"
#include "services/analytics_manager.hpp"
#include "services/services.hpp"

using namespace corvane::Sumvale::Utils;
using corvane::Sumvale::Core::GameBase;

namespace {

const std::string* const kTuningKeys[] = {
    &GameBase::FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS,
    &GameBase::COUNT_LEVEL_WIN_SHOW_ADS,
    &GameBase::INTERSTITIAL_TIME_LEVEL_COMPLETED,
    &GameBase::AUTO_ATTACK_TIME_EASY,
    &GameBase::AUTO_ATTACK_TIME_NORMAL,
    &GameBase::AUTO_ATTACK_TIME_HARD,
};

struct Game {
    engine::MainThreadQueue queue;
    engine::Log log;
    engine::PreferenceStore store;  // in memory: never opened
    std::string document = fuzz::ScratchDirectory() + "/remote.json";
    LocalRemoteConfigService remote{queue, document};

    Game() {
        log.setCapture(true);  // the rejected values' lines would flood stderr
        Services::Current().log = &log;
        GameBase::Bind(&store);
        remote.setDefaults({{GameBase::AUTO_ATTACK_TIME_HARD, GameBase::DEFAULT_AUTO_ATTACK_TIME_HARD}});
    }
};

std::map<std::string, std::string> TuningValues(const RemoteConfigService& remote) {
    std::map<std::string, std::string> values;
    for (const std::string* key : kTuningKeys) values[*key] = remote.getString(*key);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(game.document, std::ios::binary | std::ios::trunc) << text;

    const RemoteDocument parsed = LocalRemoteConfigService::Parse(text);
    FUZZ_REQUIRE(parsed.ok == parsed.error.empty());
    FUZZ_REQUIRE(parsed.ok || parsed.values.empty());
    const bool accepted = parsed.ok && size <= RemoteFetchLimits{}.maxBytes;

    const std::map<std::string, std::string> valuesBefore = TuningValues(game.remote);
    const std::map<std::string, int> storeBefore = game.store.all();
    int calls = 0;
    game.remote.fetch(std::chrono::seconds(0), [&calls](bool) { ++calls; });
    while (game.queue.busy()) {
        game.queue.waitIdle();
        game.queue.runPending();
    }
    FUZZ_REQUIRE(calls == 1);
    game.log.takeCaptured();

    if (!accepted) {
        FUZZ_REQUIRE(game.remote.lastFetchStatus() == FetchStatus::Failure);
        FUZZ_REQUIRE(!game.remote.lastFetchError().empty());
        FUZZ_REQUIRE(!game.remote.activate());
        FUZZ_REQUIRE(TuningValues(game.remote) == valuesBefore);
        FUZZ_REQUIRE(game.store.all() == storeBefore);
        return 0;
    }
    FUZZ_REQUIRE(game.remote.lastFetchStatus() == FetchStatus::Success);
    FUZZ_REQUIRE(game.remote.activate());
    for (const auto& [key, value] : parsed.values) FUZZ_REQUIRE(game.remote.getString(key) == value);

    AnalyticsManager::CopyRemoteValues(game.remote);
    game.log.takeCaptured();
    for (const std::string* key : kTuningKeys) {
        AnalyticsManager::RemoteRange range{};
        FUZZ_REQUIRE(AnalyticsManager::RemoteValueRange(*key, range));
        int fetched = 0;
        const bool fits = AnalyticsManager::ParseDecimal(game.remote.getString(*key), fetched) &&
                          fetched >= range.min && fetched <= range.max;
        if (fits) {
            FUZZ_REQUIRE(game.store.hasKey(*key) && game.store.getInt(*key) == fetched);
        } else if (auto it = storeBefore.find(*key); it != storeBefore.end()) {
            FUZZ_REQUIRE(game.store.hasKey(*key) && game.store.getInt(*key) == it->second);
        } else {
            FUZZ_REQUIRE(!game.store.hasKey(*key));
        }
        if (game.store.hasKey(*key)) {
            const int stored = game.store.getInt(*key);
            FUZZ_REQUIRE(stored >= range.min && stored <= range.max);
        }
    }
    return 0;
}
