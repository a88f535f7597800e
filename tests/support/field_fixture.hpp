#pragma once
// What the hand-built field tests share: a world stepped in fixed steps with times read
// from a mark, the game's hub (game and level controllers, popup holder, effects and a
// sound player that writes down every effect it plays), and a finger's tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "support/recorded_sounds.hpp"
#include "gameplay/fx_manager.hpp"
#include "ui/ui_manager.hpp"

namespace field_testing {

namespace Core = corvane::Sumvale::Core;
namespace GamePlay = corvane::Sumvale::GamePlay;
namespace UI = corvane::Sumvale::UI;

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
