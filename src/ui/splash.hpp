#pragma once
// The loading scene's one component: keeps the screen awake, shows the progress of the
// game scene's background load, makes it active and fades the loading canvas out. The
// canvas stays on the camera, at one size on the screen, while the game scene moves and
// zooms the camera as it wakes.
#include <memory>
#include <string>

#include "engine/node.hpp"

namespace engine {
class Image;
class CanvasGroup;
class Text;
class AsyncLoad;
}  // namespace engine

namespace corvane::Sumvale::UI {

class Splash : public engine::Component {
public:
    ENGINE_COMPONENT(Splash, engine::Component)
    engine::Image* loadingProgress = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* progressText = nullptr;
    float _currentLoadingProgress = 0;
    std::string nextSceneToLoad = "GamePlay";

    static constexpr float kIntroFill = 0.2f;
    static constexpr float kIntroTime = 0.5f;
    static constexpr float kHoldTime = 1.0f;
    static constexpr float kFadeTime = 0.2f;
    // The canvas is laid out for a view this many units from its middle to its top.
    static constexpr float kLayoutHalfHeight = 5.0f;

    void onSetUp() override;
    void onFrame(float deltaTime) override;
    // The bar value the loading routine shows for a load progress r (0 to 1).
    static float LoadingBarValue(float loadProgress);
    // The label under the bar for a bar value.
    static std::string ProgressLabel(float barValue);

private:
    void FollowCamera();
    void StartLoading();
    void ShowProgress();
    void FinishLoading();
    std::shared_ptr<engine::AsyncLoad> load_;
    bool loading_ = false;
};

}  // namespace corvane::Sumvale::UI
