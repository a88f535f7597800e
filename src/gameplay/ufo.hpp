#pragma once
// The enemy saucer of a normal stage: arrives on a slot, unfolds its number board, and
// ends shot down (right answer) or flying off after wrecking a wonder.
#include <string>

#include "core/enums.hpp"
#include "engine/node.hpp"
#include "gameplay/ufo_start_pos.hpp"

namespace engine {
class SkeletonAnimator;
class TrackEntry;
class Text;
class Collider2D;
}  // namespace engine

namespace corvane::Sumvale::GamePlay {

class Wonder;

class Ufo : public engine::Component {
public:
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

    void onSetUp() override;

    void OnPrepareGame();
    void OnStartGame() {}
    void OnAnimCompleted(engine::TrackEntry& trackEntry);
    void UpdateContent(bool showText = true);
    void OnSingleTap();
    void OnPrepareBeingHit();
    void OnBeingHit();
    void OnDeath();
    void OnAutoAttack();

private:
    Wonder* ChooseTargetWonder();
    void FreeSlot();
};

}  // namespace corvane::Sumvale::GamePlay
