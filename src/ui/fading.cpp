#include "ui/fading.hpp"

#include "core/game_manager.hpp"
#include "engine/state_animator.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::UI {

Fading* Fading::Instance = nullptr;

void Fading::onSetUp() {
    Instance = this;
    _anim = node().getComponent<engine::StateAnimator>();
}

void Fading::onDestroyed() {
    if (Instance == this) Instance = nullptr;
}

namespace {

void MenusTakePresses(bool on) {
    if (auto* game = Core::GameManager::Instance; game && game->uiManager) game->uiManager->SetMenusTakePresses(on);
}

}  // namespace

void Fading::FadingIn(std::function<void()> callback) {
    node().setActive(true);
    MenusTakePresses(false);
    _fadingInCallback = std::move(callback);
    if (_anim) _anim->setTrigger("fadingIn");
}

void Fading::OnFadingInCompleted() {
    world().tweens().sequence(node()).appendInterval(kCoveredHold).appendCallback([this] {
        // Read when the hold ends: a FadingIn during the hold replaces what runs here.
        if (auto callback = _fadingInCallback) callback();
    });
}

void Fading::FadingOut(std::function<void()> callback) {
    _fadingOutCallback = std::move(callback);
    if (_anim) _anim->setTrigger("fadingOut");
    // Play starts under the fading overlay, not after it.
    if (auto* game = Core::GameManager::Instance) game->StartGame();
}

void Fading::CancelFadingIn() {
    _fadingInCallback = {};
    world().tweens().killAll(node());  // the covered hold
    MenusTakePresses(true);            // the menu the player went back to is live at once
    if (!node().activeSelf() || !_anim || _anim->currentClip() != "fadingIn") return;
    _fadingOutCallback = {};
    _anim->setTrigger("fadingOut");
}

void Fading::OnFadingOutCompleted() {
    node().setActive(false);
    MenusTakePresses(true);
    if (auto callback = _fadingOutCallback) callback();
}

}  // namespace corvane::Sumvale::UI
