#pragma once
// The parent gate in front of everything meant for grown-ups (the parents' corner, adding
// or removing a child, links that leave the game): hold a button for three seconds, then
// pick the answer to a two-digit multiplication. A wrong pick closes the gate for a while,
// longer after several wrong picks in a row, so guessing does not get a child through.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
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

// One question of the gate: `first` x `second`, and the four choices in button order.
struct GateQuestion {
    int first = 0;
    int second = 0;
    int answer = 0;
    std::array<int, 4> choices{};

    std::string text() const;  // "28 x 15"
    // The answer, the answer moved by a few times one factor, a near miss in the units of
    // each: every choice has a partner a few units off and a partner a few times a factor
    // off, so the four look alike whichever is right, and the right one sits in any place.
    static GateQuestion Draw(engine::Random& random);
};

class PopupParentGate : public PopupBase {
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr int kChoices = 4;
    // How long a wrong pick closes the gate, in unscaled seconds; from the kLongAfter-th wrong
    // pick in a row on, the longer time.
    static constexpr double kClosedSeconds = 10;
    static constexpr double kLongClosedSeconds = 60;
    static constexpr int kLongAfter = 3;

    enum class Step { Hold, Choose, Closed };

    engine::Node* holdStep = nullptr;
    engine::Node* questionStep = nullptr;
    engine::Node* closedStep = nullptr;
    CustomButton* btnHold = nullptr;
    engine::Image* holdBar = nullptr;  // grows with the hold
    float holdBarWidth = 1;
    engine::Text* questionText = nullptr;
    std::vector<engine::Text*> choiceTexts;
    engine::Text* countdownText = nullptr;  // "Try again in 9 s"
    engine::Image* closedBar = nullptr;     // shrinks as the closed time runs out
    float closedBarWidth = 1;

    // The generator the gate draws its questions from; it must outlive the gate. Until one is
    // given the gate uses a fixed one of its own.
    void UseRandom(engine::Random& random) { random_ = &random; }

    // Shows the gate; `passed` runs once a grown-up has got through it.
    void Open(std::function<void()> passed);
    void OnShowing() override;
    void onFrame(float deltaTime) override;
    void OnClickChoice(int index);
    void OnClickBtnClose() { Hide(); }

    Step step() const;
    bool asking() const { return step() == Step::Choose; }
    // The question asked last and its choices in button order; empty while holding.
    const GateQuestion& question() const { return question_; }
    int answer() const { return question_.answer; }
    std::vector<int> choices() const;
    // Unscaled seconds until the gate opens again; 0 unless closed.
    double closedFor() const;

private:
    void ToHold();
    void Ask();
    void Close();
    void ShowStep(Step step);
    void ShowCountdown();
    double now() const;

    std::function<void()> passed_;
    float held_ = 0;
    GateQuestion question_;
    Step step_ = Step::Hold;
    int wrongInRow_ = 0;
    double closedUntil_ = 0;
    double closedLength_ = 0;
    // Its own numbers, so opening the gate never changes what a level draws.
    engine::Random ownRandom_{20261224};
    engine::Random* random_ = &ownRandom_;
};

}  // namespace corvane::Sumvale::UI
