#pragma once
// The answer typed on a keyboard, shown right after the question ("2 + 2 = 4"). It keeps one
// rule: a tap clears it; digits and Backspace work even while a shot or an attack is being
// resolved; a new question clears it; digits kept while the lock was closed are judged when
// it reopens on the same question. A completed answer (Enter, or digits that no longer
// number on the field goes on from) shows for a moment before it fires at the saucer or
// boss board carrying it, and a tap in that moment wins. A number nobody carries plays a
// soft "no" and shakes, at no cost.
#include <cstdint>
#include <string>

#include "engine/node.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class TypedEntry : public engine::Component {
public:
    // As many digits as the largest number on the field, a thousand, has.
    static constexpr size_t kMaxDigits = 4;
    // How long a completed answer shows before it fires, in game seconds.
    static constexpr float kShowBeforeFiring = 0.4f;
    // How long refused digits shake before they go.
    static constexpr float kShakeTime = 0.3f;

    // "= 12", beside the question.
    engine::Text* text = nullptr;
    // Shown while a keyboard is being used, even with nothing typed yet.
    bool inUse = false;

    void onFrame(float deltaTime) override;

    void Type(int digit);
    void Erase();
    void Submit();
    // The digits typed for the question on the board; empty once it is gone.
    const std::string& Digits() const;
    // A completed answer waits out its moment on the screen.
    bool Firing() const { return firesIn_ >= 0; }
    // How far the refused digits stand off their place now, in world units.
    float ShakeOffset() const;

private:
    // Typing is open while a level is played, the question is up and time runs.
    bool TakesKeys() const;
    // Forgets digits typed for a question that is no longer on the board.
    void Follow();
    void Clear();
    // Decides what the digits are once the field takes shots: an answer to fire, a number
    // nobody carries, or the start of a longer one.
    void Judge();
    void Fire();
    void Refuse();

    std::string digits_;
    uint64_t question_ = 0;  // the question the digits were typed for
    bool judged_ = true;     // the digits were judged since they last changed
    bool submitted_ = false;
    float firesIn_ = -1;   // >= 0 while a completed answer shows
    float shakeLeft_ = 0;  // > 0 while refused digits shake
};

}  // namespace corvane::Sumvale::UI
