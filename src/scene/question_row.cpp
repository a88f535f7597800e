/*
 * Places the countdown ring, the question and the typed answer side by side, centred as one row,
 * and scales the row down when the camera's view is too narrow. Each pass measures the current
 * texts and sets every x from scratch, so layOut can run several times a frame without drift.
 */
#include "scene/question_row.hpp"

#include <algorithm>

#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scene/countdown_ring.hpp"
#include "ui/typed_entry.hpp"

namespace corvane::Sumvale::Scene {

namespace {

// Space between the question and the typed answer, in line heights.
constexpr float kGap = 0.3f;

// Advance widths of the bold rounded face, in line heights.
float Advance(char c) {
    switch (c) {
        case '0': return 0.50f;
        case '1': return 0.34f;
        case '2':
        case '3': return 0.43f;
        case '4': return 0.41f;
        case '5': return 0.46f;
        case '6':
        case '9': return 0.45f;
        case '7': return 0.39f;
        case '8': return 0.44f;
        case ' ': return 0.31f;
        case '+':
        case '/': return 0.38f;
        case '-': return 0.36f;
        case 'x':
        case '=':
        case '_':
        case '?': return 0.45f;
        default: return 0.55f;
    }
}

}  // namespace

float QuestionRow::TextWidth(const std::string& text, float size) {
    float width = 0;
    for (char c : text) width += Advance(c);
    return width * size;
}

void QuestionRow::layOut() {
    if (!question) return;
    const float size = question->fontSize;
    const bool answerShown = answer && answer->node().activeSelf() && !question->text.empty();
    const float questionWidth = TextWidth(question->text, size);
    const float answerWidth = answerShown ? TextWidth(answer->text, answer->fontSize) : 0;
    const float gap = answerShown ? kGap * size : 0;
    // The ring takes up width only beside a question and when there is room for it.
    const float ringWidth = ring && !question->text.empty() && CountdownRing::HasRoom() ? CountdownRing::kRowWidth : 0;
    const float width = ringWidth + questionWidth + gap + answerWidth;
    engine::Vec3 at = question->node().localPosition();
    // Positions are centres. For widths of ring 1, question 3, gap 0.5 and answer 1.5, the ring
    // sits at -2.5, the question at -0.5 and the answer at 2.25.
    question->node().setLocalPosition({ringWidth + (questionWidth - width) / 2, at.y, at.z});
    if (ring) ring->setLocalPosition({(ringWidth - width) / 2, at.y, at.z});
    if (answerShown) {
        // The shake is added to the answer's position alone, so the rest of the row keeps still.
        const float shake = entry ? entry->ShakeOffset() : 0;
        at = answer->node().localPosition();
        answer->node().setLocalPosition({(width - answerWidth) / 2 + shake, at.y, at.z});
    }
    // Using at least minWidth_ gives all questions up to that width the same scale.
    const float fit = std::min(1.0f, 2 * world().camera().halfWidth() / std::max(width + 0.2f, minWidth_));
    node().setLocalScale({fit, fit, fit});
}

}  // namespace corvane::Sumvale::Scene
