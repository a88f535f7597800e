/*
 * Plays an alien's attack on a wonder as one fixed timeline. Set-up starts the falling clip and
 * enters the alien in the level's list; the attack then moves and scales it onto the landing spot
 * while a sequence on the same node strikes, wrecks the wonder, reopens firing and reports to the
 * level. The constants count from the attack's start, so each interval is the difference of two
 * neighbours.
 */
#include "gameplay/alien.hpp"

#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/skeleton.hpp"
#include "engine/tween.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/wonder.hpp"

namespace corvane::Sumvale::GamePlay {

using Core::GameManager;

namespace {}  // namespace

void Alien::onSetUp() {
    Play(fallingStr, false);
    if (Core::LevelManager* level = Core::Level()) level->alienList.push_back(node().handle());
}

void Alien::Play(const std::string& animation, bool loop) {
    if (skeletonAnimation) skeletonAnimation->setAnimation(0, animation, loop);
}

void Alien::OnAttackingEearh(Wonder* targetWonder) {
    // A handle rather than the pointer, because the wonder may be gone by the time it is wrecked,
    // 1.76 s later; the rest of the timeline then still plays.
    const engine::Handle<Wonder> target = targetWonder ? targetWonder->handle<Wonder>() : engine::Handle<Wonder>();
    if (targetWonder && targetWonder->alienOnLandingPos)
        world().tweens().move(node(), targetWonder->alienOnLandingPos->position(), kLandTime);
    world().tweens().scale(node(), kLandedScale, kLandTime);

    world()
        .tweens()
        .sequence(node())
        .appendInterval(kFirstStrikeAt)
        .appendCallback([this] {
            Core::PlayFx(SoundType::ENEMY_HIT);
            Play(attackStr, false);
        })
        .appendInterval(kSecondStrikeAt - kFirstStrikeAt)
        .appendCallback([this] { Play(attackStr, false); })
        .appendInterval(kWreckAt - kSecondStrikeAt)
        .appendCallback([this, target] {
            if (Wonder* wonder = target.get()) wonder->OnDeath();
            // The wreck silences whatever effect is still sounding.
            if (Core::SoundManager* sound = Core::Sound()) sound->StopSoundFx();
            // Started after StopSoundFx, which would otherwise cut it off too.
            Core::PlayFx(SoundType::SMALL_BOMB);
            if (FxManager* fx = Core::Fx()) fx->SpawnFxUfoDie(node().position(), 1.0f);
            Core::PlayFx(SoundType::ENEMY_ATTACK);
        })
        .appendInterval(kAttackEndAt - kWreckAt)
        .appendCallback([this] {
            // At 2.26 s, half a second after the wreck. The kill is reported only if the
            // end-of-game check says the game goes on.
            GameManager* game = GameManager::Instance;
            if (game) game->OpenShotLock();
            Play(winStr, true);
            Core::LevelManager* level = Core::Level();
            if (level && !level->OnCheckEndGame()) level->OnKillOneEnemy(false);
        });
}

}  // namespace corvane::Sumvale::GamePlay
