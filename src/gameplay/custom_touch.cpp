#include "gameplay/custom_touch.hpp"

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/physics2d.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/collider_tags.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/ufo.hpp"
#include "ui/fading.hpp"
#include "ui/popup_base.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::GamePlay {

using Core::GameManager;

void CustomTouch::onFrame(float /*deltaTime*/) {
    GameManager* game = GameManager::Instance;
    if (!game || game->currentGameState != GameState::PLAYING) return;
    engine::World& w = world();
    if (!w.input().pressedThisFrame()) return;
    // Under the fade that opens a level the boards have not unfolded yet: a press there
    // would shoot at numbers the child cannot see.
    if (UI::Fading::Instance && UI::Fading::Instance->IsRunning()) return;
    if (Core::LevelManager* level = game->levelManager) level->ResetAutoAttackTimmer();
    if (!FieldTakesShots(w)) return;

    const engine::Vec2 screen = w.input().screenPosition();
    const engine::Vec2 point = w.camera().screenToWorld({screen.x, screen.y, 0}).xy();
    if (PressIsOnOverlay(point)) return;
    engine::Collider2D* collider = w.physics().overlapPoint(point);
    if (!collider || !collider->node().compareTag(ColliderTags::kUfoBody)) return;

    ShootAt(collider->node());
}

bool CustomTouch::FieldTakesShots(engine::World& world) {
    GameManager* game = GameManager::Instance;
    if (!game || !game->levelManager || game->currentGameState != GameState::PLAYING || !game->allowToFire)
        return false;
    if (UI::Fading::Instance && UI::Fading::Instance->IsRunning()) return false;
    // A paused game takes no shots: the tap would be booked now and resolved only later.
    return world.clock().timeScale() > 0;
}

bool CustomTouch::ShootAt(engine::Node& target, Utils::AnswerKind kind) {
    GameManager* game = GameManager::Instance;
    Core::LevelManager* level = game ? game->levelManager : nullptr;
    if (!level) return false;
    // Only a board in a boss stage, or a saucer still waiting for its answer, takes a shot:
    // a saucer already answered or on its way to a wonder is busy with its own timeline,
    // and a second shot at it would leave one of the two never played out.
    ResultBoard* board = nullptr;
    Ufo* ufo = nullptr;
    if (level->IsFightingWithBoss()) board = target.getComponentInParent<ResultBoard>();
    else if (auto* found = target.getComponentInParent<Ufo>(); found && found->state == LevelObjectState::LIVING)
        ufo = found;
    if (!board && !ufo) return false;
    level->RecordAnswer(board ? board->holdingNumber : ufo->holdingNumber, kind);
    if (level->rocket) {
        level->rocket->currentTarget = target.handle();
        level->rocket->Fire();
    }
    if (board) board->OnSingleTap();
    else ufo->OnSingleTap();
    return true;
}

bool CustomTouch::PressIsOnOverlay(engine::Vec2 worldPoint) const {
    engine::Image* image = world().ui().hitTest(worldPoint);
    if (!image) return false;
    auto* popup = image->node().getComponentInParent<UI::PopupBase>();
    if (!popup || !popup->IsShown()) return false;
    GameManager* game = GameManager::Instance;
    const UI::PopupBase* board = game && game->uiManager ? game->uiManager->popupInGame : nullptr;
    return popup != board;
}

}  // namespace corvane::Sumvale::GamePlay
