#pragma once
// Runs the boss stage of levels 5, 10 and 15: answer boards instead of saucers, a boss
// ship with a health bar.
#include "engine/node.hpp"

namespace corvane::Sumvale::GamePlay {
class ShipBoss;
class ResultBoard;
}  // namespace corvane::Sumvale::GamePlay

namespace corvane::Sumvale::Core {

class BossLevelManager : public engine::Component {
public:
    GamePlay::ShipBoss* shipBoss1 = nullptr;
    GamePlay::ShipBoss* shipBoss2 = nullptr;
    GamePlay::ShipBoss* shipBoss3 = nullptr;
    GamePlay::ShipBoss* shipBoss = nullptr;

    void OnPrepareGame();
    void OnClickOneAnswer(bool isTruAnswer, GamePlay::ResultBoard* resultBoard);
    void OnAutoAttack();
    GamePlay::ShipBoss* GetCurrentShipBoss() const { return shipBoss; }
    void Test();
};

}  // namespace corvane::Sumvale::Core
