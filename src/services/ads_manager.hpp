#pragma once
// The ad wrapper, the only component that talks to the ad service (through
// Services::Current()). The game shows no banner and no interstitial: ShowInter runs its
// callback at once. Rewarded video is offered, with its load state mirrored in
// GameManager (videoRewardIsLoaded, rewardedAdCallback).
#include <functional>
#include <memory>
#include <string>

#include "engine/node.hpp"
#include "services/ad_service.hpp"

// The device the ad service treats as a test device; replaceable at build time.
#ifndef SUMVALE_AD_TEST_DEVICE_ID
#define SUMVALE_AD_TEST_DEVICE_ID "5A3C9E1B7D2F4068A1B3C5D7E9F02468"
#endif

namespace corvane::Sumvale::Utils {

class AdsManager : public engine::Component {
public:
    static constexpr const char* kTestDeviceId = SUMVALE_AD_TEST_DEVICE_ID;

    std::string iosRewardedId;
    std::string androidRewardedId;
    bool isTestAdUnit = false;
    std::unique_ptr<RewardedVideo> RewardedAd;
    bool allowGettingReward = false;

    void onSetUp() override;
    void ShowInter(std::function<void()> callback = {});
    void ShowVideoReward(std::function<void()> callback = {});
    // Creates a fresh rewarded video and starts loading it. Nothing in the game flow
    // loads the first one; each close loads the next.
    void InitVideoReward();

    void HandleRewardedAdLoaded();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

private:
    // The video being replaced stays alive until the next replacement: its own close
    // notification is what replaces it, and it must not be freed under its feet.
    std::unique_ptr<RewardedVideo> retiredAd_;
};

}  // namespace corvane::Sumvale::Utils
