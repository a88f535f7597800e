#pragma once
// The alien a saucer drops on a wonder: it falls, strikes twice and wrecks it.
#include <string>

#include "engine/node.hpp"

namespace engine {
class SkeletonAnimator;
}

namespace corvane::Sumvale::GamePlay {

class Wonder;

class Alien : public engine::Component {
public:
    std::string idleStr;
    std::string attackStr;
    std::string fallingStr;
    std::string winStr;
    std::string loseStr;
    std::string winFinalStr;
    engine::SkeletonAnimator* skeletonAnimation = nullptr;

    void onSetUp() override;
    void OnAttackingEearh(Wonder* targetWonder);
};

}  // namespace corvane::Sumvale::GamePlay
