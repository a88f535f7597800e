#pragma once
// The loading scene's one component: keeps the screen awake, shows the progress of the
// game scene's background load, makes it active and fades the loading canvas out.
#include <memory>
#include <string>

#include "engine/node.hpp"

namespace engine {
class Image;
class CanvasGroup;
class Text;
class AsyncLoad;
}  // namespace engine

class Splash : public engine::Component {
public:
    engine::Image* loadingProgress = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* progressText = nullptr;
    float _currentLoadingProgress = 0;
    std::string nextSceneToLoad = "GamePlay";

    void onSetUp() override;
    void onFrame(float deltaTime) override;
    // The bar value the loading routine shows for a load progress r.
    static float LoadingBarValue(float loadProgress);

private:
    void StartLoading();
    std::shared_ptr<engine::AsyncLoad> load_;
    bool loading_ = false;
    bool holding_ = false;
};
