#pragma once
// The popups' button: state sprites, a press scale and the press sound.
#include <string>

#include "engine/ui.hpp"

namespace corvane::Sumvale::UI {

class CustomButton : public engine::Button {
public:
    // Sprite names; empty means none.
    std::string imgNormal;
    std::string imgDisable;
    std::string imgPressed;
    // Shown while a video button has nothing to play yet.
    engine::Node* fetchIcon = nullptr;
    float scaleValue = 1.1f;
    engine::Vec3 oriScale{1, 1, 1};

    void onSetUp() override;
    void onPointerDown() override;
    void onPointerUp() override;

    void SetEnable();
    void SetDisable();
    void UpdateContent(bool isEnable, bool isVideoBtn = false);
    void OnStartScale();
    void OnScaleEnd();

private:
    void SetSprite(const std::string& sprite);
};

}  // namespace corvane::Sumvale::UI
