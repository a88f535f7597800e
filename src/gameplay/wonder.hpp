#pragma once
// A landmark the child defends; wrecked by an alien when a saucer attacks it.
#include <string>

#include "core/enums.hpp"
#include "engine/node.hpp"

namespace engine {
class SkeletonAnimator;
}

namespace corvane::Sumvale::GamePlay {

class Wonder : public engine::Component {
public:
    ENGINE_COMPONENT(Wonder, engine::Component)
    std::string idleStr;
    std::string deathStr;
    engine::SkeletonAnimator* skeletonAnimation = nullptr;
    WonderState state = WonderState::LIVING;
    engine::Node* alienOnAttackingPos = nullptr;
    engine::Node* alienOnLandingPos = nullptr;
    engine::Vec3 _defaultLocalScale{1, 1, 1};

    static constexpr float kWreckStartScale = 0.1f;
    static constexpr float kWreckPopTime = 0.25f;

    void onSetUp() override;

    void OnPrepareGame();
    void OnBeingAttacked();
    void OnDeath();
    // From the level's start until its wreck shows; the board counts these.
    bool IsStanding() const { return !wrecked_; }

private:
    // The level may be prepared before this wonder's own set-up has run.
    engine::SkeletonAnimator* Animator();
    void ShowLooping(const std::string& animation);
    bool wrecked_ = false;
};

}  // namespace corvane::Sumvale::GamePlay
