// The five landmarks the aliens attack, each with its own idle loop, and the rubble
// that is left of one once it has fallen.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/node.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

// Paints a landmark either whole and idling or as a heap of rubble, chosen at each draw from the
// actor's animation. AddWonder puts an ActorArt on the node, with the landmark's index as its
// variant. PaintWonder then reads track 0, turns the entry's time into a loop fraction t and hands
// it, with the palette from WonderStyle, to one painter. The painters keep no state, so a picture
// follows from palette, t and, for rubble, total time and jitter. Shapes drawn later cover earlier
// ones, so the order of calls inside a painter matters.
struct WonderLook {
    Color main, shade, accent;
};

// An index above 4 is clamped to the fifth look, which agrees with the default case in
// PaintWonder.
const WonderLook& WonderStyle(int index) {
    static const WonderLook looks[5] = {
        {Color::hex(0xffb3de), Color::hex(0xe07fb8), Color::hex(0xe63946)},  // castle
        {Color::hex(0xffd166), Color::hex(0xe9a23b), Color::hex(0x8c5a2b)},  // pyramid
        {Color::hex(0xfdfdfd), Color::hex(0xd0d6e6), Color::hex(0xef3e4a)},  // lighthouse
        {Color::hex(0x8ecae6), Color::hex(0x5aa5c8), Color::hex(0x1d6fa3)},  // windmill
        {Color::hex(0xf3e2c0), Color::hex(0xd2b98f), Color::hex(0x2a9d8f)},  // clock tower
    };
    return looks[std::clamp(index, 0, 4)];
}

// Outlines come from drawing a slightly larger shape in this colour first and the coloured one
// over it.
const Color kInk = Color::hex(0x2a2250);

// The towers come first so that the wall, reaching x = 0.28, covers their inner outline, which
// begins at 0.215.
void PaintCastle(const Pen& pen, const WonderLook& look, float t) {
    for (float x : {-0.36f, 0.36f}) {
        pen.rect({x, 0.2f}, {0.29f, 1.05f}, kInk, 0.04f);
        pen.rect({x, 0.2f}, {0.24f, 1.0f}, look.shade, 0.03f);
        pen.poly({{x - 0.19f, 0.68f}, {x + 0.19f, 0.68f}, {x, 1.02f}}, look.accent);
        pen.rect({x, 0.38f}, {0.08f, 0.14f}, kInk, 0.04f);
    }
    pen.rect({0, 0.05f}, {0.56f, 0.7f}, look.main);
    for (float x : {-0.19f, 0.0f, 0.19f}) pen.rect({x, 0.44f}, {0.11f, 0.1f}, look.main);
    pen.rect({0, -0.14f}, {0.22f, 0.32f}, Color::hex(0x6b2f77), 0.1f);
    // A whole sine turn per loop brings the flag's tip back to where it began, so the idle repeats
    // without a jump.
    float wave = 0.03f * std::sin(t * kTau);
    pen.line({0.36f, 1.0f}, {0.36f, 1.2f}, 0.025f, kInk);
    pen.poly({{0.36f, 1.2f}, {0.55f, 1.15f + wave}, {0.36f, 1.1f}}, Color::hex(0xffe14d));
}

void PaintPyramid(const Pen& pen, const WonderLook& look, float t) {
    pen.poly({{-0.58f, -0.32f}, {0.58f, -0.32f}, {0, 0.64f}}, kInk);
    pen.poly({{-0.53f, -0.3f}, {0.53f, -0.3f}, {0, 0.58f}}, look.main);
    pen.poly({{0, 0.58f}, {0.53f, -0.3f}, {0.08f, -0.3f}}, look.shade);
    for (float y : {-0.05f, 0.2f}) {
        // Half the pyramid's width at height y, so that the courses end on its slanted edges: 0.88
        // is the height from base -0.3 to tip 0.58, and y = 0.2 gives 0.53 * 0.38 / 0.88, about
        // 0.23.
        float half = 0.53f * (0.58f - y) / 0.88f;
        pen.line({-half, y}, {half, y}, 0.02f, Faded(look.accent, 0.5f));
    }
    pen.rect({-0.05f, -0.2f}, {0.14f, 0.2f}, look.accent, 0.06f);
    pen.circle({0, 0.48f}, 0.05f, Color::hex(0xfff6b0, 0.6f + 0.4f * std::sin(t * kTau)));
}

