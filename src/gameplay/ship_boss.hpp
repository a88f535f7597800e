#pragma once
// A boss ship: hovers, laughs when it attacks, flinches when hit; its health bar's x scale
// shows the health left (1.1 is full).
#include <cstdint>
#include <string>

#include "engine/node.hpp"

namespace engine {
class SkeletonAnimator;
}

namespace corvane::Sumvale::GamePlay {

class ShipBoss : public engine::Component {
public:
    std::string idleStr;
    std::string attackStr;
    std::string scareStr;
    engine::SkeletonAnimator* skeletonAnimation = nullptr;
    int32_t health = 0;
    engine::Node* healthBar = nullptr;
    static constexpr float kFullHealthBar = 1.1f;
    static constexpr float kHealthBarTime = 0.25f;

    // Full health of the boss of a level: 13, 23 and 33 for levels 5, 10 and 15.
    static int32_t FullHealth(int levelIndex) { return 2 * levelIndex + 3; }

    void onSetUp() override;
    void OnPrepareGame();
    void OnBeingHit(bool isTrueAnswer);
    void OnDeath() {}
};

}  // namespace corvane::Sumvale::GamePlay
