#pragma once
// What the game needs from a remote configuration service: integer defaults by key, an
// asynchronous fetch, activation of what was fetched, and reading a value as text.
// Contract for backends: every callback runs on the engine's main thread, and no call
// blocks the frame loop.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::Sumvale::Utils {

enum class FetchStatus { Success, Failure, Pending };
// "Success", "Failure", "Pending".
const char* FetchStatusName(FetchStatus status);
// Text from a fetched document made fit for a log line: printable ASCII only, at most 64
// characters (longer ones end in "...").
std::string PrintableExcerpt(const std::string& text);

class RemoteConfigService {
public:
    using Defaults = std::vector<std::pair<std::string, std::int64_t>>;
    // `completed` is false when the fetch task ended without an outcome (cancelled);
    // otherwise lastFetchStatus() says how it went.
    using FetchCallback = std::function<void(bool completed)>;

    virtual ~RemoteConfigService() = default;

    virtual void setDefaults(const Defaults& defaults) = 0;
    // Values younger than `cacheExpiration` may be served from the previous fetch; zero
    // always asks the source.
    virtual void fetch(std::chrono::seconds cacheExpiration, FetchCallback done) = 0;
    // Makes the last fetched values the ones getString reads. False when nothing new.
    virtual bool activate() = 0;
    // The active value, else the registered default, else the empty text.
    virtual std::string getString(const std::string& key) const = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    // Why the last fetch failed (empty after a success).
    virtual std::string lastFetchError() const = 0;
};

}  // namespace corvane::Sumvale::Utils
