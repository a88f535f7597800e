// The child's rocket in its level turret, its kick when it fires, and the fireball it
// shoots with the trail of where it flew.
#include "scene/art.hpp"

#include <cmath>

#include "engine/node.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

// The body is drawn first and the turret last, so the turret covers the rocket's lower end.
// Without a running attack, t stays at -1, which fails each t >= 0.1f test below, so kick, flash
// and smoke all drop out together.
void PaintRocket(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    const auto* shot = art.track(0);
    const auto* idle = art.track(1);
    // With no animation on track 1 the art's own age stands in, so the glint and the turret lamps
    // keep moving.
    float idleTime = idle ? idle->animationTime() : art.age();
    float t = ActorArt::Is(shot, kRocketAttack) ? shot->animationTime() : -1;
    const Color ink = Color::hex(0x1b1f4b), red = Color::hex(0xff4d5e);

    // Kick back along its own axis when it fires, then settle.
    float kick = t >= 0.1f ? Bump(t, 0.1f, 0.4f) : 0;
    // At a kick of 1 the body would sit 0.14 lower along its own axis, 6% wider and 8% shorter.
    // Parts drawn through body share this squash, while the muzzle flash uses pen and stays put.
    Pen body = pen.at({0, -0.14f * kick}, 0, {1 + 0.06f * kick, 1 - 0.08f * kick});
    for (float side : {-1.0f, 1.0f}) {
        body.poly({{side * 0.18f, 0.05f}, {side * 0.42f, -0.42f}, {side * 0.18f, -0.3f}}, ink);
        body.poly({{side * 0.18f, 0.02f}, {side * 0.38f, -0.4f}, {side * 0.18f, -0.28f}}, red);
    }
    body.rect({0, 0.06f}, {0.46f, 0.86f}, ink, 0.2f);
    body.rect({0, 0.06f}, {0.4f, 0.8f}, Color::hex(0xf4f6ff), 0.17f);
    body.rect({0.1f, 0.06f}, {0.12f, 0.72f}, Color::hex(0xd4daf0), 0.06f);
    body.poly({{-0.2f, 0.4f}, {0.2f, 0.4f}, {0.17f, 0.55f}, {0.1f, 0.68f}, {0, 0.76f}, {-0.1f, 0.68f}, {-0.17f, 0.55f}},
              red);
    body.circle({0, 0.16f}, 0.12f, ink);
    body.circle({0, 0.16f}, 0.09f, Color::hex(0x4dc3ff));
    float glint = 0.4f + 0.6f * Bump(Frac(idleTime), 0.0f, 0.3f);
    body.circle({-0.03f, 0.19f}, 0.03f, Color::hex(0xffffff, glint));
    body.rect({0, -0.36f}, {0.26f, 0.12f}, Color::hex(0x6c7a89), 0.04f);

    float flash = t >= 0.1f ? Bump(t, 0.1f, 0.3f) : 0;
    if (flash > 0) {
        body.star({0, 0.9f}, 6, 0.12f + 0.22f * flash, 0.08f, 30 * t, Color::hex(0xffd23f, flash));
        body.circle({0, 0.88f}, 0.08f * flash + 0.02f, Color::hex(0xffffff, flash));
    }

    // The turret it sits in stays level whatever way the rocket points.
    Pen base{pen.list, Affine2::translation(art.node().position().xy()), pen.layer};
    base.ellipse({0, -0.55f}, {1.05f, 0.5f}, ink);
    base.ellipse({0, -0.55f}, {0.97f, 0.42f}, Color::hex(0x6a7bea));
    base.ellipse({0, -0.49f}, {0.7f, 0.16f}, Color::hex(0x9aa8ff));
    base.rect({0, -0.72f}, {1.2f, 0.18f}, Color::hex(0x3f4cb8), 0.08f);
    for (int i = 0; i < 3; ++i) {
        // Each lamp repeats its left neighbour a third of a cycle later: at an idleTime of 1.5 the
        // three phases are 0.5, 0.167 and 0.833, so the light runs from left to right.
        float on = Bump(Frac(idleTime - static_cast<float>(i) / 3), 0, 0.5f);
        base.circle({-0.35f + 0.35f * static_cast<float>(i), -0.72f}, 0.04f, Color::hex(0xffe14d, 0.4f + 0.6f * on));
    }
    if (t >= 0.1f) {
        // The smoke puffs live from 0.1 to 0.4. At t = 0.25, u is 0.5, which puts them 0.675 to
        // each side with radius 0.14 and opacity 0.35; at u = 1 they are fully transparent.
        float u = Clamp01((t - 0.1f) / 0.3f);
        for (float side : {-1.0f, 1.0f})
            base.circle({side * (0.5f + 0.35f * u), -0.6f + 0.1f * u}, 0.08f + 0.12f * u,
                        Color::hex(0xe0e4f0, 0.7f * (1 - u)));
    }
}

void PaintFireball(const ActorArt& art, const Pen& pen) {
    float flicker = 1 + 0.12f * std::sin(art.age() * 40);
    // The trail follows the path it came along, fading with age.
    const auto& trail = art.trail();
    // Trail points are already world positions, so they need the identity transform; drawn through
    // pen they would be moved a second time.
    Pen world{pen.list, Affine2{}, pen.layer};
    // Counts down from the last point to 1, so the small, faint circles lie under the larger,
    // brighter ones. Point 0 is skipped, and an empty trail ends the loop at once.
    for (size_t i = art.trailSize(); i-- > 1;) {
        float k = 1 - static_cast<float>(i) / ActorArt::kTrail;
        world.circle(trail[i], 0.06f + 0.1f * k, Color::hex(0xff7b00, 0.5f * k));
    }
    pen.circle({0, 0}, 0.34f * flicker, Color::hex(0xff7b00, 0.3f));
    pen.circle({0, 0}, 0.22f * flicker, Color::hex(0xffa62b));
    pen.circle({0, 0}, 0.14f, Color::hex(0xffe066));
    pen.circle({-0.03f, 0.03f}, 0.07f, Color::hex(0xffffff));
}

}  // namespace

void AddRocket(engine::Node& rocket) { rocket.addComponent<ActorArt>(PaintRocket, Layout::kLayerRocket); }
void AddFireball(engine::Node& fireball) {
    fireball.addComponent<ActorArt>(PaintFireball, Layout::kLayerFireball, 0, Motion::Tracked);
}

}  // namespace corvane::Sumvale::Scene::Art
