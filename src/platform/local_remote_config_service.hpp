#pragma once
// The local remote-configuration backend. Its source is what the player configured:
// nothing (every fetch fails as having no network), a file path, or an http:// or
// https:// URL (TLS peer and host verified; redirects followed only to http and https).
// The document is one JSON object of keys to numbers or texts, e.g. {"AUTO_ATTACK_TIME_HARD": 9}.
//
// A fetch reads the source on a worker of the engine's main-thread queue, so a slow or
// silent server never holds up a frame; the outcome is applied and reported on the main
// thread. Responses are bounded in time and size; a bad document fails the fetch and
// leaves the active values as they were.
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/remote_config_service.hpp"

namespace engine {
class MainThreadQueue;
}

namespace corvane::Sumvale::Utils {

struct RemoteFetchLimits {
    std::chrono::milliseconds timeout{5000};
    std::size_t maxBytes = 64 * 1024;
};

// The values of one document, or why there are none.
struct RemoteDocument {
    bool ok = false;
    std::map<std::string, std::string> values;
    std::string error;
};

class LocalRemoteConfigService : public RemoteConfigService {
public:
    LocalRemoteConfigService(engine::MainThreadQueue& queue, std::string source, RemoteFetchLimits limits = {});
    ~LocalRemoteConfigService() override;

    void setDefaults(const Defaults& defaults) override;
    void fetch(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    bool activate() override;
    std::string getString(const std::string& key) const override;
    FetchStatus lastFetchStatus() const override { return status_; }
    std::string lastFetchError() const override { return error_; }

    const std::string& source() const { return source_; }
    void setLimits(RemoteFetchLimits limits) { limits_ = limits; }

    // Reads and parses a source on the calling thread (the fetch's worker half).
    static RemoteDocument Load(const std::string& source, const RemoteFetchLimits& limits);
    static RemoteDocument Parse(const std::string& text);

private:
    void finish(RemoteDocument document);

    engine::MainThreadQueue& queue_;
    std::string source_;
    RemoteFetchLimits limits_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // not yet activated
    FetchStatus status_ = FetchStatus::Pending;
    std::string error_;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
    // Continuations of fetches still in flight check this before touching the service.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace corvane::Sumvale::Utils
