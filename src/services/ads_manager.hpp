#pragma once
// The ad wrapper: no banners and no interstitials; a pass-through for the end screen's
// buttons and a rewarded-video facility.
#include <functional>
#include <string>

#include "engine/node.hpp"

namespace corvane::Sumvale::Utils {

class AdsManager : public engine::Component {
public:
    std::string iosRewardedId;
    std::string androidRewardedId;
    bool isTestAdUnit = false;
    bool allowGettingReward = false;

    void onSetUp() override;
    void ShowInter(std::function<void()> callback = {});
    void ShowVideoReward(std::function<void()> callback = {});
};

}  // namespace corvane::Sumvale::Utils
