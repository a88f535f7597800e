/*
 * Assembles the actors of the field from skeletons, gameplay components, colliders and art. The
 * three templates wrap a builder that fills the root node of an instance, while the Make functions
 * fill a node the caller already has and return its gameplay component. In both, the component
 * receives animation names and the addresses of parts made on the same node or its children. Those
 * parts therefore have to live as long as the component that points to them.
 */
#include "scene/actor_templates.hpp"

#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "gameplay/alien.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/fireball.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/wonder.hpp"
#include "scene/art.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene {

using engine::Node;
namespace ColliderTags = corvane::Sumvale::GamePlay::ColliderTags;

engine::Template UfoTemplate(const char* name, int design) {
    // The design is captured by value, because the builder can run after this call has returned
    // and its parameters are gone.
    return {name, [design](Node& root) {
                // Child positions and sizes below are in the saucer's own units and are scaled by
                // this factor on the field.
                root.setLocalScale({Layout::kUfoScale, Layout::kUfoScale, Layout::kUfoScale});
                auto& skeleton = AddSkeleton(root, Anim::UfoSkeleton());
                auto& ufo = root.addComponent<GamePlay::Ufo>();
                ufo.idleStr = Anim::kUfoIdle;
                ufo.idleWithBoarStartShowingdStr = Anim::kUfoBoardUnfold;
                ufo.idleWithBoardStr = Anim::kUfoIdleBoard;
                ufo.scareStr = Anim::kUfoScare;
                ufo.spawnAlienStr = Anim::kUfoSpawnAlien;
                // Taken after another component was added to the root, so this relies on
                // addComponent leaving earlier components at their address.
                ufo.skeletonAnimation = &skeleton;
                Art::AddUfo(root, design);
                // The body is what a tap reports: the saucer and the board under it. Its
                // node stays at the saucer's centre, which the rocket aims at, so the shot
                // flies through the middle of the wrong and hit colliders, which open in turn
                // as it passes, the hit one smaller so the shot meets it later.
                auto& body = AddCollider<engine::BoxCollider2D>(root.createChild("Body"), ColliderTags::kUfoBody);
                // The board hangs down from its top edge, so its lower edge is the top less its
                // height. The box runs from there up to the saucer's top with its centre halfway:
                // a top of 2 and a bottom of -4 would give height 6 and offset -1.
                const float bottom = Layout::kUfoBoardTop - Layout::kUfoBoardSize.y;
                body.size = {2 * Layout::kUfoHalfWidth, Layout::kUfoTop - bottom};
                body.offset = {0, (Layout::kUfoTop + bottom) / 2};
                // Ranks the body above a fireball, whose priority is -1, when both lie under a
                // press.
                body.queryPriority = 1;
                auto& wrong =
                    AddCollider<engine::CircleCollider2D>(root.createChild("WrongCollider"), ColliderTags::kWrongHit);
                // A shot flying to the centre reaches this circle 4.2 - 2.6 = 1.6 units before the
                // hit circle, in the saucer's own units, so 1.6 times kUfoScale on the field.
                // Changing one radius changes that gap.
                wrong.radius = 4.2f;
                auto& hit = AddCollider<engine::CircleCollider2D>(root.createChild("HitCollider"), ColliderTags::kHit);
                hit.radius = 2.6f;
                // Both start off, so a shot already on its way never meets a saucer that has
                // just appeared in its path (its set-up would switch them off only next frame).
                wrong.setEnabled(false);
                hit.setEnabled(false);
                ufo.wrongCol2d = &wrong;
                ufo.hitCol2d = &hit;
                // A child of its own, so the number can sit at the middle of the board while the
                // root stays at the saucer's centre.
                Node& answer = root.createChild("AnswerText");
                answer.setLocalPosition({0, Layout::kUfoBoardCenterY, 0});
                auto& text = answer.addComponent<engine::Text>();
                // Divided by the root's scale to cancel it, so the number has the height
                // kNumberHeight on the field whatever the saucer's scale.
                text.fontSize = Layout::kNumberHeight / Layout::kUfoScale;
                text.bold = true;
                text.color = engine::Color::hex(0x22264b);
                text.layer = Layout::kLayerUfo + 3;
                // Fixed rather than taken from the language in use, so a minus sign stays to the
                // left of its digits in right-to-left languages too.
                text.direction = engine::TextDirection::LeftToRight;
                ufo.answerText = &text;
            }};
}

