#pragma once
// The answer typed on a keyboard, shown under the in-game board. Its last digit or Enter
// fires at the saucer or boss board carrying that number, as a tap on it would; a number
// nobody carries shakes the entry empty, at no cost.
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

    engine::Text* text = nullptr;
    // The panel behind the digits; it shakes.
    engine::Node* panel = nullptr;
    // Shown while a keyboard is being used or something is typed.
    bool inUse = false;

    void onFrame(float deltaTime) override;

    void Type(int digit);
    void Erase();
    void Submit();
    const std::string& Digits() const { return digits_; }
    // Nothing can be typed while the game is paused, the lock is closed or the fade runs.
    bool Waiting();

private:
    void Fire();
    // The typed number is on the field and no number there goes on from these digits.
    bool NothingLongerToType() const;
    void Shake();

    std::string digits_;
    engine::Vec3 panelRest_{};
    bool restKnown_ = false;
};

}  // namespace corvane::Sumvale::UI
