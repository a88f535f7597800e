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

    static constexpr int kLaunchTrack = 0;
    static constexpr int kIdleTrack = 1;
    static constexpr float kTurnTime = 0.25f;
    static constexpr float kFlightTime = 5.0f;
    static constexpr float kBossFlightTime = 1.5f;
    static constexpr float kFireballLifetime = 3.6f;

    void onSetUp() override;
    void Fire();
    void OnEvent(engine::TrackEntry& trackEntry, const engine::AnimationEvent& e);
    void OnRocketIdle(engine::TrackEntry& trackEntry);

private:
    // Where the target was last seen, should it vanish while the shot is on its way.
    engine::Vec3 lastTargetPosition_{};
    engine::Vec3 TargetPosition();
};

}  // namespace corvane::Sumvale::GamePlay
