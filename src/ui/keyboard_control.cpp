#include "ui/keyboard_control.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "core/texts.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "ui/custom_button.hpp"
#include "ui/popups.hpp"
#include "ui/typed_entry.hpp"
#include "ui/way_back.hpp"

namespace corvane::Sumvale::UI {

namespace {

// Where the focus starts on each screen: its main action. A screen left out starts on its
// first button.
constexpr std::pair<std::string_view, std::string_view> kMainActions[] = {
    {"popupHome", "btnPlay"},
    {"popupSelectingGrade", "btnGrade-1"},
    {"popupSelectingLevel", "btnLevel1"},
    {"popupSelectMode", "btnEasy"},
    {"popupPause", "btnContinue"},
    {"popupEndgameWin", "btnContinue"},
    {"popupEndgameLose", "btnContinue"},
    {"popupFeedback", "btnEmail"},
};

// Buttons whose centres are closer than this in height read as one row.
constexpr float kRowTolerance = 0.3f;
constexpr float kPressPulseTime = 0.15f;

bool Pressable(const engine::Button& button) {
    if (!button.isActiveAndEnabled() || !button.isInteractable()) return false;
    auto* custom = engine::Component::As<CustomButton>(&button);
    return !custom || !custom->IsDisabled();
}

void Collect(engine::Node& node, std::vector<engine::Button*>& out) {
    if (!node.activeSelf()) return;
    if (auto* button = node.getComponent<engine::Button>(); button && Pressable(*button)) out.push_back(button);
    for (size_t i = 0; i < node.childCount(); ++i) Collect(*node.child(i), out);
}

// Top to bottom, then along each row the way the language reads (from the right in Arabic),
// by where they stand on the screen.
std::vector<engine::Button*> InReadingOrder(PopupBase& popup) {
    std::vector<engine::Button*> buttons;
    Collect(popup.node(), buttons);
    const bool rightToLeft = Texts::RightToLeft();
    std::stable_sort(buttons.begin(), buttons.end(), [rightToLeft](engine::Button* a, engine::Button* b) {
        const engine::Vec3 pa = a->node().position(), pb = b->node().position();
        if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
        return rightToLeft ? pa.x > pb.x : pa.x < pb.x;
    });
    return buttons;
}

engine::Button* MainAction(PopupBase& popup, std::string_view popupName) {
    const auto buttons = InReadingOrder(popup);
    if (buttons.empty()) return nullptr;
    for (const auto& [name, action] : kMainActions)
        if (name == popupName)
            for (engine::Button* b : buttons)
                if (b->node().name() == action) return b;
    return buttons.front();
}

}  // namespace

engine::Button* KeyboardControl::FocusedButton() const {
    FollowTopmostPopup();
    return focus_.get();
}

std::string KeyboardControl::FocusName() const {
    engine::Button* button = FocusedButton();
    return button ? focusPopupName_ + "/" + button->node().name() : std::string();
}

void KeyboardControl::FollowTopmostPopup() const {
    const auto top = WayBack::TopmostPopup();
    PopupBase* popup = top ? top->popup : nullptr;
    overBoard_ = top && std::string_view(top->name) == "popupInGame";
    if (overBoard_ || !popup) {
        focusPopup_ = popup;
        focus_ = {};
        return;
    }
    // A new screen starts on its main action; a ringed button that went (locked, hidden)
    // gives the focus back to it.
    engine::Button* ringed = focus_.get();
    if (popup != focusPopup_ || !ringed || !Pressable(*ringed)) {
        focusPopup_ = popup;
        focusPopupName_ = top->name;
        engine::Button* main = MainAction(*popup, focusPopupName_);
        focus_ = main ? main->handle<engine::Button>() : engine::Handle<engine::Button>();
    }
}

void KeyboardControl::MoveFocus(int step) {
    if (!focusPopup_) return;
    const auto buttons = InReadingOrder(*focusPopup_);
    if (buttons.empty()) return;
    const auto at = std::find(buttons.begin(), buttons.end(), focus_.get());
    const int count = static_cast<int>(buttons.size());
    const int index = at == buttons.end() ? 0 : (static_cast<int>(at - buttons.begin()) + step + count) % count;
    focus_ = buttons[static_cast<size_t>(index)]->handle<engine::Button>();
}

void KeyboardControl::PressFocused() {
    engine::Button* button = focus_.get();
    if (!button || !Pressable(*button)) return;
    // The press and release a finger makes, in one go; the click plays the press sound.
    button->onPointerDown();
    button->onPointerUp();
    button->onPointerClick();
    // A button that stays on the screen (a toggle) swells and settles, as under a finger.
    auto* custom = engine::Component::As<CustomButton>(button);
    if (!custom || !custom->node().activeInHierarchy()) return;
    engine::Node& node = custom->node();
    node.setLocalScale(custom->oriScale * custom->scaleValue);
    world().tweens().scale(node, custom->oriScale, kPressPulseTime).setUnscaled(true);
}

void KeyboardControl::TypeKey(engine::Key key) {
    if (!entry) return;
    if (key >= engine::Key::Digit0 && key <= engine::Key::Digit9)
        entry->Type(static_cast<int>(key) - static_cast<int>(engine::Key::Digit0));
    else if (key == engine::Key::Backspace) entry->Erase();
    else if (key == engine::Key::Enter) entry->Submit();
}

void KeyboardControl::onFrame(float /*deltaTime*/) {
    engine::Input& input = world().input();
    if (input.pressedThisFrame()) {
        if (!ownTapQueued_) keysInUse_ = false;
        ownTapQueued_ = false;
    }
    // Every frame, so where the focus stands never depends on who asked (the ring, a script).
    FollowTopmostPopup();
    for (engine::Key key : input.keysThisFrame()) {
        keysInUse_ = true;
        if (key == engine::Key::Esc) {
            // A held pointer owns the press; a second one would be lost in the middle of it.
            if (!input.isDown() && WayBack::Press(world())) ownTapQueued_ = true;
            continue;
        }
        if (overBoard_) {
            TypeKey(key);
            continue;
        }
        // The fade that opens a level takes no presses, from a key or a finger.
        if (WayBack::FadeCovers()) continue;
        // Left and right go the way the arrow points: against the reading order in Arabic.
        const int forward = Texts::RightToLeft() ? -1 : 1;
        switch (key) {
            case engine::Key::Tab:
            case engine::Key::Down: MoveFocus(1); break;
            case engine::Key::Right: MoveFocus(forward); break;
            case engine::Key::ShiftTab:
            case engine::Key::Up: MoveFocus(-1); break;
            case engine::Key::Left: MoveFocus(-forward); break;
            case engine::Key::Enter:
            case engine::Key::Space: PressFocused(); break;
            default: break;
        }
        // A press may have opened another screen: the next key starts on its main action.
        FollowTopmostPopup();
    }
    if (entry) entry->inUse = keysInUse_;
}

}  // namespace corvane::Sumvale::UI
