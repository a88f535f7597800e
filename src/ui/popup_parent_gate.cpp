#include "ui/popup_parent_gate.hpp"

#include <algorithm>
#include <utility>

#include "engine/ui.hpp"
#include "ui/custom_button.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::UI {

void PopupParentGate::Open(std::function<void()> passed) {
    passed_ = std::move(passed);
    Show();
}

void PopupParentGate::OnShowing() { ToHold(); }

bool PopupParentGate::asking() const { return questionStep && questionStep->activeSelf(); }

void PopupParentGate::ToHold() {
    held_ = 0;
    if (holdStep) holdStep->setActive(true);
    if (questionStep) questionStep->setActive(false);
    if (holdBar) holdBar->size.x = 0;
}

void PopupParentGate::onFrame(float) {
    if (!IsShown() || asking() || !btnHold) return;
    // Unscaled: the gate works the same over a paused level.
    if (world().ui().pressedButton() == btnHold) held_ += world().clock().unscaledDeltaTime();
    else held_ = 0;
    if (holdBar) holdBar->size.x = holdBarWidth * std::min(1.0f, held_ / kHoldSeconds);
    if (held_ >= kHoldSeconds) Ask();
}

void PopupParentGate::Ask() {
    auto draw = [this](int low, int high) { return random_.range(low, high + 1); };
    const int a = draw(12, 29), b = draw(12, 19);
    answer_ = a * b;
    // Near misses a guess cannot tell apart: ten off, and the other factor one off.
    choices_ = {answer_, answer_ + 10, answer_ - 10, answer_ + a};
    for (int i = kChoices - 1; i > 0; --i) std::swap(choices_[i], choices_[static_cast<size_t>(draw(0, i))]);
    if (questionText) questionText->text = std::to_string(a) + " x " + std::to_string(b) + " = ?";
    for (size_t i = 0; i < choiceTexts.size() && i < choices_.size(); ++i)
        choiceTexts[i]->text = std::to_string(choices_[i]);
    // The hold step goes from under the finger, so its button never sees the release.
    if (btnHold) btnHold->node().setLocalScale(btnHold->oriScale);
    if (holdStep) holdStep->setActive(false);
    if (questionStep) questionStep->setActive(true);
}

void PopupParentGate::OnClickChoice(int index) {
    if (!asking() || index < 0 || index >= static_cast<int>(choices_.size())) return;
    if (choices_[static_cast<size_t>(index)] != answer_) return ToHold();
    Hide();
    if (auto passed = std::exchange(passed_, {})) passed();
}

}  // namespace corvane::Sumvale::UI
