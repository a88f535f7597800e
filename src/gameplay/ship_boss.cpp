/*
 * Plays the boss's reactions on a single animation track and keeps its health and health bar in
 * step. A wrong answer makes it attack and laugh and costs it nothing; a right one scares it and
 * takes one health point. Both reactions loop, so each stays until another animation is set on the
 * track.
 */
#include "gameplay/ship_boss.hpp"

#include <algorithm>

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/skeleton.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::GamePlay {

using Core::GameManager;

namespace {

constexpr int kTrack = 0;

}  // namespace

void ShipBoss::onSetUp() { skeletonAnimation = node().getComponent<engine::SkeletonAnimator>(); }

void ShipBoss::OnPrepareGame() {
    if (skeletonAnimation) {
        skeletonAnimation->setAnimation(kTrack, idleStr, true);
        return;
    }
    // The boss is shown and told to hover before its first frame, so its set-up has not
    // found the animator yet; a boss without one simply does not move.
    skeletonAnimation = node().getComponent<engine::SkeletonAnimator>();
    // An animator without data or without the idle animation is left alone.
    if (!skeletonAnimation || !skeletonAnimation->data || !skeletonAnimation->data->find(idleStr)) return;
    skeletonAnimation->setAnimation(kTrack, idleStr, true);
}

void ShipBoss::OnBeingHit(bool isTrueAnswer) {
    if (!isTrueAnswer) {
        if (skeletonAnimation) skeletonAnimation->setAnimation(kTrack, attackStr, true);
        // The upper bound is exclusive, so this gives 0, 1 or 2; the three smile sounds must stay
        // consecutive in SoundType.
        const int smile = world().random().range(0, 3);
        Core::PlayFx(static_cast<SoundType>(static_cast<int>(SoundType::BOSS_SMILE_0) + smile));
        return;
    }
    Core::PlayFx(SoundType::ENEMY_SCARE);
    if (skeletonAnimation) skeletonAnimation->setAnimation(kTrack, scareStr, true);
    health = std::max(health - 1, 0);
    if (!healthBar) return;
    const int level = GameManager::Instance ? GameManager::Instance->currentSessionChoosingLevel : 0;
    // At level 5 the first hit leaves 12 of 13, so the bar shrinks to 1.1 * 12 / 13, about 1.02.
    // Without a game manager level 0 gives a full health of 3, so the divisor is not zero.
    const float left = static_cast<float>(health) / static_cast<float>(FullHealth(level));
    world().tweens().scaleX(*healthBar, kFullHealthBar * left, kHealthBarTime).setEase(engine::Ease::OutCubic);
}

}  // namespace corvane::Sumvale::GamePlay
