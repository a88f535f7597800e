#include "gameplay/wonder.hpp"

#include "core/game_links.hpp"
#include "core/level_manager.hpp"
#include "engine/skeleton.hpp"
#include "engine/tween.hpp"
#include "gameplay/alien.hpp"

namespace corvane::Sumvale::GamePlay {

void Wonder::onSetUp() {
    skeletonAnimation = node().getComponent<engine::SkeletonAnimator>();
    _defaultLocalScale = node().localScale();
}

engine::SkeletonAnimator* Wonder::Animator() {
    if (!skeletonAnimation) skeletonAnimation = node().getComponent<engine::SkeletonAnimator>();
    return skeletonAnimation;
}

// The name starts the animation with the loop flag as the animator holds it; the flag is
// raised afterwards, so only choices after the first are sure to loop.
void Wonder::ShowLooping(const std::string& animation) {
    if (engine::SkeletonAnimator* animator = Animator()) {
        animator->setAnimationName(animation);
        animator->setLoop(true);
    }
}

void Wonder::OnPrepareGame() {
    state = WonderState::LIVING;
    wrecked_ = false;
    ShowLooping(idleStr);
}

void Wonder::OnBeingAttacked() {
    state = WonderState::DEATH;
    Core::LevelManager* level = Core::Level();
    if (!level || !level->alienToSpawn || !alienOnAttackingPos) return;
    engine::Node& alienNode = scene().instantiate(level->alienToSpawn, alienOnAttackingPos->position());
    if (Alien* alien = alienNode.getComponent<Alien>()) alien->OnAttackingEearh(this);
}

void Wonder::OnDeath() {
    node().setLocalScale({kWreckStartScale, kWreckStartScale, kWreckStartScale});
    world().tweens().scale(node(), _defaultLocalScale, kWreckPopTime).setEase(engine::Ease::OutBack);
    ShowLooping(deathStr);
    wrecked_ = true;
    Core::Buzz(world());
    // The counter drops as the child sees the wreck, in a boss stage too.
    if (Core::LevelManager* level = Core::Level()) level->ShowStandingWonders();
}

}  // namespace corvane::Sumvale::GamePlay
