#include "scene/keyboard_builder.hpp"

#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "scene/layout.hpp"
#include "ui/keyboard_control.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/typed_entry.hpp"

namespace corvane::Sumvale::Scene {

namespace {

using engine::Color;
using engine::Vec2;

// Just under the board on its left, above the top-left saucer's dome and clear of the boss.
constexpr Vec2 kEntryAt{-2.0f, Layout::kHudBottom - 0.5f - Layout::kPopupAnchor.y};
constexpr Vec2 kEntrySize{1.4f, 0.8f};  // four digits, and inside a 9:19.5 screen

// White round a thin navy gap, so the ring stands out on the dark panels and beside the
// white toggles alike.
const Color kRing = Color::hex(0xffffff);
const Color kRingGap = Color::hex(0x1b1f4b);
constexpr float kRingWidth = 0.11f;
constexpr float kGapWidth = 0.07f;

// Drawn just under the ringed button, so its face and label stay whole.
class FocusRing : public engine::Visual {
public:
    explicit FocusRing(const UI::KeyboardControl& keys) : keys_(&keys) {}

    void draw(engine::DrawList& list) const override {
        engine::Button* button = keys_->RingShown() ? keys_->FocusedButton() : nullptr;
        const engine::Image* face = button ? button->targetImage.get() : nullptr;
        if (!face || !button->node().activeInHierarchy()) return;
        const engine::Affine2 m = button->node().worldMatrix();
        const float outer = 2 * (kGapWidth + kRingWidth), gap = 2 * kGapWidth;
        list.rect(m, {0, 0}, face->size + Vec2{outer, outer}, kRing, face->layer - 1,
                  face->cornerRadius + kGapWidth + kRingWidth);
        list.rect(m, {0, 0}, face->size + Vec2{gap, gap}, kRingGap, face->layer - 1, face->cornerRadius + kGapWidth);
    }

private:
    const UI::KeyboardControl* keys_;
};

UI::TypedEntry& BuildEntry(UI::PopupInGame& board) {
    engine::Node& root = board.node().createChild("Entry");
    auto& entry = root.addComponent<UI::TypedEntry>();
    engine::Node& panel = root.createChild("Panel");
    panel.setLocalPosition(kEntryAt);
    auto& image = panel.addComponent<engine::Image>();
    image.size = kEntrySize;
    image.color = Color::hex(0x2b2f77);
    image.cornerRadius = 0.25f;
    image.layer = Layout::kLayerHud + 1;
    image.raycastTarget = false;
    engine::Node& rim = panel.createChild("Rim");
    auto& rimImage = rim.addComponent<engine::Image>();
    rimImage.size = kEntrySize + Vec2{0.08f, 0.08f};
    rimImage.color = Color::hex(0xffe066);
    rimImage.cornerRadius = 0.29f;
    rimImage.layer = Layout::kLayerHud;
    rimImage.raycastTarget = false;
    engine::Node& digits = panel.createChild("Digits");
    auto& text = digits.addComponent<engine::Text>();
    text.fontSize = 0.62f;
    text.bold = true;
    text.layer = Layout::kLayerHud + 2;
    entry.text = &text;
    entry.panel = &panel;
    panel.setActive(false);
    return entry;
}

}  // namespace

UI::KeyboardControl& BuildKeyboardControl(engine::Scene& scene, UI::PopupInGame& board) {
    engine::Node& node = scene.createNode("KeyboardControl");
    auto& keys = node.addComponent<UI::KeyboardControl>();
    keys.entry = &BuildEntry(board);
    node.addComponent<FocusRing>(keys);
    return keys;
}

}  // namespace corvane::Sumvale::Scene
