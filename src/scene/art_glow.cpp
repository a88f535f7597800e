// The glow that lights up the right number after a wrong answer: turning rays and a warm
// light behind the board that carries it, a warm patch behind the digits whose rim beats
// and sends out a ring, and four twinkles. Drawn in the number's own space and sized from
// its text, so it fits whatever board the number sits on.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/node.hpp"
#include "engine/ui.hpp"
#include "gameplay/fx_manager.hpp"
#include "scene/art_kit.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

constexpr float kBeats = 3;
constexpr float kFadeIn = 0.12f;
constexpr float kFadeOut = 0.4f;
// Layers against the number's: the patch between the board and the digits, the aura
// behind the board.
constexpr int kPatchBelowNumber = 1;
constexpr int kAuraBelowNumber = 4;

const Color kGold = Color::hex(0xffc21a);
const Color kPatch = Color::hex(0xfff4a8);
const Color kTwinkle = Color::hex(0xffffff);

// An ellipse's outline as a band of short strokes.
void Outline(const Pen& pen, Vec2 size, float width, Color color) {
    constexpr int kStrokes = 28;
    const auto at = [&](int i) {
        const float a = kTau * static_cast<float>(i) / kStrokes;
        return Vec2{0.5f * size.x * std::cos(a), 0.5f * size.y * std::sin(a)};
    };
    for (int i = 0; i < kStrokes; ++i) pen.line(at(i), at(i + 1), width, color);
}

void PaintRightAnswerGlow(const ActorArt& art, const Pen& pen) {
    const engine::Node* number = art.node().parent();
    const auto* text = number ? number->getComponent<engine::Text>() : nullptr;
    if (!text || text->text.empty()) return;
    const float life = GamePlay::FxManager::kRightAnswerGlowTime;
    const float t = art.age();
    if (t >= life) return;
    const float alpha = std::min({1.0f, t / kFadeIn, (life - t) / kFadeOut});
    const float beat = Frac(t * kBeats / life);
    const float swell = Bump(beat, 0, 0.6f);

    // A snug box round the digits, from the text's height and length.
    const float f = text->fontSize;
    const Vec2 digits{f * (0.6f * static_cast<float>(text->text.size()) + 0.6f), f * 1.3f};
    const Pen aura{pen.list, pen.m, text->layer - kAuraBelowNumber};
    const Pen patch{pen.list, pen.m, text->layer - kPatchBelowNumber};

    // Rays turning slowly behind the board, and a warm light round it.
    constexpr int kRays = 12;
    const float turn = 40.0f * t * engine::kDegToRad;
    const float half = kPi / kRays * 0.6f;
    const float reach = 1.2f + 0.15f * swell;
    const auto tip = [&](float angle, float r) {
        return Vec2{r * digits.x * std::cos(angle), r * digits.y * std::sin(angle)};
    };
    for (int i = 0; i < kRays; ++i) {
        const float a = turn + kTau * static_cast<float>(i) / kRays;
        aura.poly({tip(a - half, 0.3f), tip(a, reach), tip(a + half, 0.3f)}, Faded(kGold, 0.75f * alpha));
    }
    aura.ellipse({0, 0}, digits * (1.45f + 0.1f * swell), Faded(kGold, 0.35f * alpha));
    aura.ellipse({0, 0}, digits * (1.15f + 0.1f * swell), Faded(kGold, 0.45f * alpha));

    // The patch and its rim swell on each beat; a thinner ring springs out from them.
    const Vec2 beating = digits * (1 + 0.1f * swell);
    patch.ellipse({0, 0}, beating, Faded(kPatch, 0.9f * alpha));
    Outline(patch, beating, 0.14f * f, Faded(kGold, alpha));
    const float spring = EvaluateEase(Ease::OutCubic, beat);
    Outline(patch, digits * (1.1f + 0.5f * spring), 0.1f * f * (1 - beat), Faded(kGold, alpha * (1 - beat)));
    for (int i = 0; i < 4; ++i) {
        const Vec2 corner{(i % 2 == 0 ? -0.6f : 0.6f) * digits.x, (i < 2 ? 0.55f : -0.55f) * digits.y};
        const float twinkle = 0.4f + 0.6f * Bump(Frac(beat + 0.25f * static_cast<float>(i)), 0, 1);
        patch.star(corner, 4, 0.45f * f * twinkle, 0.1f * f * twinkle, 45.0f * beat, Faded(kTwinkle, alpha));
    }
}

}  // namespace

// The painter takes its layers from the number's, so the visual's own layer is unused.
void AddRightAnswerGlow(engine::Node& glow) { glow.addComponent<ActorArt>(PaintRightAnswerGlow, 0); }

}  // namespace corvane::Sumvale::Scene::Art
