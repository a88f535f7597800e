// Short-lived effects drawn from their age: a saucer's explosion, the flash of a hit,
// and the screen fade between stages.
#include "scene/art.hpp"

#include <cmath>

#include "engine/node.hpp"
#include "engine/state_animator.hpp"
#include "engine/world.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

// The smoke is timed to end with this, while fire, rings and sparks end sooner on their own times.
// It must stay above 0.15, the smoke's delay, which is subtracted from it as a divisor.
constexpr float kExplosionLife = 1.4f;
constexpr float kFlashLife = 0.35f;

// Works out the whole picture from the age and the fixed jitter values, so nothing is carried from
// one frame to the next. Past its life it draws nothing, but the node itself is left alone.
void PaintExplosion(const ActorArt& art, const Pen& pen) {
    float t = art.age();
    if (t >= kExplosionLife) return;
    float spin = 360.0f * art.jitter(0);
    // Smoke first so the fire sits over it.
    float smoke = Clamp01((t - 0.15f) / (kExplosionLife - 0.15f));
    if (smoke > 0) {
        float spread = EvaluateEase(Ease::OutCubic, smoke);
        for (int i = 0; i < 5; ++i) {
            // Five puffs stand 72 degrees apart; one shared jitter value turns the whole ring
            // without spoiling the spacing.
            float a = kTau * (static_cast<float>(i) / 5 + art.jitter(1));
            Vec2 at{std::cos(a) * 0.7f * spread, std::sin(a) * 0.55f * spread + 0.4f * smoke};
            pen.circle(at, 0.25f + 0.3f * smoke, Color::hex(0xc9c4e0, 0.6f * (1 - smoke)));
        }
    }
    float fire = Clamp01(t / 0.6f);
    if (fire < 1) {
        float r = 0.35f + 0.75f * EvaluateEase(Ease::OutCubic, fire);
        // The root keeps the fire bright for longer: three quarters through, it is still at 0.5
        // where a straight fade would be at 0.25.
        float glow = std::sqrt(1 - fire);
        pen.star({0, 0}, 8, r * 1.15f, r * 0.75f, spin, Color::hex(0xff5e3a, glow));
        pen.circle({0, 0}, r * 0.78f, Color::hex(0xffa62b, glow));
        pen.circle({0, 0}, r * 0.45f * (1 - fire), Color::hex(0xfff3b0, glow));
    }
    for (int ring = 0; ring < 2; ++ring) {
        // The second ring starts 0.12 later than the first and so ends at 0.92.
        float u = Clamp01((t - 0.12f * static_cast<float>(ring)) / 0.8f);
        if (u <= 0 || u >= 1) continue;
        float r = 0.4f + 1.1f * EvaluateEase(Ease::OutCubic, u);
        Color c = ring == 0 ? Color::hex(0xffd23f) : Color::hex(0xff6fae);
        // A ring as a band of short strokes keeps to the primitives we have.
        constexpr int kSegments = 24;
        for (int s = 0; s < kSegments; ++s) {
            float a0 = kTau * static_cast<float>(s) / kSegments, a1 = kTau * static_cast<float>(s + 1) / kSegments;
            pen.line({r * std::cos(a0), r * std::sin(a0)}, {r * std::cos(a1), r * std::sin(a1)}, 0.05f + 0.1f * (1 - u),
                     Faded(c, 1 - u));
        }
    }
    float sparks = Clamp01(t / 1.0f);
    if (sparks < 1) {
        for (int i = 0; i < 10; ++i) {
            // The jitter adds less than half a radian, about 29 degrees, to steps of 36, so no
            // spark overtakes its neighbour.
            float a = kTau * static_cast<float>(i) / 10 + art.jitter(static_cast<size_t>(i) + 2) * 0.5f;
            float reach = (0.9f + 0.7f * art.jitter(static_cast<size_t>(i) + 1)) * EvaluateEase(Ease::OutCubic, sparks);
            Vec2 dir{std::cos(a), std::sin(a)};
            Vec2 head = dir * (0.3f + reach);
            // The tail covers three quarters of the head's reach, so the streak lengthens as it
            // flies: at a reach of 1.6 it spans 1.5 to 1.9.
            Vec2 tail = dir * (0.3f + reach * 0.75f);
            Color c = i % 2 == 0 ? Color::hex(0xfff3b0) : Color::hex(0xffa62b);
            pen.line(tail, head, 0.08f, Faded(c, 1 - sparks));
        }
    }
}

void PaintHitFlash(const ActorArt& art, const Pen& pen) {
    float t = art.age() / kFlashLife;
    if (t >= 1) return;
    float r = 0.35f + 0.45f * EvaluateEase(Ease::OutCubic, t);
    pen.star({0, 0}, 5, r, r * 0.45f, 15 + 360 * art.jitter(0), Color::hex(0xffffff, 1 - t));
    pen.circle({0, 0}, r * 0.45f, Color::hex(0xfff3b0, 1 - t));
}

void PaintFade(const ActorArt& art, const Pen& pen) {
    auto* animator = art.node().getComponent<engine::StateAnimator>();
    if (!animator || animator->currentClip().empty()) return;
    float t = animator->normalizedTime();
    // Only "fadingIn" darkens the screen; any other clip clears it. At a quarter of the clip the
    // cover is 0.25 in the first case and 0.75 in the second.
    float alpha = animator->currentClip() == "fadingIn" ? t : 1 - t;
    if (alpha <= 0) return;
    // The camera's bounds are in world units, so the identity matrix replaces the node's own and
    // the overlay covers the view wherever its node stands. The added unit gives half a unit of
    // overlap at each edge.
    Pen screen{pen.list, Affine2{}, pen.layer};
    const engine::Camera& camera = art.world().camera();
    screen.rect((camera.viewMin() + camera.viewMax()) * 0.5f, camera.viewMax() - camera.viewMin() + Vec2{1, 1},
                Color::hex(0x141852, alpha));
}

}  // namespace

void AddExplosion(engine::Node& effect) { effect.addComponent<ActorArt>(PaintExplosion, Layout::kLayerEffect); }
void AddHitFlash(engine::Node& effect) { effect.addComponent<ActorArt>(PaintHitFlash, Layout::kLayerEffect); }
void AddFade(engine::Node& overlay) { overlay.addComponent<ActorArt>(PaintFade, Layout::kLayerFade); }

}  // namespace corvane::Sumvale::Scene::Art
