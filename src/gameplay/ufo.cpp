/*
 * Runs a saucer from unfolding its board to leaving the field, mostly through timed tweens and
 * callbacks. A tap judges the answer at once and stores the verdict in the game manager; the
 * result plays out when the fireball meets the wrong collider. A right answer then opens the hit
 * collider for the same shot, a wrong one in practice makes the saucer dodge and return, and any
 * other wrong one sends it to strike a wonder. An automatic attack joins that last path without a
 * shot. Slot, shot lock and number list are shared with the level, so each ending has to settle
 * them.
 */
#include "gameplay/ufo.hpp"

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/physics2d.hpp"
#include "engine/skeleton.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/wonder.hpp"

namespace corvane::Sumvale::GamePlay {

using Core::GameManager;

namespace {

constexpr float kPulseScale = 0.165f;
constexpr float kPulseTime = 0.1f;
constexpr float kDodgeDistance = 2.0f;
// Negative, so the hop curves downward instead of up.
constexpr float kDodgeDip = -0.05f;
constexpr float kFlyOffDistance = 10.0f;
constexpr float kToWonderTime = 1.0f;
constexpr float kFlyOffTime = 2.0f;
constexpr float kTextStartScale = 0.25f;
constexpr float kTextShowTime = 0.25f;

using Core::Fx;
using Core::Level;

// Needs count consecutive values in SoundType from first on: with a count of 3 the offset is 0, 1
// or 2.
SoundType Pick(SoundType first, int count, engine::Random& random) {
    return static_cast<SoundType>(static_cast<int>(first) + random.range(0, count));
}

}  // namespace

void Ufo::onSetUp() {
    UpdateContent(false);
    // Both colliders stay off until a tap, so shots meant for other saucers pass through an
    // untouched one.
    SetColliderOn(wrongCol2d, false);
    SetColliderOn(hitCol2d, false);
    if (Core::LevelManager* level = Level()) level->ufoList.push_back(handle<Ufo>());
}

void Ufo::OnPrepareGame() {
    state = LevelObjectState::LIVING;
    if (!skeletonAnimation) return;
    skeletonAnimation->setAnimation(0, idleStr, true);
    // The callback belongs to this one track entry, so it has to be attached each time the
    // unfolding starts.
    if (engine::TrackEntry* unfold = skeletonAnimation->setAnimation(0, idleWithBoarStartShowingdStr, false))
        unfold->onComplete = [this](engine::TrackEntry& entry) { OnAnimCompleted(entry); };
}

void Ufo::OnAnimCompleted(engine::TrackEntry& /*trackEntry*/) {
    engine::TrackEntry* now = skeletonAnimation ? skeletonAnimation->current(0) : nullptr;
    // Tapped or sent off before the board was out: the board stays folded. A tap leaves the
    // animation as it is until the shot arrives, so the saucer's state tells that case; a
    // number put up on a saucer already answered would never be taken down again.
    if (!now || now->animationName() != idleWithBoarStartShowingdStr || state != LevelObjectState::LIVING) return;
    skeletonAnimation->setAnimation(0, idleWithBoardStr, true);
    // The number is drawn only now, with the board fully out.
    UpdateContent(true);
}

// Showing is more than a display switch: each call with true asks the level for a new number.
// Hiding leaves holdingNumber as it was.
void Ufo::UpdateContent(bool showText) {
    if (!showText) {
        if (answerText) answerText->node().setActive(false);
        return;
    }
    world().log().debug("SET UP HOLDING NUMBER");
    if (Core::LevelManager* level = Level()) holdingNumber = level->FillNextNumber();
    if (!answerText) return;
    answerText->text = std::to_string(holdingNumber);
    engine::Node& textNode = answerText->node();
    textNode.setLocalScale({kTextStartScale, kTextStartScale, kTextStartScale});
    textNode.setActive(true);
    world().tweens().scale(textNode, 1.0f, kTextShowTime).setEase(engine::Ease::OutBack);
}

// Changes the number without asking the level for one and without touching its list of numbers on
// screen; the caller has to keep that list right.
void Ufo::ShowNumber(int32_t number) {
    holdingNumber = number;
    if (answerText) answerText->text = std::to_string(number);
}

// Shared by a real tap and an automatic attack. It gives the number back to the level, locks
// further shots, restarts the attack countdown and takes the saucer out of the tap targets before
// any shot arrives.
void Ufo::OnSingleTap() {
    Core::LevelManager* level = Level();
    if (level) level->RemoveNumberOnScreen(holdingNumber);
    if (GameManager::Instance) GameManager::Instance->allowToFire = false;
    if (level) level->ResetAutoAttackTimmer();
    state = LevelObjectState::DEATH;
    _awaitingShot = true;
    // This collider is what lets the fireball report its arrival to OnPrepareBeingHit.
    SetColliderOn(wrongCol2d, true);
    // Two yoyo loops of 0.1 s go to the pulse scale and back, 0.2 s in all.
    world()
        .tweens()
        .scale(node(), kPulseScale, kPulseTime)
        .setEase(engine::Ease::Linear)
        .setLoops(2, engine::LoopType::Yoyo);
    const int32_t result = level ? level->lastQuest.result() : 0;
    world().log().debug("RS = " + std::to_string(result) + "|holdingNumber = " + std::to_string(holdingNumber));
    // Stored now and read when the shot lands: if the question's result is 7, a saucer holding 7
    // sets true, one holding 8 false.
    if (GameManager::Instance) GameManager::Instance->currentAswerIsTrue = result == holdingNumber;
}

void Ufo::OnPrepareBeingHit() {
    if (!_awaitingShot) return;
    // Cleared before anything else, so a second contact cannot start the reaction again.
    _awaitingShot = false;
    SetColliderOn(wrongCol2d, false);
    if (GameManager::Instance && GameManager::Instance->currentAswerIsTrue) {
        // The fireball keeps flying after the wrong collider, so it goes on to meet this one and
        // calls OnBeingHit.
        SetColliderOn(hitCol2d, true);
        return;
    }
    if (GameManager::Instance && GameManager::Instance->IsPracticing()) {
        DodgeAndReturn();
        return;
    }
    // Chosen once and held as a handle, because the move and the strike come later and must go to
    // the same wonder, which may be gone by then.
    const engine::Handle<Wonder> target = ChooseTargetWonder();
    // Remembered now, as LeaveField needs to know whether this attack had a target when it began.
    const bool hasTarget = static_cast<bool>(target);
    SetColliderOn(hitCol2d, false);
    if (skeletonAnimation) skeletonAnimation->setAnimation(0, idleStr, true);
    UpdateContent(false);
    Core::PlayFx(Pick(SoundType::ANSWER_FALSE_1, 3, world().random()));
    Core::Buzz(world());
    Core::LevelManager* level = Level();
    if (level) level->ShowRightAnswer();

    // Dodge away from the rocket's side, then fly off the other way.
    const bool rocketOnRight = level && level->rocket && level->rocket->node().position().x > node().position().x;
    const engine::Vec2 right = node().right();
    const float side = rocketOnRight ? kDodgeDistance : -kDodgeDistance;
    const engine::Vec3 dodgeEnd = node().position() + engine::Vec3{right.x * side, right.y * side, 0};
    // The dodge ends at 0.4 s and the move to the wonder takes 1 s, so the saucer is in place at
    // 1.4 s, well before the strike at 2 s.
    world()
        .tweens()
        .jump(node(), dodgeEnd, kDodgeDip, 1, kDodgeTime)
        .setEase(engine::Ease::Linear)
        .onComplete([this, target] {
            FreeSlot();
            MoveToWonder(target, kToWonderTime);
        });

    const float flyOff = rocketOnRight ? -kFlyOffDistance : kFlyOffDistance;
    // The constants are times from the start, so each interval is the difference to the step
    // before: 2, then 0.5, then 2 s. The fly-off lasts 2 s and ends just as the saucer leaves at
    // 4.5 s. Its goal is worked out inside the callback, because the saucer has moved to the
    // wonder by then.
    world()
        .tweens()
        .sequence(node())
        .appendInterval(kWrongStrikeAt)
        .appendCallback([this, target] { StrikeWonder(target); })
        .appendInterval(kWrongFlyOffAt - kWrongStrikeAt)
        .appendCallback([this, flyOff] { world().tweens().moveX(node(), node().position().x + flyOff, kFlyOffTime); })
        .appendInterval(kWrongLeaveAt - kWrongFlyOffAt)
        .appendCallback([this, hasTarget] { LeaveField(hasTarget); });
}

// The slot is kept, since the saucer comes back to it. Board and number also stay up, so the same
// saucer can be tried again.
void Ufo::DodgeAndReturn() {
    SetColliderOn(hitCol2d, false);
    Core::PlayFx(Pick(SoundType::ANSWER_FALSE_1, 3, world().random()));
    Core::Buzz(world());
    Core::LevelManager* level = Level();
    if (level) {
        // Its number stays its own while it dodges, so no new board takes it.
        level->resultListOnScreen.push_back(holdingNumber);
        level->OnPracticeMiss();
    }
    const bool rocketOnRight = level && level->rocket && level->rocket->node().position().x > node().position().x;
    const engine::Vec2 right = node().right();
    const float side = rocketOnRight ? kDodgeDistance : -kDodgeDistance;
    // Read before the jump starts, so the return ends exactly where the dodge began.
    const engine::Vec3 home = node().position();
    const engine::Vec3 dodgeEnd = home + engine::Vec3{right.x * side, right.y * side, 0};
    world()
        .tweens()
        .jump(node(), dodgeEnd, kDodgeDip, 1, kDodgeTime)
        .setEase(engine::Ease::Linear)
        .onComplete([this, home] {
            world().tweens().move(node(), home, kDodgeBackTime).setEase(engine::Ease::OutCubic).onComplete([this] {
                // Until here, 0.4 + 0.5 = 0.9 s after the shot arrived, the saucer is not listed
                // as a tap target.
                state = LevelObjectState::LIVING;
            });
        });
}

void Ufo::OnBeingHit() {
    // Played on track 2, so the board animation on track 0 is not replaced.
    if (skeletonAnimation) skeletonAnimation->setAnimation(2, scareStr, true);
    Core::PlayFx(SoundType::SMALL_BOMB, 0.1f);
    Core::PlayFx(SoundType::ENEMY_SCARE);
    if (FxManager* fx = Fx()) fx->SpawnFxShootUfo(node().position(), 1.0f);
    world().tweens().sequence(node()).appendInterval(kDeathAfterHit).appendCallback([this] { OnDeath(); });
}

void Ufo::OnDeath() {
    // Slot and shot lock are released before the level hears of the kill, so it finds both free
    // when it moves to the next question.
    FreeSlot();
    if (GameManager::Instance) GameManager::Instance->OpenShotLock();
    if (FxManager* fx = Fx()) fx->SpawnFxUfoDie(node().position(), 1.0f);
    Core::PlayFx(Pick(SoundType::ANSWER_TRUE_1, 5, world().random()));
    // Hidden at once but destroyed later, while the explosion plays on its own.
    node().setActive(false);
    node().destroy(kDestroyAfterDeath);
    if (Core::LevelManager* level = Level()) {
        level->OnKillOneEnemy(true);
        level->OnGoToNextQuest();
    }
}

// Borrows the bookkeeping of a tap, then skips the dodge and goes straight for a wonder.
void Ufo::OnAutoAttack() {
    OnSingleTap();
    _awaitingShot = false;  // no shot comes: the saucer attacks on its own
    const engine::Handle<Wonder> target = ChooseTargetWonder();
    const bool hasTarget = static_cast<bool>(target);
    SetColliderOn(hitCol2d, false);
    if (skeletonAnimation) skeletonAnimation->setAnimation(0, idleStr, true);
    UpdateContent(false);
    // The move starts at 0.41 s and takes 1 s, arriving at 1.41 s, just before the strike at 1.51
    // s. The slot stays taken until that strike, unlike after a wrong shot, where it is freed when
    // the dodge ends.
    world()
        .tweens()
        .sequence(node())
        .appendInterval(kAutoMoveAt)
        .appendCallback([this, target] { MoveToWonder(target, kToWonderTime); })
        .appendInterval(kAutoStrikeAt - kAutoMoveAt)
        .appendCallback([this, target] {
            FreeSlot();
            StrikeWonder(target);
        })
        .appendInterval(kAutoFlyOffAt - kAutoStrikeAt)
        .appendCallback([this] { world().tweens().moveX(node(), node().position().x - kFlyOffDistance, kFlyOffTime); })
        .appendInterval(kAutoLeaveAt - kAutoFlyOffAt)
        .appendCallback([this, hasTarget] { LeaveField(hasTarget); });
}

engine::Handle<Wonder> Ufo::ChooseTargetWonder() {
    Core::LevelManager* level = Level();
    if (!level) return {};
    std::vector<Wonder*> living;
    // A struck wonder is no longer LIVING, so it is not picked again.
    for (Wonder* wonder : level->wonderList)
        if (wonder && wonder->state == WonderState::LIVING) living.push_back(wonder);
    // Must come before the random pick, which has no valid index in an empty list.
    if (living.empty()) return {};
    return living[static_cast<size_t>(world().random().range(0, static_cast<int>(living.size())))]->handle<Wonder>();
}

void Ufo::FreeSlot() {
    // Calling this twice does no harm, as the first call clears the holder. If this saucer has
    // ticket 3 and the slot was taken again with ticket 4, nothing changes.
    if (ufoStartPos) ufoStartPos->Leave(slotTicket);
}

void Ufo::SetColliderOn(engine::Collider2D* collider, bool on) {
    if (collider) collider->setEnabled(on);
}

void Ufo::MoveToWonder(const engine::Handle<Wonder>& target, float duration) {
    // Without a living handle or an attack position the saucer stays where it is, and the rest of
    // its timeline still runs.
    if (Wonder* wonder = target.get(); wonder && wonder->alienOnAttackingPos)
        world().tweens().move(node(), wonder->alienOnAttackingPos->position(), duration);
}

void Ufo::StrikeWonder(const engine::Handle<Wonder>& target) {
    Wonder* wonder = target.get();
    if (!wonder) return;
    if (skeletonAnimation) {
        skeletonAnimation->setAnimation(0, spawnAlienStr, false);
        skeletonAnimation->refresh();
    }
    // Marks the wonder as lost and spawns the alien that carries on the attack.
    wonder->OnBeingAttacked();
}

void Ufo::LeaveField(bool struckWonder) {
    node().setActive(false);
    node().destroy(kDestroyAfterLeaving);
    // True means a target was chosen when the attack began, not that the strike was seen to land.
    if (struckWonder) return;
    // No wonder was left to strike, so no alien will close this attack: close it here,
    // the way the alien does, so the level can still end.
    GameManager* game = GameManager::Instance;
    if (!game) return;
    game->OpenShotLock();
    // The end check runs first; the loss of this saucer is reported, as no kill by the player,
    // only if the level goes on.
    if (Core::LevelManager* level = Level(); level && !level->OnCheckEndGame()) level->OnKillOneEnemy(false);
}

}  // namespace corvane::Sumvale::GamePlay
