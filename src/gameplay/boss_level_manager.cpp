/*
 * Runs a boss fight as timed sequences on this component's node. Preparing a level picks its boss
 * and fills its health; after that a tapped answer or the boss's own attack starts a sequence that
 * lands the shot, makes the boss react, and ends in the next question, a win or a saucer sent at a
 * wonder. Callbacks run seconds after the tap, so they look up the level and the boss again and
 * hold boards by handle.
 */
#include "gameplay/boss_level_manager.hpp"

#include <algorithm>

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/ufo.hpp"

namespace corvane::Sumvale::GamePlay {

using Core::Fx;
using Core::GameManager;
using Core::Level;
using Core::LevelManager;
using Core::PlayFx;
using Core::Sound;
using Core::SoundManager;

namespace {

constexpr float kBoardBurstScale = 0.6f;
constexpr float kBossBurstScale = 1.5f;
constexpr float kBossDeathBurstScale = 2.0f;
constexpr float kBossDeathFlashScale = 3.0f;
constexpr int kBossDeathBooms = 5;

bool Playing() { return GameManager::Instance && GameManager::Instance->currentGameState == GameState::PLAYING; }

// Bursts on the boss rise one unit above its middle.
engine::Vec3 AboveBoss(const ShipBoss& boss) { return boss.node().position() + engine::Vec3{0, 1, 0}; }

}  // namespace

void BossLevelManager::OnPrepareGame() {
    // All are hidden first, so no boss of an earlier fight stays on the field.
    for (ShipBoss* boss : {shipBoss1, shipBoss2, shipBoss3})
        if (boss) boss->node().setActive(false);
    const int level = GameManager::Instance ? GameManager::Instance->currentSessionChoosingLevel : 0;
    switch (level) {
        case 5: shipBoss = shipBoss1; break;
        case 10: shipBoss = shipBoss2; break;
        case 15: shipBoss = shipBoss3; break;
        default: break;
    }
    if (!shipBoss) return;
    shipBoss->node().setActive(true);
    if (shipBoss->healthBar)
        world().tweens().scaleX(*shipBoss->healthBar, ShipBoss::kFullHealthBar, ShipBoss::kHealthBarTime);
    shipBoss->OnPrepareGame();
    shipBoss->health = ShipBoss::FullHealth(level);
}

// Both handlers rely on these checks: the game is being played and the board exists.
void BossLevelManager::OnClickOneAnswer(bool isTruAnswer, ResultBoard* resultBoard) {
    if (!Playing() || !resultBoard) return;
    if (isTruAnswer) OnRightAnswer(*resultBoard);
    else OnWrongAnswer(*resultBoard);
}

// Builds the part both answers share and returns the open sequence, so the caller's intervals
// count on from kShotLandsAt. The board is held by handle because it may be gone 1.5 s later.
engine::Sequence& BossLevelManager::StartAnswerTimeline(ResultBoard& resultBoard, bool isTrueAnswer) {
    engine::Handle<ResultBoard> board = resultBoard.handle<ResultBoard>();
    return world().tweens().sequence(node()).appendInterval(kShotLandsAt).appendCallback([this, board, isTrueAnswer] {
        ShotLands(board.get());
        if (!shipBoss) return;
        shipBoss->OnBeingHit(isTrueAnswer);
        LevelManager* level = Level();
        if (!level) return;
        if (!isTrueAnswer) level->ShowRightAnswer();
        else if (shipBoss->health == 0)  // the last hit decides the fight
            level->HideQuestUntilNextStage();
    });
}

void BossLevelManager::OnRightAnswer(ResultBoard& resultBoard) {
    UfoStartPos* slot = resultBoard.ufoStartPos;
    // Slot and ticket are copied at the tap, so the slot can be freed later without touching the
    // board.
    const uint64_t ticket = resultBoard.slotTicket;
    // The sound plays even when the boss has no health left; the burst is then left out, as
    // DestroyBoss follows in the third step.
    const auto burstWhileAlive = [this] {
        if (shipBoss && shipBoss->health > 0) BurstOnBoss();
        PlayFx(SoundType::SMALL_BOMB);
    };
    // Counted from the tap: the shot lands at 1.5 s, bursts follow at 1.65 and 1.8, the slot is
    // freed at 1.95, and the last interval, 2.95 - 1.5 - 0.45 = 1 s, leads to the outcome.
    StartAnswerTimeline(resultBoard, true)
        .appendInterval(kBurstEvery)
        .appendCallback(burstWhileAlive)
        .appendInterval(kBurstEvery)
        .appendCallback(burstWhileAlive)
        .appendInterval(kBurstEvery)
        .appendCallback([this, slot, ticket] {
            if (slot) slot->Leave(ticket);
            if (!shipBoss) return;
            if (shipBoss->health > 0) BurstOnBoss();
            else DestroyBoss();
        })
        .appendInterval(kRightResolvesAt - kShotLandsAt - 3 * kBurstEvery)
        .appendCallback([this] {
            GameManager* game = GameManager::Instance;
            if (!game) return;
            if (shipBoss && shipBoss->health == 0) {
                // A fight left through the pause screen is not won behind the player's back.
                LevelManager* level = Level();
                if (Playing() && level && level->IsFightingWithBoss()) game->EndGame(EndGameType::WIN);
                return;
            }
            // Reached only when the fight goes on; a beaten boss returns above, and the shot lock
            // is not opened here.
            if (LevelManager* level = Level()) level->OnGoToNextQuest();
            if (shipBoss) shipBoss->OnPrepareGame();
            game->OpenShotLock();
        });
}

void BossLevelManager::OnWrongAnswer(ResultBoard& resultBoard) {
    engine::Handle<ResultBoard> board = resultBoard.handle<ResultBoard>();
    Core::Buzz(world());
    // The saucer leaves at 1.75 s, 0.25 s after the shot lands, and the boss calms down at 3.75.
    // ShotLands only deactivates the board, so its slot and number can still be read in between.
    StartAnswerTimeline(resultBoard, false)
        .appendInterval(kAttackerAt - kShotLandsAt)
        .appendCallback([this, board] {
            if (ResultBoard* b = board.get()) {
                // The saucer stands in for the board and frees its slot, if the slot is still the board's.
                UfoStartPos* slot =
                    b->ufoStartPos && b->ufoStartPos->holder == b->slotTicket ? b->ufoStartPos : nullptr;
                SendAttacker(slot, b->holdingNumber);
            }
        })
        .appendInterval(kBackToIdleAt - kAttackerAt)
        .appendCallback([this] { BossBackToIdle(); });
}

// Follows the wrong answer's times, but with no board: the saucer gets no slot of its own and
// carries 0. Firing is closed and the countdown refilled at once, so the next attack is counted
// from this one's start.
void BossLevelManager::OnAutoAttack() {
    if (GameManager::Instance) GameManager::Instance->allowToFire = false;
    if (LevelManager* level = Level()) level->_timeRemainToAutoAttack = level->_timeDistanceAutoAttack;
    world()
        .tweens()
        .sequence(node())
        .appendInterval(kShotLandsAt)
        .appendCallback([this] {
            if (shipBoss) shipBoss->OnBeingHit(false);
        })
        .appendInterval(kAttackerAt - kShotLandsAt)
        .appendCallback([this] { SendAttacker(nullptr, 0); })
        .appendInterval(kBackToIdleAt - kAttackerAt)
        .appendCallback([this] { BossBackToIdle(); });
}

// Ends the fight as a win at once, whatever the boss's health.
void BossLevelManager::Test() {
    node().setActive(false);
    if (GameManager::Instance) GameManager::Instance->EndGame(EndGameType::WIN);
    if (shipBoss && Fx()) Fx()->SpawnFxUfoDie(AboveBoss(*shipBoss), kBossDeathBurstScale);
}

// Works because the sequences here are all started on this node. Steps not yet reached never run,
// including those that free a slot or open the shot lock.
void BossLevelManager::CancelTimelines() { world().tweens().killAll(node()); }

void BossLevelManager::ShotLands(ResultBoard* resultBoard) {
    PlayFx(SoundType::SMALL_BOMB);
    LevelManager* level = Level();
    // The rocket's target comes first and the board is the fallback, so the burst still shows if
    // the board is gone.
    engine::Node* target = level && level->rocket ? level->rocket->currentTarget.get() : nullptr;
    if (!target && resultBoard) target = &resultBoard->node();
    if (target && Fx()) Fx()->SpawnFxUfoDie(target->position(), kBoardBurstScale);
    if (resultBoard) resultBoard->node().setActive(false);
}

// The caller must have checked that shipBoss is set; the same holds for DestroyBoss.
void BossLevelManager::BurstOnBoss() {
    if (Fx()) Fx()->SpawnFxUfoDie(AboveBoss(*shipBoss), kBossBurstScale);
}

void BossLevelManager::DestroyBoss() {
    shipBoss->node().setActive(false);
    if (FxManager* fx = Fx()) {
        fx->SpawnFxUfoDie(AboveBoss(*shipBoss), kBossDeathBurstScale);
        fx->SpawnFxShootUfo(AboveBoss(*shipBoss), kBossDeathFlashScale);
    }
    // Before the booms, which it would otherwise silence.
    if (SoundManager* sound = Sound()) sound->StopSoundFx();
    for (int i = 0; i < kBossDeathBooms; ++i) PlayFx(SoundType::BOMB);
}

void BossLevelManager::SendAttacker(UfoStartPos* slotOfItsOwn, int32_t number) {
    LevelManager* level = Level();
    if (!level) return;
    // A scene with fewer slots sends attackers from the slots it has.
    const int slots = std::min(kAttackerSlots, static_cast<int>(level->ufoStartPosList.size()));
    // An empty list ends here, before a slot is drawn. With 3 slots the draw is from indices 0 to
    // 2; with 8, from 0 to 4.
    if (slots <= 0) return;
    const UfoStartPos& from = *level->ufoStartPosList[static_cast<size_t>(world().random().range(0, slots))];
    if (!from.startPos) return;
    Ufo* ufo = level->GetNewUfo1(from.startPos->position(), slotOfItsOwn, true);
    if (!ufo) return;
    // Set before the attack starts, so the saucer already carries its number when it leaves.
    ufo->holdingNumber = number;
    ufo->OnAutoAttack();
}

void BossLevelManager::BossBackToIdle() {
    if (shipBoss) shipBoss->OnPrepareGame();
}

}  // namespace corvane::Sumvale::GamePlay
