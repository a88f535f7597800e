/*
 * Layers sprite, colour and scale feedback over the engine's button. Enabling and disabling go
 * through one pair of methods, which share a flag and a saved colour so that the face can return
 * to what it was. The press and scale handlers act only while the button is interactable.
 */
#include "ui/custom_button.hpp"

#include "core/game_links.hpp"

namespace corvane::Sumvale::UI {

void CustomButton::onSetUp() {
    engine::Button::onSetUp();
    oriScale = {1, 1, 1};
    // The press sound is kept with the scene's own listeners: popups that rebuild their
    // buttons' run-time actions (the level list) clear those, and must not silence it.
    onClick.addSceneListener([] { Core::PlayFx(SoundType::PRESS_BUTTON); });
}

void CustomButton::onPointerDown() {
    engine::Button::onPointerDown();
    if (isInteractable()) node().setLocalScale(node().localScale() * scaleValue);
}

void CustomButton::onPointerUp() {
    engine::Button::onPointerUp();
    // Goes back to the fixed scale instead of dividing by scaleValue, so rounding cannot add up
    // over many presses.
    if (isInteractable()) node().setLocalScale(oriScale);
}

void CustomButton::SetSprite(const std::string& sprite) {
    if (auto* image = targetImage.get()) image->sprite = sprite;
}

void CustomButton::SetEnable() {
    setInteractable(true);
    if (!imgNormal.empty()) SetSprite(imgNormal);
    // Without the _disabled check, enabling a button that was never disabled would paint it with a
    // colour nobody saved.
    if (auto* image = targetImage.get(); image && _disabled && disabledColor) image->color = _enabledColor;
    _disabled = false;
}

void CustomButton::SetDisable() {
    setInteractable(false);
    if (!imgDisable.empty()) SetSprite(imgDisable);
    if (auto* image = targetImage.get(); image && disabledColor) {
        // A second SetDisable in a row must not save the dimmed colour as the button's own.
        if (!_disabled) _enabledColor = image->color;
        image->color = *disabledColor;
    }
    _disabled = true;
}

void CustomButton::UpdateContent(bool isEnable, bool isVideoBtn) {
    if (isEnable) SetEnable();
    else SetDisable();
    if (isVideoBtn && fetchIcon) fetchIcon->setActive(!isEnable);
}

void CustomButton::OnStartScale() {
    if (isInteractable() && !imgPressed.empty()) SetSprite(imgPressed);
}

void CustomButton::OnScaleEnd() {
    if (isInteractable() && !imgNormal.empty()) SetSprite(imgNormal);
}

}  // namespace corvane::Sumvale::UI
