#pragma once
// A small game scene for the screens: the game controller, the sound player, the popup
// holder with every popup as the game builds them, and the fade overlay. No field: the
// level controller is left out, so preparing a level only swaps the popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_base.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/audio.hpp"
#include "engine/prefs.hpp"
#include "engine/state_animator.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scene/layout.hpp"
#include "scene/ui_builder.hpp"
#include "support/recorded_sounds.hpp"
#include "ui/fading.hpp"
#include "ui/popups.hpp"
#include "ui/ui_manager.hpp"

namespace ui_testing {

namespace Core = corvane::Sumvale::Core;
namespace UI = corvane::Sumvale::UI;
namespace Layout = corvane::Sumvale::Scene::Layout;

constexpr float kFrame = 1.0f / 60;
constexpr float kFadeClip = 0.5f;

class UiScene {
public:
    UiScene() {
        Core::GameBase::Bind(&store);
        engine::Scene& scene = world.createScene("GamePlay");
        world.setActiveScene(&scene);
        world.camera().setPosition(Layout::kCameraPosition);
        game = &scene.createNode("GameManager").addComponent<Core::GameManager>();

        engine::Node& soundNode = scene.createNode("SoundManager");
        sound = &soundNode.addComponent<Core::SoundManager>();
        sound->audioSource = &soundNode.createChild("Fx").addComponent<engine::AudioSource>();
        sound->musicSource = &soundNode.createChild("Music").addComponent<engine::AudioSource>();
        sound_testing::RecordSounds(*sound, played, 64, 0.1f);

        ui = &scene.createNode("UiManager").addComponent<UI::UiManager>();
        engine::Node& anchor = scene.createNode("PopupTargetPosition");
        anchor.setPosition(Layout::kPopupAnchor);
        corvane::Sumvale::Scene::UiPopups p;
        corvane::Sumvale::Scene::BuildMenuPopups(scene, p);
        corvane::Sumvale::Scene::BuildPlayPopups(scene, p);
        corvane::Sumvale::Scene::BuildSettingPopups(scene, p);

        engine::Node& fadeNode = scene.createNode("Fading");
        auto& animator = fadeNode.addComponent<engine::StateAnimator>();
        fading = &fadeNode.addComponent<UI::Fading>();
        animator.addClip("fadingIn", "fadingIn", kFadeClip, [this] { fading->OnFadingInCompleted(); });
        animator.addClip("fadingOut", "fadingOut", kFadeClip, [this] { fading->OnFadingOutCompleted(); });

        game->uiManager = ui;
        game->soundManager = sound;
        ui->popupTargetPosition = &anchor;
        ui->popupHome = p.home;
        ui->popupSelectingGrade = p.grade;
        ui->popupSelectingLevel = p.level;
        ui->popupSetting = p.setting;
        ui->popupInGame = p.inGame;
        ui->popupEndgameWin = p.win;
        ui->popupEndgameLose = p.lose;
        ui->popupFeedback = p.feedback;
        ui->popupPause = p.pause;
        ui->popupSelectMode = p.mode;
        ui->popupParents = p.parents;
        ui->popupProfiles = p.profiles;
        ui->popupParentGate = p.gate;
        step();  // set-ups: the home popup shows
    }
    ~UiScene() {
        Core::GameBase::Bind(nullptr);
        // The world goes without destroy hooks: a later game in this process must not reach
        // this one's controller or fade.
        Core::GameManager::Instance = nullptr;
        UI::Fading::Instance = nullptr;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.runFrame(kFrame);
    }
    void wait(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    // The button `name` under the popup the UiManager field `field` holds.
    engine::Button* button(UI::PopupBase* popup, const std::string& name) const {
        return popup ? Find(popup->node(), name) : nullptr;
    }
    // A real press and release at the button's centre, as a finger gives it.
    void click(UI::PopupBase* popup, const std::string& name) {
        engine::Button* target = button(popup, name);
        ASSERT_NE(target, nullptr) << name;
        const engine::Vec2 at = world.camera().worldToScreen(target->node().position().xy());
        world.input().pointerDown(at);
        step();
        world.input().pointerUp(at);
        step();
    }

    // Holds the gate's button three seconds, then picks the right answer, as a grown-up does.
    void passParentGate() {
        UI::PopupParentGate* gate = ui->popupParentGate;
        ASSERT_TRUE(gate->IsShown());
        engine::Button* hold = button(gate, "btnHold");
        const engine::Vec2 at = world.camera().worldToScreen(hold->node().position().xy());
        world.input().pointerDown(at);
        wait(UI::PopupParentGate::kHoldSeconds + 0.1f);
        world.input().pointerUp(at);
        step();
        ASSERT_TRUE(gate->asking());
        for (size_t i = 0; i < gate->choices().size(); ++i)
            if (gate->choices()[i] == gate->answer()) return click(gate, "btnChoice" + std::to_string(i + 1));
    }

    engine::PreferenceStore store;
    engine::World world;
    Core::GameManager* game = nullptr;
    Core::SoundManager* sound = nullptr;
    UI::UiManager* ui = nullptr;
    UI::Fading* fading = nullptr;
    std::vector<std::string> played;

private:
    static engine::Button* Find(engine::Node& node, const std::string& name) {
        if (auto* b = node.getComponent<engine::Button>(); b && node.name() == name) return b;
        for (size_t i = 0; i < node.childCount(); ++i)
            if (auto* b = Find(*node.child(i), name)) return b;
        return nullptr;
    }
};

}  // namespace ui_testing