void PaintLighthouse(const Pen& pen, const WonderLook& look, float t) {
    // Half the tower's width at height y, from 0.28 at -0.3 to 0.17 at 0.6. It must follow the
    // corners of the main polygon below, or the stripes would stick out or fall short.
    auto half = [](float y) { return Lerp(0.28f, 0.17f, (y + 0.3f) / 0.9f); };
    pen.poly({{-0.31f, -0.32f}, {0.31f, -0.32f}, {0.2f, 0.62f}, {-0.2f, 0.62f}}, kInk);
    pen.poly({{-0.28f, -0.3f}, {0.28f, -0.3f}, {0.17f, 0.6f}, {-0.17f, 0.6f}}, look.main);
    for (float y : {-0.1f, 0.3f}) {
        float a = half(y), b = half(y + 0.16f);
        pen.poly({{-a, y}, {a, y}, {b, y + 0.16f}, {-b, y + 0.16f}}, look.accent);
    }
    pen.rect({0, -0.2f}, {0.12f, 0.2f}, kInk, 0.05f);
    // The lamp sweeps its beam from side to side.
    float sweep = std::cos(t * kTau);
    Vec2 lamp{0, 0.76f};
    // The beam's far end moves with the cosine: full right at t = 0, no width at a quarter, full
    // left at a half. It is drawn before the lamp room, which hides its starting point.
    pen.poly({lamp, {lamp.x + 1.3f * sweep, lamp.y + 0.14f}, {lamp.x + 1.3f * sweep, lamp.y - 0.1f}},
             Color::hex(0xfff6a0, 0.28f));
    pen.ellipse(lamp, {0.7f, 0.5f}, Color::hex(0xfff6a0, 0.3f));
    pen.rect({0, 0.63f}, {0.5f, 0.07f}, kInk, 0.02f);
    pen.rect(lamp, {0.28f, 0.2f}, Color::hex(0xfff3a0), 0.04f);
    pen.poly({{-0.21f, 0.86f}, {0.21f, 0.86f}, {0, 1.03f}}, look.accent);
}

void PaintWindmill(const Pen& pen, const WonderLook& look, float t) {
    pen.poly({{-0.33f, -0.32f}, {0.33f, -0.32f}, {0.2f, 0.52f}, {-0.2f, 0.52f}}, kInk);
    pen.poly({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.18f, 0.5f}, {-0.18f, 0.5f}}, look.main);
    pen.poly({{0.05f, -0.3f}, {0.3f, -0.3f}, {0.18f, 0.5f}, {0.05f, 0.5f}}, look.shade);
    pen.rect({0, -0.18f}, {0.14f, 0.24f}, look.accent, 0.07f);
    pen.circle({0, 0.2f}, 0.06f, Color::hex(0xfff3a0));
    pen.poly({{-0.24f, 0.5f}, {0.24f, 0.5f}, {0.12f, 0.66f}, {-0.12f, 0.66f}}, look.accent);
    // Four sails: a quarter turn per loop of the idle joins up seamlessly.
    Pen hub = pen.at({0, 0.55f}, -90.0f * t);
    // With the sails 90 degrees apart, each one ends the loop where a neighbour started it, so a
    // different number of sails needs a different turn per loop.
    for (int i = 0; i < 4; ++i) {
        Pen sail = hub.at({0, 0}, 90.0f * static_cast<float>(i));
        sail.line({0, 0}, {0, 0.56f}, 0.035f, kInk);
        sail.rect({0.07f, 0.34f}, {0.13f, 0.42f}, Color::hex(0xfffbea), 0.02f);
    }
    pen.circle({0, 0.55f}, 0.05f, kInk);
}

void PaintClockTower(const Pen& pen, const WonderLook& look, float t) {
    pen.rect({0, 0.2f}, {0.41f, 1.05f}, kInk, 0.04f);
    pen.rect({0, 0.2f}, {0.36f, 1.0f}, look.main);
    pen.rect({0.09f, 0.2f}, {0.18f, 1.0f}, look.shade);
    pen.rect({0, -0.22f}, {0.52f, 0.18f}, look.shade, 0.03f);
    pen.poly({{-0.24f, 0.68f}, {0.24f, 0.68f}, {0, 1.16f}}, look.accent);
    pen.circle({0, 0.45f}, 0.15f, kInk);
    pen.circle({0, 0.45f}, 0.125f, Color::hex(0xffffff));
    // A minute hand a full turn per loop, an hour hand a twelfth.
    float minute = t * kTau, hour = t * kTau / 12 + 1.0f;
    pen.line({0, 0.45f}, {0.1f * std::sin(minute), 0.45f + 0.1f * std::cos(minute)}, 0.022f, kInk);
    pen.line({0, 0.45f}, {0.065f * std::sin(hour), 0.45f + 0.065f * std::cos(hour)}, 0.028f, kInk);
    for (float y : {0.05f, 0.22f}) pen.rect({0, y}, {0.08f, 0.1f}, kInk, 0.04f);
}

