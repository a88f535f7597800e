#include "scene/keyboard_builder.hpp"

#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "scene/question_row.hpp"
#include "ui/keyboard_control.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/typed_entry.hpp"

namespace corvane::Sumvale::Scene {

namespace {

using engine::Color;
using engine::Vec2;

// "60 + 20 + 20", the widest question, is 6.2 units wide.
constexpr float kWidestQuestion = 6.4f;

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

// The typed answer after the question, in its size, and the row that lays the two out.
UI::TypedEntry& BuildEntry(UI::PopupInGame& board) {
    engine::Node& root = board.node().createChild("Entry");
    auto& entry = root.addComponent<UI::TypedEntry>();
    engine::Text* question = board.questText;
    engine::Node& row = question->node().parent() ? *question->node().parent() : board.node();
    engine::Node& digits = row.createChild("EntryText");
    auto& text = digits.addComponent<engine::Text>();
    text.fontSize = question->fontSize;
    text.bold = true;
    text.layer = question->layer;
    digits.setActive(false);
    entry.text = &text;
    // After the entry, so the row follows what the entry shows in the same frame.
    auto& layout = row.addComponent<QuestionRow>(kWidestQuestion);
    layout.question = question;
    layout.answer = &text;
    layout.entry = &entry;
    layout.ring = row.findChild("CountdownRing");
    layout.layer = question->layer;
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
