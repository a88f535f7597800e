#pragma once
// The popups' button: state sprites, a press scale and the press sound, and a dimmed face
// while it is disabled.
#include <optional>
#include <string>

#include "engine/ui.hpp"

namespace corvane::Sumvale::UI {

class CustomButton : public engine::Button {
public:
    ENGINE_COMPONENT(CustomButton, engine::Button)
    // Sprite names; empty means none.
    std::string imgNormal;
    std::string imgDisable;
    std::string imgPressed;
    // The face colour while disabled; the face gets its own colour back when enabled.
    std::optional<engine::Color> disabledColor;
    // Shown while a video button has nothing to play yet.
    engine::Node* fetchIcon = nullptr;
    float scaleValue = 1.1f;
    engine::Vec3 oriScale{1, 1, 1};

    void onSetUp() override;
    void onPointerDown() override;
    void onPointerUp() override;

    void SetEnable();
    void SetDisable();
    // Set by SetDisable, cleared by SetEnable: the button's own choice, whatever a canvas
    // group above it says for the moment.
    bool IsDisabled() const { return _disabled; }
    void UpdateContent(bool isEnable, bool isVideoBtn = false);
    void OnStartScale();
    void OnScaleEnd();

private:
    void SetSprite(const std::string& sprite);
    bool _disabled = false;
    engine::Color _enabledColor;
};

}  // namespace corvane::Sumvale::UI
