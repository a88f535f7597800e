/*
 * Takes a rewarded video from request to reward. InitVideoReward makes a video and ties its
 * notifications to the handlers here; earning the reward only raises a flag, and the close handler
 * loads the next video and then runs the callback kept in GameManager if the flag is up. When no
 * video is ready, the callback runs at once.
 */
#include "services/ads_manager.hpp"

#include "core/game_manager.hpp"
#include "engine/platform.hpp"
#include "services/services.hpp"

namespace corvane::Sumvale::Utils {

void AdsManager::onSetUp() {
    AdService* ads = Services::Current().ads;
    if (!ads) return;
    ads->setRequestConfiguration(AdRequestConfiguration{{kTestDeviceId}});
    ads->initialize([] {});
}

void AdsManager::ShowInter(std::function<void()> callback) {
    if (callback) callback();
}

void AdsManager::InitVideoReward() {
    AdService* ads = Services::Current().ads;
    if (!ads) return;
    const engine::Platform* platform = Services::Current().platform;
    const bool onIos = platform && platform->runtimePlatform() == engine::RuntimePlatform::IPhonePlayer;
    const std::string unitId = isTestAdUnit ? ads->testRewardedVideoUnitId()
                               : onIos      ? iosRewardedId
                                            : androidRewardedId;

    retiredAd_ = std::move(RewardedAd);
    RewardedAd = ads->createRewardedVideo(unitId);
    if (!RewardedAd) return;
    // The handlers are set before load, so a notification that comes during load still finds them.
    RewardedAd->onAdLoaded = [this] { HandleRewardedAdLoaded(); };
    RewardedAd->onUserEarnedReward = [this] { HandleUserEarnedReward(); };
    RewardedAd->onAdClosed = [this] { HandleRewardedAdClosed(); };
    RewardedAd->load(AdRequest{});
}

void AdsManager::HandleRewardedAdLoaded() {
    Services::LogDebug("Ad Reward is loaded!");
    if (Core::GameManager* game = Core::GameManager::Instance) game->videoRewardIsLoaded = true;
}

void AdsManager::HandleUserEarnedReward() { allowGettingReward = true; }

void AdsManager::HandleRewardedAdClosed() {
    Core::GameManager* game = Core::GameManager::Instance;
    if (game) game->videoRewardIsLoaded = false;
    InitVideoReward();
    if (!allowGettingReward) return;
    // Lowered before the callback runs, so one earned reward is paid once and the next video
    // starts with none owed.
    allowGettingReward = false;
    // Copied: the callback may store a new one while it runs.
    if (game && game->rewardedAdCallback) {
        auto callback = game->rewardedAdCallback;
        callback();
    }
}

void AdsManager::ShowVideoReward(std::function<void()> callback) {
    // Stored before show, because the reward is paid later, from the close handler.
    if (Core::GameManager* game = Core::GameManager::Instance) game->rewardedAdCallback = callback;
    if (RewardedAd && RewardedAd->isLoaded()) {
        RewardedAd->show();
        return;
    }
    if (callback) callback();
}

}  // namespace corvane::Sumvale::Utils
