#pragma once
// Runs the boss stage of levels 5, 10 and 15: answer boards instead of saucers, a boss
// ship with a health bar. Every reaction is one timeline from the moment of the tap or
// of the boss's own attack.
#include <cstdint>

#include "engine/node.hpp"

struct UfoStartPos;

namespace engine {
class Sequence;
}

namespace corvane::Sumvale::GamePlay {

class ShipBoss;
class ResultBoard;

class BossLevelManager : public engine::Component {
public:
    ShipBoss* shipBoss1 = nullptr;
    ShipBoss* shipBoss2 = nullptr;
    ShipBoss* shipBoss3 = nullptr;
    ShipBoss* shipBoss = nullptr;

    // Both answers: the shot lands on the board.
    static constexpr float kShotLandsAt = 1.5f;
    // Right answer: bursts on the boss, the slot freed, then the next question or the win.
    static constexpr float kBurstEvery = 0.15f;
    static constexpr float kRightResolvesAt = 2.95f;
    // Wrong answer or the boss's own attack: a saucer leaves for a wonder, the boss calms down.
    static constexpr float kAttackerAt = 1.75f;
    static constexpr float kBackToIdleAt = 3.75f;
    // Attackers start at one of the first slots.
    static constexpr int kAttackerSlots = 5;

    void OnPrepareGame();
    void OnClickOneAnswer(bool isTruAnswer, ResultBoard* resultBoard);
    void OnAutoAttack();
    ShipBoss* GetCurrentShipBoss() const { return shipBoss; }
    void Test();
    // Drops every answer and attack timeline still under way (the player went home).
    void CancelTimelines();

private:
    // Both answers: the shot lands on the board and the boss reacts; the rest follows.
    engine::Sequence& StartAnswerTimeline(ResultBoard& resultBoard, bool isTrueAnswer);
    void OnRightAnswer(ResultBoard& resultBoard);
    void OnWrongAnswer(ResultBoard& resultBoard);
    // The board bursts where the rocket aimed and is gone.
    void ShotLands(ResultBoard* resultBoard);
    // A burst on the boss while it still stands.
    void BurstOnBoss();
    void DestroyBoss();
    // Sends a new saucer carrying `number` from one of the first slots against a wonder.
    void SendAttacker(UfoStartPos* slotOfItsOwn, int32_t number);
    void BossBackToIdle();
};

}  // namespace corvane::Sumvale::GamePlay
