#pragma once
// The enemy saucer of a normal stage: arrives on a slot, unfolds its number board, and
// ends shot down (right answer) or flying off after wrecking a wonder.
#include <string>

#include "core/enums.hpp"
#include "engine/handle.hpp"
#include "engine/node.hpp"
#include "gameplay/ufo_start_pos.hpp"

namespace engine {
class SkeletonAnimator;
class TrackEntry;
class Text;
class Collider2D;
class Sequence;
}  // namespace engine

namespace corvane::Sumvale::GamePlay {

class Wonder;

class Ufo : public engine::Component {
public:
    ENGINE_COMPONENT(Ufo, engine::Component)
    std::string idleStr;
    std::string idleWithBoarStartShowingdStr;
    std::string idleWithBoardStr;
    std::string scareStr;
    std::string spawnAlienStr;
    engine::SkeletonAnimator* skeletonAnimation = nullptr;
    engine::Text* answerText = nullptr;
    engine::Collider2D* wrongCol2d = nullptr;
    engine::Collider2D* hitCol2d = nullptr;
    int32_t holdingNumber = 0;
    LevelObjectState state = LevelObjectState::LIVING;
    UfoStartPos* ufoStartPos = nullptr;
    // The placement on `ufoStartPos` that is this saucer's (see UfoStartPos::Take).
    uint64_t slotTicket = 0;

    // Timeline of a wrong answer, from the moment the shot meets the wrong collider.
    static constexpr float kDodgeTime = 0.4f;
    static constexpr float kDodgeBackTime = 0.5f;
    static constexpr float kWrongStrikeAt = 2.0f;
    static constexpr float kWrongFlyOffAt = 2.5f;
    static constexpr float kWrongLeaveAt = 4.5f;
    // Timeline of an automatic attack, from its start.
    static constexpr float kAutoMoveAt = 0.41f;
    static constexpr float kAutoStrikeAt = 1.51f;
    static constexpr float kAutoFlyOffAt = 2.01f;
    static constexpr float kAutoLeaveAt = 4.01f;
    // Right answer: death after the hit, node kept a while for the explosion.
    static constexpr float kDeathAfterHit = 1.0f;
    static constexpr float kDestroyAfterDeath = 2.0f;
    static constexpr float kDestroyAfterLeaving = 1.0f;

    void onSetUp() override;

    void OnPrepareGame();
    void OnStartGame() {}
    void OnAnimCompleted(engine::TrackEntry& trackEntry);
    void UpdateContent(bool showText = true);
    // The board, already out, shows `number` instead (a practice question's answer).
    void ShowNumber(int32_t number);
    void OnSingleTap();
    void OnPrepareBeingHit();
    void OnBeingHit();
    void OnDeath();
    void OnAutoAttack();

private:
    engine::Handle<Wonder> ChooseTargetWonder();
    void FreeSlot();
    void SetColliderOn(engine::Collider2D* collider, bool on);
    void MoveToWonder(const engine::Handle<Wonder>& target, float duration);
    // The attack step: release the alien over the target wonder.
    void StrikeWonder(const engine::Handle<Wonder>& target);
    // Practice: a wrong shot makes the saucer dodge and come back to its place.
    void DodgeAndReturn();
    // The saucer leaves the field; an attack that found no wonder to strike ends here.
    void LeaveField(bool struckWonder);

    // Set by a tap until the shot reaches the saucer: a shot passing through a saucer it
    // was not fired at (one flying to a wonder keeps its wrong collider on) leaves it alone.
    bool _awaitingShot = false;
};

}  // namespace corvane::Sumvale::GamePlay
