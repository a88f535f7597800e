/*
 * Runs the loading screen from a short intro fill to the fade into the next scene. onSetUp
 * animates the bar and then starts the load, onFrame polls it, and FinishLoading holds, switches
 * scenes and fades the canvas. The loading_ flag is true only while there is a load to poll.
 */
#include "ui/splash.hpp"

#include <algorithm>
#include <cmath>

#include "core/texts.hpp"
#include "engine/camera.hpp"
#include "engine/platform.hpp"
#include "engine/scene_manager.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::UI {

float Splash::LoadingBarValue(float loadProgress) {
    // Loading shows 0.1 to 0.9.
    float value = std::clamp(loadProgress / 0.9f + 0.2f, 0.0f, 1.0f);
    // Progress 0 gives 0.2 and shows 0.1; 0.36 gives 0.6 and shows 0.5. From 0.72 on the clamp
    // holds the sum at 1, so the bar rests at 0.9.
    if (value > 0.1f) value -= 0.1f;
    return value;
}

std::string Splash::ProgressLabel(float barValue) {
    return Texts::Fill(Tr("Loading... {0}%"), {std::to_string(static_cast<int>(std::floor(barValue * 100.0f)))});
}

void Splash::FollowCamera() {
    const engine::Camera& camera = world().camera();
    node().setPosition({camera.position().x, camera.position().y, node().position().z});
    // A camera of orthographic size 7.5 gives scale 1.5, which keeps the canvas the same size on
    // the screen.
    const float scale = camera.orthographicSize() / kLayoutHalfHeight;
    node().setLocalScale({scale, scale, 1});
}

void Splash::onSetUp() {
    FollowCamera();
    world().platform().setSleepTimeout(engine::Platform::kNeverSleep);
    // With no bar there is nothing to animate, so the load starts at once.
    if (!loadingProgress) {
        StartLoading();
        return;
    }
    loadingProgress->fillAmount = 0;
    engine::Image* bar = loadingProgress;
    world()
        .tweens()
        .floatTo(
            node().handle(), [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, kIntroFill,
            kIntroTime)
        .setEase(engine::Ease::Linear)
        .onComplete([this] { StartLoading(); });
}

void Splash::StartLoading() {
    load_ = world().sceneManager().loadAsync(nextSceneToLoad);
    // loading_ stays false here, so onFrame never reaches the null load_.
    if (!load_) return;  // unknown scene: the manager has logged it
    loading_ = true;
    // The first look at the load is in the frame it starts.
    if (load_->isDone()) FinishLoading();
    else ShowProgress();
}

void Splash::onFrame(float /*deltaTime*/) {
    // Runs before the loading check, so the canvas keeps following the camera through the hold and
    // the fade.
    FollowCamera();
    if (!loading_) return;
    if (load_->isDone()) FinishLoading();
    else ShowProgress();
}

void Splash::ShowProgress() {
    _currentLoadingProgress = LoadingBarValue(load_->progress());
    if (loadingProgress) loadingProgress->fillAmount = _currentLoadingProgress;
    if (progressText)
        progressText->text = ProgressLabel(loadingProgress ? loadingProgress->fillAmount : _currentLoadingProgress);
}

void Splash::FinishLoading() {
    // Cleared first, or onFrame would queue another hold and fade on every following frame.
    loading_ = false;
    world().tweens().sequence(node()).appendInterval(kHoldTime).appendCallback([this] {
        world().sceneManager().setActiveScene(nextSceneToLoad);
        engine::CanvasGroup* group = canvasGroup;
        // Without a canvas group the scene still becomes active; only the fade is left out.
        if (!group) return;
        world()
            .tweens()
            .floatTo(
                node().handle(), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 0, kFadeTime)
            // The canvas stays in place, see-through; it must not catch the game's presses.
            .onComplete([group] { group->blocksRaycasts = false; });
    });
}

}  // namespace corvane::Sumvale::UI