// Two clocks drive the dust: total, in seconds since the wreck began, runs the single burst, while
// loop, a fraction of the animation, repeats the wisps.
void PaintRubble(const ActorArt& art, const Pen& pen, const WonderLook& look, float total, float loop) {
    // What is left standing, jagged at the top, then the broken pieces round it.
    pen.poly(
        {{-0.18f, -0.3f}, {0.2f, -0.3f}, {0.2f, 0.02f}, {0.1f, 0.12f}, {0.02f, 0.0f}, {-0.08f, 0.16f}, {-0.18f, 0.05f}},
        look.shade);
    pen.poly({{-0.52f, -0.32f}, {0.52f, -0.32f}, {0.38f, -0.14f}, {0.12f, -0.06f}, {-0.14f, -0.1f}, {-0.4f, -0.16f}},
             Mix(look.shade, kInk, 0.35f));
    const Vec2 pieces[] = {{-0.32f, -0.15f}, {0.3f, -0.17f}, {0.06f, -0.14f}, {-0.12f, -0.22f}, {0.42f, -0.26f}};
    for (size_t i = 0; i < std::size(pieces); ++i) {
        // Turns of 25, 72, 119, 166 and 213 degrees and three alternating sizes make the pieces
        // look scattered, yet they stay the same in every frame.
        Pen piece = pen.at(pieces[i], 25.0f + 47.0f * static_cast<float>(i));
        float s = 0.09f + 0.03f * static_cast<float>(i % 3);
        piece.rect({0, 0}, {s * 1.3f, s}, i % 2 == 0 ? look.main : look.shade, 0.01f);
    }
    Pen fallen = pen.at({-0.3f, -0.02f}, 105);
    fallen.poly({{-0.14f, 0}, {0.14f, 0}, {0, 0.26f}}, look.accent);
    // Dust bursts out as it falls, then a few wisps keep rising.
    if (total < 0.7f) {
        float u = total / 0.7f;
        float spread = EvaluateEase(Ease::OutCubic, u);
        for (int i = 0; i < 6; ++i) {
            // Six puffs fan out over the upper side, from 18 to 162 degrees in even steps. All
            // start at one point and grow as they fade.
            float a = kPi * (0.1f + 0.8f * static_cast<float>(i) / 5);
            Vec2 at{std::cos(a) * 0.55f * spread, std::sin(a) * 0.4f * spread - 0.1f};
            pen.circle(at, 0.12f + 0.15f * u, Color::hex(0xe8dcc8, 0.8f * (1 - u)));
        }
    }
    for (int i = 0; i < 2; ++i) {
        // The wisps run half a loop apart, and the shared jitter shifts both alike. Each has faded
        // to nothing at u = 1, so its return to the bottom is not seen.
        float u = Frac(loop + 0.5f * static_cast<float>(i) + art.jitter(0));
        Vec2 at{-0.1f + 0.25f * static_cast<float>(i) + 0.06f * std::sin(u * kTau), 0.1f + 0.7f * u};
        pen.circle(at, 0.05f + 0.09f * u, Color::hex(0x9aa0b5, 0.45f * (1 - u)));
    }
}

void PaintWonder(const ActorArt& art, const Pen& pen) {
    const auto* entry = art.track(0);
    const WonderLook& look = WonderStyle(art.variant);
    // Without an entry the loop stays at 0 and the whole landmark stands still. The lower bound on
    // the duration keeps an entry of zero length from dividing by zero.
    float loop = entry ? entry->animationTime() / std::max(entry->duration(), 0.01f) : 0;
    pen.ellipse({0, -0.32f}, {1.1f, 0.16f}, Color::hex(0x1f6e46, 0.6f));
    // Is() is false for a null entry, so TotalTime, which reads the entry unchecked, gets a real
    // one here.
    if (ActorArt::Is(entry, Anim::kWonderWreck)) {
        PaintRubble(art, pen, look, ActorArt::TotalTime(entry), loop);
        return;
    }
    switch (art.variant) {
        case 0: PaintCastle(pen, look, loop); break;
        case 1: PaintPyramid(pen, look, loop); break;
        case 2: PaintLighthouse(pen, look, loop); break;
        case 3: PaintWindmill(pen, look, loop); break;
        default: PaintClockTower(pen, look, loop); break;
    }
}

}  // namespace

// AddMenuBackdrop looks up this ActorArt on the node to change its layer and step without a null
// check, so the component has to be there when this returns.
void AddWonder(engine::Node& wonder, int index) {
    wonder.addComponent<ActorArt>(PaintWonder, Layout::kLayerWonder, index);
}

}  // namespace corvane::Sumvale::Scene::Art
