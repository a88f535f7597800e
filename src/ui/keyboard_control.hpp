#pragma once
// The keyboard's and the controller's way through the game. Over a level's in-game board
// the digits, Backspace and Enter go to the typed entry; over any other popup the arrows
// and Tab move a focus ring over its buttons in reading order and Enter or Space presses
// the one it rings. Esc is the way back everywhere, as the back key of a phone is.
#include <string>

#include "engine/handle.hpp"
#include "engine/input.hpp"
#include "engine/node.hpp"

namespace engine {
class Button;
}

namespace corvane::Sumvale::UI {

class PopupBase;
class TypedEntry;

class KeyboardControl : public engine::Component {
public:
    // The entry on the in-game board.
    TypedEntry* entry = nullptr;

    void onFrame(float deltaTime) override;

    // The ringed button, null over a level's board or a popup without buttons. Asked
    // between frames it already follows a popup shown since this component's turn.
    engine::Button* FocusedButton() const;
    // Its name as scripts write it ("popupHome/btnPlay"), or "" when none.
    std::string FocusName() const;
    // The ring shows once a key is used and goes when a finger or the mouse presses.
    bool RingShown() const { return keysInUse_ && FocusedButton(); }

private:
    void FollowTopmostPopup() const;
    void MoveFocus(int step);
    void PressFocused();
    void TypeKey(engine::Key key);

    mutable PopupBase* focusPopup_ = nullptr;
    mutable std::string focusPopupName_;
    mutable engine::Handle<engine::Button> focus_;
    mutable bool overBoard_ = false;
    bool keysInUse_ = false;
    // The way back is a tap of our own: its press must not hide the ring.
    bool ownTapQueued_ = false;
};

}  // namespace corvane::Sumvale::UI
