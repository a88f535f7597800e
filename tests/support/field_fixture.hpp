#pragma once
// What the small field tests share: a world stepped in fixed steps with times read
// from a mark, the game's hub (game and level controllers, popup holder, effects and a
// sound player that writes down every effect it plays), the game's own actors as its scene
// makes them (saucers, aliens, the rocket and its fireball, landmarks, bosses), and a finger's
// tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/rocket.hpp"
#include "gameplay/ship_boss.hpp"
#include "gameplay/wonder.hpp"
#include "scene/actor_templates.hpp"
#include "scene/skeleton_data.hpp"
#include "support/recorded_sounds.hpp"
#include "ui/ui_manager.hpp"

namespace field_testing {

namespace Core = corvane::Sumvale::Core;
namespace GamePlay = corvane::Sumvale::GamePlay;
namespace UI = corvane::Sumvale::UI;
namespace Actors = corvane::Sumvale::Scene;
namespace Anim = corvane::Sumvale::Scene::Anim;

constexpr float kDt = 0.01f;
// How far either side of a step's time the tests look.
constexpr double kNear = 0.015;

struct FieldBase : ::testing::Test {
    engine::World world;
    Core::GameManager* game = nullptr;
    Core::LevelManager* level = nullptr;
    UI::UiManager* uiManager = nullptr;
    std::vector<std::string> sounds;
    double mark = 0;

    // The hub node with the controllers linked; bursts are named "Flash" and "Boom".
    void AddHub(engine::Scene& scene) {
        engine::Node& hub = scene.createNode("Game");
        game = &hub.addComponent<Core::GameManager>();
        level = &hub.addComponent<Core::LevelManager>();
        uiManager = &hub.addComponent<UI::UiManager>();
        auto& fx = hub.addComponent<GamePlay::FxManager>();
        fx.fxShootUfo = {"Flash", {}};
        fx.fxUfoDie = {"Boom", {}};
        auto& sound = hub.addComponent<Core::SoundManager>();
        sound.audioSource = &hub.createChild("Fx").addComponent<engine::AudioSource>();
        sound_testing::RecordSounds(sound, sounds);
        game->levelManager = level;
        game->uiManager = uiManager;
        game->fxManager = &fx;
        game->soundManager = &sound;
    }

    // The game's saucer (the first design), as the level controller spawns it.
    static engine::Template SaucerTemplate() { return Actors::UfoTemplate("Ufo", 0); }
    // The game's landmark and rocket, with the game's alien and fireball to send.
    GamePlay::Wonder& AddWonder(engine::Scene& scene, engine::Vec3 at) {
        level->alienToSpawn = Actors::AlienTemplate();
        return Actors::MakeWonder(scene.createNode("Wonder"), at, 0);
    }
    GamePlay::Rocket& AddRocket(engine::Scene& scene, engine::Vec3 at) {
        GamePlay::Rocket& rocket = Actors::MakeRocket(scene.createNode("Rocket"), at);
        rocket.fireBall = Actors::FireballTemplate();
        level->rocket = &rocket;
        return rocket;
    }
    // One of the game's three bosses on `node`, hidden until its stage.
    static GamePlay::ShipBoss& AddBoss(engine::Node& node, engine::Vec3 at, int look) {
        return Actors::MakeBoss(node, at, look);
    }
    // How long one of the game's animations runs.
    static double Length(const std::shared_ptr<const engine::SkeletonData>& data, const char* animation) {
        const engine::AnimationDef* def = data->find(animation);
        if (!def) ADD_FAILURE() << data->name << " has no animation " << animation;
        return def ? def->duration : 0;
    }

    // Times are measured from the last Mark().
    void Mark() { mark = world.clock().time(); }
    void RunTo(double t) {
        while (world.clock().time() - mark < t - 1e-4) world.runFrame(kDt);
    }
    void Before(double t) { RunTo(t - kNear); }
    void After(double t) { RunTo(t + kNear); }

    // A finger down and up at a point of the world, a step each.
    void Press(engine::Vec2 worldPoint) {
        world.input().pointerDown(world.camera().worldToScreen(worldPoint));
        world.runFrame(kDt);
        world.input().pointerUp(world.camera().worldToScreen(worldPoint));
        world.runFrame(kDt);
    }
};

}  // namespace field_testing
