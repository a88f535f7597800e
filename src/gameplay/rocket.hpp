#pragma once
// The player's launcher: turns toward the tapped target and, on its launch animation's
// "OnBullet" event, sends a fireball at it.
#include <string>

#include "engine/handle.hpp"
#include "engine/scene.hpp"

namespace engine {
class SkeletonAnimator;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine

namespace corvane::Sumvale::GamePlay {

class Rocket : public engine::Component {
public:
    std::string idleStr;
    std::string attackStr;
    engine::SkeletonAnimator* skeletonAnimation = nullptr;
    engine::Handle<engine::Node> currentTarget;
    engine::Template fireBall;
    engine::Node* fireBallSpawnPos = nullptr;

    void onSetUp() override;
    void Fire();
    void OnEvent(engine::TrackEntry& trackEntry, const engine::AnimationEvent& e);
    void OnRocketIdle(engine::TrackEntry& trackEntry);
};

}  // namespace corvane::Sumvale::GamePlay
