/*
 * Completes initialisation inside the call itself and hands out videos that never report
 * themselves loaded and never send a notification, so callers must not wait for one.
 */
#include "services/ad_service.hpp"

namespace corvane::Sumvale::Utils {

namespace {
class NullRewardedVideo : public RewardedVideo {
public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};
}  // namespace

void NullAdService::initialize(std::function<void()> onInitialized) {
    if (onInitialized) onInitialized();
}

std::unique_ptr<RewardedVideo> NullAdService::createRewardedVideo(const std::string&) {
    return std::make_unique<NullRewardedVideo>();
}

}  // namespace corvane::Sumvale::Utils