// No initial animation is named, so AddSkeleton leaves the animator without one; the Alien
// component gets the animator and the names to play on it.
engine::Template AlienTemplate() {
    return {"Alien", [](Node& root) {
                root.setLocalScale({Layout::kAlienStartScale, Layout::kAlienStartScale, Layout::kAlienStartScale});
                auto& skeleton = AddSkeleton(root, Anim::AlienSkeleton());
                auto& alien = root.addComponent<GamePlay::Alien>();
                alien.idleStr = Anim::kAlienIdle;
                alien.attackStr = Anim::kAlienAttack;
                alien.fallingStr = Anim::kAlienFalling;
                alien.winStr = Anim::kAlienWin;
                alien.loseStr = Anim::kAlienLose;
                alien.winFinalStr = Anim::kAlienWinFinal;
                alien.skeletonAnimation = &skeleton;
                Art::AddAlien(root);
            }};
}

engine::Template FireballTemplate() {
    return {"Fireball", [](Node& root) {
                // Added directly and not through AddCollider, so the node gets no collider tag
                // here. It sits on the root itself and moves with the shot.
                auto& trigger = root.addComponent<engine::CircleCollider2D>();
                trigger.isTrigger = true;
                trigger.radius = 0.15f;
                // A shot resting on a board it hit is never what a press reports.
                trigger.queryPriority = -1;
                root.addComponent<GamePlay::Fireball>();
                Art::AddFireball(root);
            }};
}

GamePlay::Wonder& MakeWonder(Node& node, engine::Vec3 at, int look) {
    node.setPosition(at);
    // Naming the idle animation here starts it looping at once, unlike the rocket and the boss,
    // whose animators are made without one.
    AddSkeleton(node, Anim::WonderSkeleton(), Anim::kWonderIdle, true);
    auto& wonder = node.addComponent<GamePlay::Wonder>();
    wonder.idleStr = Anim::kWonderIdle;
    wonder.deathStr = Anim::kWonderWreck;
    // This node and the next are bare markers for where an alien attacks and lands. As children
    // they keep their offsets from the landmark: on an unscaled one at (3, -4), an offset of (1,
    // 2) means (4, -2).
    Node& attack = node.createChild("AlienOnAttackingPos");
    attack.setLocalPosition(Layout::kAlienAttackOffset);
    Node& landing = node.createChild("AlienOnLandingPos");
    landing.setLocalPosition(Layout::kAlienLandingOffset);
    wonder.alienOnAttackingPos = &attack;
    wonder.alienOnLandingPos = &landing;
    Art::AddWonder(node, look);
    return wonder;
}

GamePlay::Rocket& MakeRocket(Node& node, engine::Vec3 at) {
    node.setPosition(at);
    auto& skeleton = AddSkeleton(node, Anim::RocketSkeleton());
    auto& rocket = node.addComponent<GamePlay::Rocket>();
    rocket.idleStr = Anim::kRocketIdle;
    rocket.attackStr = Anim::kRocketAttack;
    rocket.skeletonAnimation = &skeleton;
    // The point shots start from is a child of the rocket, so it follows when the rocket moves or
    // turns.
    Node& muzzle = node.createChild("Muzzle");
    muzzle.setLocalPosition(Layout::kMuzzle);
    rocket.fireBallSpawnPos = &muzzle;
    Art::AddRocket(node);
    return rocket;
}

GamePlay::ShipBoss& MakeBoss(Node& node, engine::Vec3 at, int look) {
    node.setPosition(at);
    AddSkeleton(node, Anim::BossSkeleton());
    auto& boss = node.addComponent<GamePlay::ShipBoss>();
    boss.idleStr = Anim::kBossIdle;
    boss.attackStr = Anim::kBossAttack;
    boss.scareStr = Anim::kBossScare;
    Art::AddBoss(node, look);
    // The bar has its own node so that its width can change through the scale without stretching
    // the boss.
    Node& bar = node.createChild("HealthBar");
    bar.setLocalPosition(Layout::kHealthBarOffset);
    // The x scale is the length of the bar and starts at full health; y and z stay at 1.
    bar.setLocalScale({GamePlay::ShipBoss::kFullHealthBar, 1, 1});
    Art::AddHealthBar(bar);
    boss.healthBar = &bar;
    // The boss is complete but inactive when returned, so its node must be activated before it can
    // appear. The reference can be kept meanwhile.
    node.setActive(false);
    return boss;
}

}  // namespace corvane::Sumvale::Scene
