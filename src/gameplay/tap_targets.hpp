#pragma once
// The numbers a child can shoot at right now, and where: in a normal stage each saucer
// still waiting for its answer with its board unfolded, in a boss stage each answer
// board on the field. A tap, a typed answer and the scripted driver all look here.
#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

namespace corvane::Sumvale::Core {
class LevelManager;
}

namespace corvane::Sumvale::GamePlay {

struct TapTarget {
    int32_t number;
    // The node carrying the collider a press lands on.
    engine::Node* body;
};

// In the level's own order: the saucer list, or the slot list in a boss stage.
std::vector<TapTarget> ShownTapTargets(const Core::LevelManager& level);
// The first target showing `number`, or null.
engine::Node* TapTargetShowing(const Core::LevelManager& level, int32_t number);

}  // namespace corvane::Sumvale::GamePlay
