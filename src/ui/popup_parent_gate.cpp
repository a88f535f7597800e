/*
 * Runs a gate of three steps: a held button, a drawn multiplication, and a timed closure after a
 * wrong pick. Open stores the callback and shows the popup; from then on onFrame counts the hold,
 * asks the question when it is long enough, and lifts a closure whose time is over. A picked
 * choice either runs the stored callback or closes the gate. Steps change through ShowStep, which
 * keeps step_ and the visible nodes in agreement.
 */
#include "ui/popup_parent_gate.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/texts.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "ui/custom_button.hpp"

namespace corvane::Sumvale::UI {

std::string GateQuestion::text() const { return std::to_string(first) + " x " + std::to_string(second); }

GateQuestion GateQuestion::Draw(engine::Random& random) {
    auto draw = [&random](int low, int high) { return random.range(low, high + 1); };
    auto sign = [&draw] { return draw(0, 1) == 0 ? -1 : 1; };
    GateQuestion q;
    q.first = draw(12, 29);
    q.second = draw(12, 19);
    q.answer = q.first * q.second;
    // Both offsets take either sign, so the answer is as often the smallest choice as the
    // largest; a factor is at least 12, so a far offset never lands on a near one.
    const int factor = draw(0, 1) == 0 ? q.first : q.second;
    const int far = sign() * factor * draw(1, 3);
    const int near = sign() * draw(1, 4);
    // With 28 x 15 = 420, factor 15, far -30 and near +2, the choices are 420, 422, 390 and 392.
    q.choices = {q.answer, q.answer + near, q.answer + far, q.answer + far + near};
    // Each place swaps with itself or an earlier one, which makes every order equally likely. The
    // answer is later found by its value, so its place need not be kept.
    for (int i = static_cast<int>(q.choices.size()) - 1; i > 0; --i)
        std::swap(q.choices[static_cast<size_t>(i)], q.choices[static_cast<size_t>(draw(0, i))]);
    return q;
}

void PopupParentGate::Open(std::function<void()> passed) {
    passed_ = std::move(passed);
    Show();
}

// A gate closed after a wrong pick stays closed when it is shut and opened again.
void PopupParentGate::OnShowing() {
    // closedFor() is 0 in the other two steps, so a gate shut at its question starts again from
    // the hold.
    if (closedFor() > 0) ShowStep(Step::Closed);
    else ToHold();
}

PopupParentGate::Step PopupParentGate::step() const { return step_; }

std::vector<int> PopupParentGate::choices() const {
    if (step_ == Step::Hold) return {};
    return {question_.choices.begin(), question_.choices.end()};
}

double PopupParentGate::closedFor() const { return step_ == Step::Closed ? std::max(0.0, closedUntil_ - now()) : 0.0; }

// Unscaled: the gate keeps its own time over a paused level.
double PopupParentGate::now() const { return hasNode() ? world().clock().unscaledTime() : 0.0; }

void PopupParentGate::ShowStep(Step step) {
    // Set before ShowCountdown runs, which would otherwise get 0 from closedFor().
    step_ = step;
    if (holdStep) holdStep->setActive(step == Step::Hold);
    if (questionStep) questionStep->setActive(step == Step::Choose);
    if (closedStep) closedStep->setActive(step == Step::Closed);
    if (step == Step::Closed) ShowCountdown();
}

void PopupParentGate::ToHold() {
    held_ = 0;
    question_ = {};
    if (holdBar) holdBar->size.x = 0;
    ShowStep(Step::Hold);
}

void PopupParentGate::onFrame(float) {
    if (!IsShown()) return;
    if (step_ == Step::Closed) {
        if (closedFor() <= 0) ToHold();
        else ShowCountdown();
        return;
    }
    if (step_ != Step::Hold || !btnHold) return;
    // Letting go loses the whole hold: 2.9 seconds and a release count for nothing.
    if (world().ui().pressedButton() == btnHold) held_ += world().clock().unscaledDeltaTime();
    else held_ = 0;
    if (holdBar) holdBar->size.x = holdBarWidth * std::min(1.0f, held_ / kHoldSeconds);
    if (held_ >= kHoldSeconds) Ask();
}

void PopupParentGate::Ask() {
    question_ = GateQuestion::Draw(*random_);
    if (questionText) questionText->text = question_.text() + " = ?";
    for (size_t i = 0; i < choiceTexts.size() && i < question_.choices.size(); ++i)
        choiceTexts[i]->text = std::to_string(question_.choices[i]);
    // The hold step goes from under the finger, so its button never sees the release.
    if (btnHold) btnHold->node().setLocalScale(btnHold->oriScale);
    ShowStep(Step::Choose);
}

void PopupParentGate::Close() {
    ++wrongInRow_;
    // The first two wrong picks in a row cost 10 seconds each, the third and later ones 60.
    // Waiting or reopening the gate does not reset the count; only a right answer does.
    closedLength_ = wrongInRow_ >= kLongAfter ? kLongClosedSeconds : kClosedSeconds;
    closedUntil_ = now() + closedLength_;
    ShowStep(Step::Closed);
}

void PopupParentGate::ShowCountdown() {
    // Rounded up for the text, so 9.2 seconds left reads as 10 and 0 is not shown while time
    // remains.
    const double left = closedFor();
    if (countdownText)
        countdownText->text =
            Texts::Fill(Tr("Try again in {0} s"), {std::to_string(static_cast<int>(std::ceil(left)))});
    if (closedBar && closedLength_ > 0)
        closedBar->size.x = closedBarWidth * static_cast<float>(std::clamp(left / closedLength_, 0.0, 1.0));
}

void PopupParentGate::OnClickChoice(int index) {
    if (!asking() || index < 0 || index >= kChoices) return;
    if (question_.choices[static_cast<size_t>(index)] != question_.answer) return Close();
    wrongInRow_ = 0;
    Hide();
    // passed_ is emptied before the call, so one Open gives at most one pass, and a callback that
    // opens the gate again keeps its new callback.
    if (auto passed = std::exchange(passed_, {})) passed();
}

}  // namespace corvane::Sumvale::UI
