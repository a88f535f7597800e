#pragma once
// Test doubles of the outside services: they record what the game asked for and let a
// test decide, on the main thread, when and how each asynchronous call finishes.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/ad_service.hpp"
#include "services/analytics_service.hpp"
#include "services/dependency_checker.hpp"
#include "services/remote_config_service.hpp"
#include "services/speech_service.hpp"

namespace corvane::Sumvale::Utils {

class FakeAnalyticsService : public AnalyticsService {
public:
    void setCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    bool logEvent(const std::string& name, const std::vector<EventParam>& params, std::string& error) override;

    bool collectionEnabled = false;
    std::vector<SentEvent> events;
    // When set, every send fails with this description.
    std::optional<std::string> failure;
};

class FakeRemoteConfigService : public RemoteConfigService {
public:
    void setDefaults(const Defaults& d) override { defaults = d; }
    void fetch(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    bool activate() override;
    std::string getString(const std::string& key) const override;
    FetchStatus lastFetchStatus() const override { return status; }
    std::string lastFetchError() const override { return error; }

    // Ends the fetch in flight: `values` become the fetched document.
    void completeFetch(FetchStatus outcome, std::map<std::string, std::string> values = {}, bool completed = true);
    bool fetchInFlight() const { return static_cast<bool>(pending_); }

    Defaults defaults;
    std::vector<std::chrono::seconds> fetchExpirations;
    int activations = 0;
    FetchStatus status = FetchStatus::Pending;
    std::string error;

private:
    FetchCallback pending_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
};

class FakeDependencyChecker : public DependencyChecker {
public:
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override { pending_ = std::move(done); }
    bool checking() const { return static_cast<bool>(pending_); }
    void complete(DependencyStatus status);

private:
    std::function<void(DependencyStatus)> pending_;
};

class FakeAdService;

class FakeRewardedVideo : public RewardedVideo {
public:
    FakeRewardedVideo(FakeAdService& service, std::string unitId);
    ~FakeRewardedVideo() override;

    void load(const AdRequest&) override { ++loadRequests; }
    bool isLoaded() const override { return loaded; }
    void show() override { ++shows; }

    // What the ad network would report, delivered at once (we are the main thread).
    void finishLoading();
    void earnReward();
    void close();

    std::string unitId;
    int loadRequests = 0;
    int shows = 0;
    bool loaded = false;

private:
    FakeAdService& service_;
};

// Must outlive the videos it made (declare it before the world in a test).
class FakeAdService : public AdService {
public:
    void setRequestConfiguration(const AdRequestConfiguration& c) override { configurations.push_back(c); }
    void initialize(std::function<void()> onInitialized) override;
    std::unique_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) override;
    std::string testRewardedVideoUnitId() const override { return "fake-test-unit"; }

    // The most recently created video while it still exists, else nullptr.
    FakeRewardedVideo* latest() const;

    std::vector<AdRequestConfiguration> configurations;
    int initializations = 0;
    std::vector<std::string> createdUnits;

private:
    friend class FakeRewardedVideo;
    FakeRewardedVideo* latest_ = nullptr;
};

// Counts what it is asked to say (from background threads) and answers with a short beep.
class FakeSpeechService : public SpeechService {
public:
    std::shared_ptr<const engine::AudioClip> synthesize(const std::string& text, const Voice& voice) override;
    std::vector<std::string> texts() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

}  // namespace corvane::Sumvale::Utils
