#include "scene/keyboard_builder.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "scene/layout.hpp"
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

// A white band between two navy ones, so some of the ring stands out from whatever it lies
// on: the dark panels and the night sky, the white toggles, a neighbouring yellow button.
const Color kRing = Color::hex(0xffffff);
const Color kRingEdge = Color::hex(0x1b1f4b);
constexpr float kInnerEdge = 0.045f;
constexpr float kRingWidth = 0.1f;
constexpr float kOuterEdge = 0.05f;
constexpr int kCornerSteps = 8;
// The two halves of a band overlap a little, so no seam shows where they meet.
constexpr float kHalvesOverlap = 0.04f;

// The outline of a rounded rectangle pushed `out` beyond its edges, from the middle of its
// right side over the top (`side` 1) or the bottom (-1) to the middle of its left side.
void HalfOutline(Vec2 half, float radius, float out, float side, std::vector<Vec2>& points) {
    const float r = radius + out;
    const Vec2 corner{half.x - radius, half.y - radius};
    points.push_back({half.x + out, -side * kHalvesOverlap});
    for (int c = 0; c < 2; ++c) {
        const float x = c == 0 ? corner.x : -corner.x;
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a = engine::kPi / 2 * (static_cast<float>(c) + static_cast<float>(i) / kCornerSteps);
            points.push_back({x + r * std::cos(a), side * (corner.y + r * std::sin(a))});
        }
    }
    points.push_back({-half.x - out, -side * kHalvesOverlap});
}

// The band between `from` and `to` beyond a rounded rectangle's edges, as two halves: a
// shape with a hole is no polygon.
void Band(engine::DrawList& list, const engine::Affine2& m, Vec2 half, float radius, float from, float to, Color color,
          int layer) {
    for (const float side : {1.0f, -1.0f}) {
        std::vector<Vec2> points, inner;
        HalfOutline(half, radius, to, side, points);
        HalfOutline(half, radius, from, side, inner);
        points.insert(points.end(), inner.rbegin(), inner.rend());
        list.polygon(m, std::move(points), color, layer);
    }
}

// Round the ringed button, above every popup, so no panel, backdrop or neighbour hides it
// and its face and label stay whole inside it.
class FocusRing : public engine::Visual {
public:
    explicit FocusRing(const UI::KeyboardControl& keys) : keys_(&keys) { layer = Layout::kLayerFocusRing + 1; }

    void draw(engine::DrawList& list) const override {
        engine::Button* button = keys_->RingShown() ? keys_->FocusedButton() : nullptr;
        const engine::Image* face = button ? button->targetImage.get() : nullptr;
        if (!face || !button->node().activeInHierarchy()) return;
        const engine::Affine2 m = button->node().worldMatrix();
        const Vec2 half = face->size * 0.5f;
        const float radius = std::clamp(face->cornerRadius, 0.0f, std::min(half.x, half.y));
        Band(list, m, half, radius, 0, kInnerEdge + kRingWidth + kOuterEdge, kRingEdge, Layout::kLayerFocusRing);
        Band(list, m, half, radius, kInnerEdge, kInnerEdge + kRingWidth, kRing, Layout::kLayerFocusRing + 1);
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
    text.direction = question->direction;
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
