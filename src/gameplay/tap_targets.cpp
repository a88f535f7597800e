/*
 * Lists what can be answered at this moment by walking the level's saucers, or its slots in a boss
 * stage, and pairing each number with the node to press. The list is built anew on each call and
 * holds plain node pointers, so use it at once and don't keep it.
 */
#include "gameplay/tap_targets.hpp"

#include "core/level_manager.hpp"
#include "engine/ui.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/ufo.hpp"

namespace corvane::Sumvale::GamePlay {

namespace {

// Depth-first search for the tagged body. A miss returns the starting node instead of null, which
// is why the loop checks the tag again on what the recursion returns.
engine::Node& BodyOf(engine::Node& node) {
    if (node.compareTag(ColliderTags::kUfoBody)) return node;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (engine::Node& found = BodyOf(*node.child(i)); found.compareTag(ColliderTags::kUfoBody)) return found;
    return node;
}

}  // namespace

std::vector<TapTarget> ShownTapTargets(const Core::LevelManager& level) {
    std::vector<TapTarget> targets;
    if (!level.IsFightingWithBoss()) {
        for (const auto& handle : level.ufoList) {
            Ufo* ufo = handle.get();
            // A tapped saucer is no longer LIVING, so it drops out while its shot is in the air.
            if (!ufo || !ufo->node().activeInHierarchy() || ufo->state != LevelObjectState::LIVING) continue;
            if (!ufo->answerText || !ufo->answerText->node().activeInHierarchy()) continue;
            targets.push_back({ufo->holdingNumber, &BodyOf(ufo->node())});
        }
        return targets;
    }
    for (const auto& slot : level.ufoStartPosList) {
        engine::Node* board = slot->text ? slot->text->node().parent() : nullptr;
        auto* resultBoard = board ? board->getComponent<ResultBoard>() : nullptr;
        if (!resultBoard || !board->activeInHierarchy()) continue;
        targets.push_back({resultBoard->holdingNumber, &BodyOf(*board)});
    }
    return targets;
}

engine::Node* TapTargetShowing(const Core::LevelManager& level, int32_t number) {
    // If two targets show the same number, the earlier one in level order wins.
    for (const TapTarget& target : ShownTapTargets(level))
        if (target.number == number) return target.body;
    return nullptr;
}

}  // namespace corvane::Sumvale::GamePlay
