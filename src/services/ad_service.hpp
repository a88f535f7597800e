#pragma once
// What the game needs from an ad service: a request configuration, initialisation and
// rewarded video. Contract for backends: every notification (initialised, loaded,
// reward earned, closed) runs on the engine's main thread; a backend whose SDK calls
// back on another thread posts them through the engine's main-thread queue.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane::Sumvale::Utils {

struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

struct AdRequest {};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    std::function<void()> onAdLoaded;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    virtual void setRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual void initialize(std::function<void()> onInitialized) = 0;
    virtual std::unique_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) = 0;
    // The unit the service publishes for testing rewarded video.
    virtual std::string testRewardedVideoUnitId() const = 0;
};

// The desktop has no ads: initialisation completes at once and a rewarded video never
// loads, so every reward request is granted straight away by the game.
class NullAdService : public AdService {
public:
    void setRequestConfiguration(const AdRequestConfiguration&) override {}
    void initialize(std::function<void()> onInitialized) override;
    std::unique_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) override;
    std::string testRewardedVideoUnitId() const override { return "test-rewarded-video"; }
};

}  // namespace corvane::Sumvale::Utils
