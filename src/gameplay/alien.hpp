#pragma once
// The alien a saucer drops on a wonder: it falls, strikes twice and wrecks it.
#include <string>

#include "engine/node.hpp"

namespace engine {
class SkeletonAnimator;
}

namespace corvane::Sumvale::GamePlay {

class Wonder;

class Alien : public engine::Component {
public:
    ENGINE_COMPONENT(Alien, engine::Component)
    std::string idleStr;
    std::string attackStr;
    std::string fallingStr;
    std::string winStr;
    std::string loseStr;
    std::string winFinalStr;
    engine::SkeletonAnimator* skeletonAnimation = nullptr;

    // The attack, from the alien's creation.
    static constexpr float kLandTime = 0.25f;
    static constexpr float kLandedScale = 0.12f;
    static constexpr float kFirstStrikeAt = 0.26f;
    static constexpr float kSecondStrikeAt = 0.76f;
    static constexpr float kWreckAt = 1.76f;
    static constexpr float kAttackEndAt = 2.26f;

    void onSetUp() override;
    void OnAttackingEearh(Wonder* targetWonder);

private:
    void Play(const std::string& animation, bool loop);
};

}  // namespace corvane::Sumvale::GamePlay
