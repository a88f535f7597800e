// The two saucer designs: pilot, dome, hull and running lights, the number board that
// unfolds under them, the beam that lets an alien down, and the lean into their flight.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/node.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

// The board's overshoot as it unfolds. An out-back curve like engine::Ease::OutBack, but
// summed in another order, which rounds differently: the saucers keep this one.
float UnfoldOvershoot(float t) {
    const float c = 1.70158f;
    float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

struct UfoLook {
    Color hull, skirt, band, light, glass, pilot, board;
};

const UfoLook& UfoStyle(int design) {
    static const UfoLook looks[2] = {
        {Color::hex(0x7fd6ff), Color::hex(0x3d8fd1), Color::hex(0xe8f8ff), Color::hex(0xffe14d),
         Color::hex(0xc8f3ff, 0.55f), Color::hex(0x7ed957), Color::hex(0x3d8fd1)},
        {Color::hex(0xff8fc8), Color::hex(0xc2418c), Color::hex(0xffe0f0), Color::hex(0x6ff7ff),
         Color::hex(0xfff0c8, 0.55f), Color::hex(0xffa64d), Color::hex(0xc2418c)},
    };
    return looks[design == 0 ? 0 : 1];
}

// The little pilot under the dome; `scared` widens its eyes.
void PaintPilot(const Pen& pen, const UfoLook& look, int design, float blink, bool scared) {
    const Color dark = Color::hex(0x1b1f4b);
    pen.ellipse({0, 1.9f}, {2.5f, 2.3f}, look.pilot);
    float eyeH = scared ? 1.0f : 0.8f * (1 - blink) + 0.08f;
    if (design == 0) {
        pen.ellipse({0, 2.2f}, {1.2f, scared ? 1.3f : 1.1f}, Color::hex(0xffffff));
        pen.ellipse({0.1f, 2.15f}, {0.55f, eyeH}, dark);
    } else {
        for (float x : {-0.55f, 0.55f}) {
            pen.ellipse({x, 2.2f}, {0.8f, scared ? 1.0f : 0.85f}, Color::hex(0xffffff));
            pen.ellipse({x + 0.05f, 2.15f}, {0.4f, eyeH * 0.8f}, dark);
        }
    }
    if (scared) {
        pen.ellipse({0, 1.15f}, {0.6f, 0.5f}, dark);
    } else {
        pen.poly({{-0.5f, 1.25f}, {0.5f, 1.25f}, {0.3f, 0.95f}, {0, 0.88f}, {-0.3f, 0.95f}}, dark);
    }
}

void PaintSaucerBody(const ActorArt& art, const Pen& pen, float anim, bool scared) {
    const int design = art.variant;
    const UfoLook& look = UfoStyle(design);
    const bool second = design != 0;
    const Color outline = Color::hex(0x1b1f4b, 0.9f);
    float blink = Bump(Frac(anim / 2.4f), 0.9f, 0.97f);

    // Dome with its pilot, then the hull over the dome's lower half.
    Vec2 domeSize = second ? Vec2{4.6f, 4.6f} : Vec2{5.4f, 5.0f};
    pen.ellipse({0, 1.5f}, domeSize + Vec2{0.5f, 0.5f}, outline);
    pen.ellipse({0, 1.5f}, domeSize, Color::hex(0x233070));
    PaintPilot(pen, look, design, blink, scared);
    pen.ellipse({0, 1.5f}, domeSize, look.glass.withAlpha(0.3f));
    pen.ellipse({-1.1f, 2.7f}, {1.0f, 0.7f}, Color::hex(0xffffff, 0.7f));
    if (second) {
        pen.line({0, 3.7f}, {0, 4.6f}, 0.3f, outline);
        pen.circle({0, 4.7f}, 0.45f, look.light);
    }

    // Narrow enough for the outline to stay inside Layout::kUfoHalfWidth.
    Vec2 hullSize = second ? Vec2{10.8f, 2.8f} : Vec2{10.4f, 3.2f};
    pen.ellipse({0, -0.9f}, {7.6f, 2.4f}, outline);
    pen.ellipse({0, -0.85f}, {7.0f, 2.0f}, look.skirt);
    pen.ellipse({0, 0}, hullSize + Vec2{0.5f, 0.5f}, outline);
    pen.ellipse({0, 0}, hullSize, look.hull);
    pen.ellipse({0, 0.45f}, {hullSize.x * 0.8f, 0.9f}, look.band);
    // Running lights chase round the rim.
    const int lights = second ? 6 : 5;
    for (int i = 0; i < lights; ++i) {
        float x = (static_cast<float>(i) - static_cast<float>(lights - 1) * 0.5f) * (second ? 1.8f : 2.0f);
        float on =
            0.35f + 0.65f * Bump(Frac(anim * 1.5f - static_cast<float>(i) / static_cast<float>(lights)), 0, 0.5f);
        Color c = i % 2 == 0 ? look.light : Color::hex(0xff6fae);
        pen.circle({x, -0.35f}, 0.42f, Faded(c, 0.4f + 0.6f * on));
    }
    if (scared) {
        float flash = 0.5f + 0.5f * std::cos(anim * kTau / 0.15f);
        pen.ellipse({0, 0}, hullSize, Color::hex(0xff2a3d, 0.3f + 0.45f * flash));
        pen.ellipse({0, 1.5f}, domeSize, Color::hex(0xffffff, 0.35f * flash));
        for (float x : {-2.8f, 2.8f}) pen.ellipse({x, 3.2f}, {0.5f, 0.8f}, Color::hex(0x9ee8ff, 0.9f));
    }
}

// The white board with the number, hanging under the saucer; `open` is 0 (folded) to 1.
void PaintBoard(const Pen& pen, const UfoLook& look, float open) {
    if (open <= 0.02f) return;
    constexpr float frame = 0.8f;
    const float top = Layout::kUfoBoardTop;
    // The white inside grows as it unfolds; the frame stays round it.
    float h = (Layout::kUfoBoardSize.y - frame) * open;
    float w = (Layout::kUfoBoardSize.x - frame) * std::min(1.0f, 0.6f + 0.4f * open);
    Vec2 center{0, top - (h + frame) * 0.5f};
    for (float x : {-2.6f, 2.6f}) pen.line({x, -1.2f}, {x, top}, 0.35f, look.skirt);
    pen.rect(center + Vec2{0.35f, -0.45f}, {w + frame, h + frame}, Color::hex(0x000000, 0.25f), 1.4f);
    pen.rect(center, {w + frame, h + frame}, look.board, 1.4f);
    pen.rect(center, {w, h}, Color::hex(0xffffff), 1.0f);
}

void PaintBeam(const Pen& pen, float t, float duration) {
    float glow = std::min({1.0f, t / 0.15f, (duration - t) / 0.25f});
    if (glow <= 0) return;
    pen.poly({{-2.2f, -1.2f}, {2.2f, -1.2f}, {4.8f, -15.5f}, {-4.8f, -15.5f}}, Color::hex(0xfff27a, 0.38f * glow));
    pen.poly({{-1.1f, -1.2f}, {1.1f, -1.2f}, {2.4f, -15.5f}, {-2.4f, -15.5f}}, Color::hex(0xffffff, 0.3f * glow));
    for (int i = 0; i < 3; ++i) {
        float u = Frac(t * 1.8f + static_cast<float>(i) / 3);
        float y = Lerp(-2, -15, u);
        float w = Lerp(4.6f, 9.4f, u);
        pen.ellipse({0, y}, {w, w * 0.22f}, Color::hex(0xfff9c4, 0.5f * glow * (1 - u)));
    }
    pen.ellipse({0, -1.3f}, {5.5f, 1.6f}, Color::hex(0xfff9c4, 0.8f * glow));
}

void PaintUfo(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    const auto* main = art.track(0);
    const auto* scare = art.track(2);
    const bool scared = ActorArt::Is(scare, kUfoScare);
    float anim = main ? ActorArt::TotalTime(main) : art.age();

    float open = 0;
    if (ActorArt::Is(main, kUfoIdleBoard) || scared) open = 1;
    if (ActorArt::Is(main, kUfoBoardUnfold)) open = UnfoldOvershoot(Clamp01(main->animationTime() / main->duration()));

    if (ActorArt::Is(main, kUfoSpawnAlien)) PaintBeam(pen, main->animationTime(), main->duration());

    // Hovering bob while it waits; a lean into the way it flies; a shake when hit.
    bool resting =
        ActorArt::Is(main, kUfoIdle) || ActorArt::Is(main, kUfoIdleBoard) || ActorArt::Is(main, kUfoBoardUnfold);
    float bob = resting ? 0.3f * std::sin(anim * kTau / 1.2f) : 0;
    float shake = scared ? 0.5f * std::sin(scare->animationTime() * kTau / 0.1f) : 0;
    float tilt = std::clamp(-art.velocity().x * 7.0f, -28.0f, 28.0f);
    PaintBoard(pen, UfoStyle(art.variant), open);
    PaintSaucerBody(art, pen.at({shake, bob}, tilt), anim, scared);
}

// The kill counter's saucer holds still, its lights half lit.
void PaintSaucerIcon(const ActorArt& art, const Pen& pen) { PaintSaucerBody(art, pen, 0, false); }

}  // namespace

void AddUfo(engine::Node& ufo, int design) {
    ufo.addComponent<ActorArt>(PaintUfo, Layout::kLayerUfo, design, Motion::Tracked);
}

void AddSaucerIcon(engine::Node& icon) { icon.addComponent<ActorArt>(PaintSaucerIcon, Layout::kLayerHud + 2); }

}  // namespace corvane::Sumvale::Scene::Art
