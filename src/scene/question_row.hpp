#pragma once
// The in-game board's question row: the countdown ring, the question, and the typed answer
// right after it in the same size ("2 + 2 = 4"), centred together. The row shrinks on a screen too narrow for it
// and stays at its own size on any wider one, so the longest questions show whole on the
// tallest phones.
#include <string>

#include "engine/draw_list.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {
class TypedEntry;
}

namespace corvane::Sumvale::Scene {

// A visual that draws nothing itself: it lays the row out just before its texts are drawn,
// so the picture always matches what they say.
class QuestionRow : public engine::Visual {
public:
    // `minWidth`: the width the row always makes room for, the widest question's.
    explicit QuestionRow(float minWidth) : minWidth_(minWidth) {}

    engine::Text* question = nullptr;
    engine::Text* answer = nullptr;
    const UI::TypedEntry* entry = nullptr;
    // The countdown ring, before the question.
    engine::Node* ring = nullptr;

    void onSetUp() override { layOut(); }
    void onFrame(float /*deltaTime*/) override { layOut(); }
    void beforeDraw() override { layOut(); }
    void draw(engine::DrawList& /*list*/) const override {}

    // The width of `text` at line height `size`, as the game's rounded face sets the
    // question's characters (a little wider than the face for anything else).
    static float TextWidth(const std::string& text, float size);

private:
    void layOut();
    float minWidth_;
};

}  // namespace corvane::Sumvale::Scene
