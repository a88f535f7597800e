/*
 * Fires in stages that hand over through callbacks: Fire starts a quarter-second turn, the end of
 * that turn starts the launch animation, and the animation's "OnBullet" event creates the fireball
 * and sends it off. currentTarget has to be set before Fire is called. Its position is read once
 * for the turn and again when the fireball leaves, so a target that has moved in between is still
 * the one aimed at.
 */
#include "gameplay/rocket.hpp"

#include <cmath>

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/skeleton.hpp"
#include "engine/tween.hpp"

namespace corvane::Sumvale::GamePlay {

using Core::GameManager;

void Rocket::onSetUp() {
    if (!skeletonAnimation) return;
    skeletonAnimation->setAnimation(kIdleTrack, idleStr, true);
    skeletonAnimation->onEvent = [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) {
        OnEvent(entry, e);
    };
    skeletonAnimation->onComplete = [this](engine::TrackEntry& entry) { OnRocketIdle(entry); };
}

engine::Vec3 Rocket::TargetPosition() {
    if (engine::Node* target = currentTarget.get()) lastTargetPosition_ = target->position();
    return lastTargetPosition_;
}

void Rocket::Fire() {
    // A target straight above gives 90 - 90 = 0 degrees, one straight to the right 0 - 90 = -90.
    const engine::Vec3 d = (TargetPosition() - node().position()).normalized();
    // The rocket's up axis points at the target.
    const float angle = std::atan2(d.y, d.x) * engine::kRadToDeg - 90.0f;
    world().tweens().rotateZ(node(), angle, kTurnTime).setEase(engine::Ease::Linear).onComplete([this] {
        if (skeletonAnimation) skeletonAnimation->setAnimation(kLaunchTrack, attackStr, false);
    });
}

void Rocket::OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::AnimationEvent& e) {
    if (e.name != "OnBullet") return;
    world().log().debug("FIREEE");
    GameManager* game = GameManager::Instance;
    Core::PlayFx(SoundType::ROCKET_FIRE);
    const engine::Vec3 muzzle = fireBallSpawnPos ? fireBallSpawnPos->position() : node().position();
    engine::Node& fireball = scene().instantiate(fireBall, muzzle);

    const bool boss = game && game->levelManager && game->levelManager->IsFightingWithBoss();
    // With the target at (3, 4), a normal shot heads for (6, 8), while a boss shot ends at (3, 4)
    // itself.
    const engine::Vec3 target = TargetPosition();
    // In a normal stage the shot flies on past the saucer, through its colliders.
    const engine::Vec3 destination =
        boss ? engine::Vec3{target.x, target.y, 0} : engine::Vec3{2 * target.x, 2 * target.y, 0};
    world().tweens().move(fireball, destination, boss ? kBossFlightTime : kFlightTime).setEase(engine::Ease::OutQuart);
    // A normal flight is cut off at 3.6 of its 5 seconds, but OutQuart has by then covered 1 -
    // 0.28^4, over 99% of the way.
    fireball.destroy(kFireballLifetime);
}

void Rocket::OnRocketIdle(engine::TrackEntry& trackEntry) {
    // The listener hears both tracks, so completions of the idle loop must not restart it.
    if (trackEntry.trackIndex() != kLaunchTrack) return;
    world().log().debug("FIRE END");
    if (skeletonAnimation) skeletonAnimation->setAnimation(kIdleTrack, idleStr, true);
}

}  // namespace corvane::Sumvale::GamePlay
