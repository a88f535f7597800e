#pragma once
// The in-game board's question row: the question, and the typed answer right after it in the
// same size ("2 + 2 = 4"), centred together. The row shrinks on a screen too narrow for it
// and stays at its own size on any wider one, so the longest questions show whole on the
// tallest phones.
#include <string>

#include "engine/node.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {
class TypedEntry;
}

namespace corvane::Sumvale::Scene {

class QuestionRow : public engine::Component {
public:
    // `minWidth`: the width the row always makes room for, the widest question's.
    explicit QuestionRow(float minWidth) : minWidth_(minWidth) {}

    engine::Text* question = nullptr;
    engine::Text* answer = nullptr;
    const UI::TypedEntry* entry = nullptr;

    void onSetUp() override { layOut(); }
    void onFrame(float /*deltaTime*/) override { layOut(); }

    // The width of `text` at line height `size`, as the game's rounded face sets the
    // question's characters (a little wider than the face for anything else).
    static float TextWidth(const std::string& text, float size);

private:
    void layOut();
    float minWidth_;
};

}  // namespace corvane::Sumvale::Scene
