#pragma once
// The parent gate in front of everything meant for grown-ups (the parents' corner, adding
// or removing a child, links that leave the game): hold a button for three seconds, then
// pick the answer to a two-digit multiplication. A wrong pick starts again from the hold.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/random.hpp"
#include "ui/popup_base.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace corvane::Sumvale::UI {

class CustomButton;

class PopupParentGate : public PopupBase {
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr int kChoices = 4;

    engine::Node* holdStep = nullptr;
    engine::Node* questionStep = nullptr;
    CustomButton* btnHold = nullptr;
    engine::Image* holdBar = nullptr;  // grows with the hold
    float holdBarWidth = 1;
    engine::Text* questionText = nullptr;
    std::vector<engine::Text*> choiceTexts;

    // Shows the gate; `passed` runs once a grown-up has got through it.
    void Open(std::function<void()> passed);
    void OnShowing() override;
    void onFrame(float deltaTime) override;
    void OnClickChoice(int index);
    void OnClickBtnClose() { Hide(); }

    int answer() const { return answer_; }
    const std::vector<int>& choices() const { return choices_; }
    bool asking() const;

private:
    void ToHold();
    void Ask();

    std::function<void()> passed_;
    float held_ = 0;
    int answer_ = 0;
    std::vector<int> choices_;
    // Its own numbers, so opening the gate never changes what a level draws.
    engine::Random random_{20261224};
};

}  // namespace corvane::Sumvale::UI
