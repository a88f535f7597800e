#pragma once
// The field's actors as the game scene makes them: the saucer, alien and fireball templates the
// level controller and the rocket instantiate, the landmarks, the rocket and the bosses, and the
// two small helpers every actor is put together with. Tests build their fields from these too.
#include <memory>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/skeleton.hpp"

namespace corvane::Sumvale::GamePlay {
class Rocket;
class ShipBoss;
class Wonder;
}  // namespace corvane::Sumvale::GamePlay

namespace corvane::Sumvale::Scene {

// An animator with the given animations, playing `initialAnimation` when one is named.
inline engine::SkeletonAnimator& AddSkeleton(engine::Node& node, std::shared_ptr<const engine::SkeletonData> data,
                                             const char* initialAnimation = nullptr, bool loop = true) {
    auto& animator = node.addComponent<engine::SkeletonAnimator>();
    animator.data = std::move(data);
    if (initialAnimation) {
        animator.setLoop(loop);
        animator.setAnimationName(initialAnimation);
    }
    return animator;
}

// A collider of type C on the node, which takes the tag.
template <class C>
C& AddCollider(engine::Node& node, const char* tag) {
    node.setTag(tag);
    return node.addComponent<C>();
}

// A saucer of one of the two designs (0 or 1), its board folded and its colliders off.
engine::Template UfoTemplate(const char* name, int design);
engine::Template AlienTemplate();
engine::Template FireballTemplate();

// The actors that stand on the field from the start, made on the node given and placed at `at`:
// a landmark of one of the five looks, the rocket, a boss of one of the three looks (hidden until
// its stage).
GamePlay::Wonder& MakeWonder(engine::Node& node, engine::Vec3 at, int look);
GamePlay::Rocket& MakeRocket(engine::Node& node, engine::Vec3 at);
GamePlay::ShipBoss& MakeBoss(engine::Node& node, engine::Vec3 at, int look);

}  // namespace corvane::Sumvale::Scene
