// Minimal ad wrapper until the ad service lands: no ads, callbacks run at once.
#include "services/ads_manager.hpp"

namespace corvane::Sumvale::Utils {

void AdsManager::onSetUp() {}
void AdsManager::ShowInter(std::function<void()> callback) {
    if (callback) callback();
}
void AdsManager::ShowVideoReward(std::function<void()> callback) {
    if (callback) callback();
}

}  // namespace corvane::Sumvale::Utils
