/*
 * Turns a tap on a boss-stage board into an answer: it locks firing, restarts the auto-attack
 * countdown, judges the board's number against the current question and hands the verdict to the
 * boss level manager, which plays the rest.
 */
#include "gameplay/result_board.hpp"

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "gameplay/boss_level_manager.hpp"

namespace corvane::Sumvale::GamePlay {

using Core::GameManager;

void ResultBoard::OnSingleTap() {
    GameManager* game = GameManager::Instance;
    Core::LevelManager* level = Core::Level();
    if (level) level->RemoveNumberOnScreen(holdingNumber);
    if (game) game->allowToFire = false;
    if (level) level->ResetAutoAttackTimmer();
    world()
        .tweens()
        .scale(node(), kPulseScale, kPulseTime)
        .setEase(engine::Ease::Linear)
        .setLoops(2, engine::LoopType::Yoyo);
    // With no level there is no question to compare with, and the answer counts as wrong.
    const bool isTrueAnswer = level && level->lastQuest.result() == holdingNumber;
    if (game) game->currentAswerIsTrue = isTrueAnswer;
    if (level && level->bossLevelManager) level->bossLevelManager->OnClickOneAnswer(isTrueAnswer, this);
}

}  // namespace corvane::Sumvale::GamePlay
