#pragma once
// The local backends that a player can run without any account, bundled for the
// frontends: analytics to <data dir>/analytics.jsonl, remote configuration from the
// configured source, the data-directory check, and no ads. install() points
// Services::Current() at them (with the world's log and platform); the destructor
// clears it again if it still names them.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/data_directory_dependency_checker.hpp"
#include "platform/jsonl_analytics_service.hpp"
#include "platform/local_remote_config_service.hpp"
#include "services/ad_service.hpp"
#include "services/answer_records.hpp"
#include "services/speech_service.hpp"

namespace engine {
class World;
}

namespace corvane::Sumvale::Utils {

class LocalServices {
public:
    struct Options {
        std::string dataDirectory;
        std::string remoteConfigSource;  // empty, a file path, or an http(s) URL
        RemoteFetchLimits limits;
        // Below 0 the records take the system's time; else a clock from this instant on.
        int64_t fixedClockStartMs = -1;
    };

    LocalServices(engine::World& world, Options options);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    void install();
    bool installed() const;

    JsonlAnalyticsService& analytics() { return analytics_; }
    LocalRemoteConfigService& remoteConfig() { return remoteConfig_; }
    DataDirectoryDependencyChecker& dependencyChecker() { return dependencyChecker_; }
    NullAdService& ads() { return ads_; }
    RecordStore& records() { return *records_; }
    SpeechService& speech() { return *speech_; }

private:
    engine::World& world_;
    JsonlAnalyticsService analytics_;
    LocalRemoteConfigService remoteConfig_;
    DataDirectoryDependencyChecker dependencyChecker_;
    NullAdService ads_;
    std::unique_ptr<RecordStore> records_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<SpeechService> speech_;
};

}  // namespace corvane::Sumvale::Utils
