// The boss stage: the three bosses with their faces, the health bar over each, and the
// answer boards in the saucer slots below.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/node.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

struct BossLook {
    Vec2 size;  // bigger bosses grow mostly wider: the sky between the boards and the board on top is low
    Color hull, skirt, trim, face;
};

// An index outside the table takes the nearest end, so -1 gives the first look and 5 the third.
// The table is static, so the returned reference stays valid.
const BossLook& BossStyle(int variant) {
    static const BossLook looks[3] = {
        {{1.0f, 1.0f}, Color::hex(0x9b5de5), Color::hex(0x5f2fa8), Color::hex(0xd9c2ff), Color::hex(0x7ed957)},
        {{1.25f, 1.08f}, Color::hex(0xff7a45), Color::hex(0xb8432a), Color::hex(0xffd0b0), Color::hex(0x62d2ff)},
        {{1.5f, 1.15f}, Color::hex(0x3a3f68), Color::hex(0x22264b), Color::hex(0xffd166), Color::hex(0xff5d8f)},
    };
    return looks[std::clamp(variant, 0, 2)];
}

// Draws eyes, brows and mouth round the origin, and leaves place and scale to the caller's pen;
// both PaintBoss and the badge use it. Scare is tested first for the eyes but attack first for the
// mouth, so a caller should set at most one of them.
void PaintBossFace(const Pen& face, bool attack, bool scare, float t) {
    const Color ink = Color::hex(0x14122e), white = Color::hex(0xffffff);
    for (float x : {-0.18f, 0.18f}) {
        float side = x < 0 ? -1.0f : 1.0f;
        if (scare) {
            face.line({x - 0.07f, 0.15f}, {x + 0.07f, 0.01f}, 0.045f, ink);
            face.line({x - 0.07f, 0.01f}, {x + 0.07f, 0.15f}, 0.045f, ink);
        } else if (attack) {
            face.poly({{x - 0.09f, 0.06f}, {x, 0.15f}, {x + 0.09f, 0.06f}, {x, 0.1f}}, ink);
        } else {
            // One blink in each 3.2 seconds, between 2.88 and about 3.07. The small heights added
            // below keep a thin slit of the eye in view when it is shut.
            float blink = Bump(Frac(t / 3.2f), 0.9f, 0.96f);
            face.ellipse({x, 0.08f}, {0.18f, 0.2f * (1 - blink) + 0.02f}, white);
            face.ellipse({x + 0.02f * side, 0.06f}, {0.08f, 0.11f * (1 - blink) + 0.01f}, Color::hex(0xd62828));
        }
        face.line({x - 0.11f * side, 0.26f}, {x + 0.09f * side, 0.19f}, 0.05f, ink);
    }
    if (attack) {
        // Laughing: the mouth flaps open and shut.
        float open = 0.08f + 0.06f * std::fabs(std::sin(t * kTau / 0.3f));
        // Here open is half the mouth's height, from 0.08 to 0.14. Tongue and teeth are placed by
        // it too, so they move with the lips; the tongue's lowest point is 0.85 * open below the
        // centre, still inside the mouth.
        face.ellipse({0, -0.17f}, {0.36f, open * 2}, ink);
        face.ellipse({0, -0.17f - open * 0.5f}, {0.2f, open * 0.7f}, Color::hex(0xff6f91));
        face.rect({0, -0.17f + open * 0.7f}, {0.26f, 0.045f}, white, 0.02f);
    } else if (scare) {
        // The points run along the upper edge from left to right and back along the lower one,
        // which makes a wavy band 0.04 thick.
        face.poly({{-0.18f, -0.18f},
                   {-0.09f, -0.13f},
                   {0, -0.18f},
                   {0.09f, -0.13f},
                   {0.18f, -0.18f},
                   {0.18f, -0.22f},
                   {0.09f, -0.17f},
                   {0, -0.22f},
                   {-0.09f, -0.17f},
                   {-0.18f, -0.22f}},
                  ink);
        face.ellipse({0.34f, 0.22f}, {0.07f, 0.12f}, Color::hex(0x9ee8ff));
    } else {
        face.poly({{-0.2f, -0.12f}, {0.2f, -0.12f}, {0.11f, -0.22f}, {-0.11f, -0.22f}}, ink);
        face.poly({{-0.13f, -0.12f}, {-0.09f, -0.12f}, {-0.11f, -0.17f}}, white);
        face.poly({{0.09f, -0.12f}, {0.13f, -0.12f}, {0.11f, -0.17f}}, white);
    }
}

// Paints from back to front: glow, horns, dome, face, glass and then the saucer, whose hull hides
// the bottom of the dome. The clip on track 0 only switches the mood; the motion is worked out
// from t, which is the visual's age when no clip plays.
void PaintBoss(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    const BossLook& look = BossStyle(art.variant);
    const auto* entry = art.track(0);
    float t = entry ? ActorArt::TotalTime(entry) : art.age();
    bool attack = ActorArt::Is(entry, kBossAttack), scare = ActorArt::Is(entry, kBossScare);
    const Color ink = Color::hex(0x14122e);

    float bob = 0.05f * std::sin(t * kTau / 1.6f);
    float rock = attack ? 4 * std::sin(t * kTau / 0.3f) : 0;
    float shake = scare ? 0.06f * std::sin(t * kTau / 0.08f) : 0;
    // Bob, rock and shake go into this one pen, so all parts move as one. The rock, the red glow
    // and the mouth share the 0.3 second period and stay in step during an attack.
    Pen boss = pen.at({shake, bob}, rock, look.size);

    if (attack)
        boss.ellipse({0, -0.3f}, {1.9f, 0.35f}, Color::hex(0xff3b3b, 0.35f + 0.25f * std::sin(t * kTau / 0.3f)));
    // The horns come before the dome, which covers their inner corners.
    if (art.variant == 1)
        for (float side : {-1.0f, 1.0f})
            boss.poly({{side * 0.3f, 0.6f}, {side * 0.62f, 0.88f}, {side * 0.5f, 0.5f}}, look.trim);
    boss.ellipse({0, 0.3f}, {1.1f, 1.0f}, ink);
    boss.ellipse({0, 0.3f}, {1.03f, 0.93f}, Color::hex(0x4a5bb5));
    boss.ellipse({0, 0.31f}, {0.86f, 0.76f}, look.face);
    // The face lies between the dome's backing and the pale sheen painted next, so it seems to sit
    // behind glass.
    PaintBossFace(boss.at({0, 0.33f}, 0, {1.15f, 1.15f}), attack, scare, t);
    boss.ellipse({0, 0.3f}, {1.03f, 0.93f}, Color::hex(0xc8f3ff, 0.15f));
    boss.ellipse({-0.26f, 0.6f}, {0.24f, 0.12f}, Color::hex(0xffffff, 0.6f));
    if (art.variant == 0) {
        boss.line({0, 0.76f}, {0, 0.84f}, 0.04f, ink);
        boss.circle({0, 0.85f}, 0.05f, Color::hex(0xff6fae));
    }

    boss.ellipse({0, -0.28f}, {1.6f, 0.32f}, ink);
    boss.ellipse({0, -0.27f}, {1.5f, 0.26f}, look.skirt);
    boss.ellipse({0, -0.14f}, {2.38f, 0.52f}, ink);
    boss.ellipse({0, -0.14f}, {2.3f, 0.44f}, look.hull);
    boss.ellipse({0, -0.06f}, {1.9f, 0.14f}, look.trim);
    constexpr int kLights = 7;
    for (int i = 0; i < kLights; ++i) {
        float x = -0.9f + 1.8f * static_cast<float>(i) / (kLights - 1);
        // Each light runs a seventh of a cycle behind its left neighbour, so the bright spot
        // travels to the right, once a second or three times in an attack. The 0.35 below keeps
        // resting lights visible.
        float on = Bump(Frac(t * (attack ? 3.0f : 1.0f) - static_cast<float>(i) / kLights), 0, 0.5f);
        Color c = attack ? Color::hex(0xff3b3b) : Color::hex(0xffe14d);
        boss.circle({x, -0.2f}, 0.055f, Faded(c, 0.35f + 0.65f * on));
    }
    if (art.variant == 2) {
        boss.star({0, -0.15f}, 5, 0.12f, 0.055f, 0, look.trim);
        for (float side : {-1.0f, 1.0f}) {
            boss.poly({{side * 1.05f, -0.06f}, {side * 1.32f, 0.1f}, {side * 1.18f, -0.2f}}, look.trim);
            boss.rect({side * 0.55f, -0.38f}, {0.14f, 0.12f}, look.trim, 0.04f);
        }
    }
    // Painted last, so the white flicker covers the hull's lights and trim as well.
    if (scare) boss.ellipse({0, -0.14f}, {2.3f, 0.44f}, Color::hex(0xffffff, 0.5f * Bump(Frac(t / 0.2f), 0, 1)));
}

// The boss's face in its dome, as a badge: a boss level shows whom it ends with.
void PaintBossBadge(const ActorArt& art, const Pen& pen) {
    const BossLook& look = BossStyle(art.variant);
    const Pen badge = pen.at({0, 0}, 0, {kLevelMarkRadius, kLevelMarkRadius});
    badge.circle({0, 0}, 1.0f, Color::hex(0xffffff));
    badge.circle({0, 0}, 0.86f, Color::hex(0x14122e));
    badge.circle({0, 0}, 0.76f, look.face);
    // Time fixed at 0 and no mood give a still, calm face.
    PaintBossFace(badge.at({0, 0.02f}, 0, {2.0f, 2.0f}), false, false, 0);
}

// The health bar node's x scale carries the health: its fill runs from the node's
// origin to the right, and the frame is drawn at full length from the boss's space.
void PaintHealthBar(const ActorArt& art, const Pen& pen) {
    const engine::Node& bar = art.node();
    const float full = 1.1f;
    float fraction = Clamp01(bar.localScale().x / full);
    // The frame leaves out the node's own scale, which would shrink it along with the fill. It
    // starts from the parent's matrix and the bar's position, or from the world position when
    // there is no parent.
    Affine2 frameSpace = bar.parent() ? bar.parent()->worldMatrix() * Affine2::translation(bar.localPosition().xy())
                                      : Affine2::translation(bar.position().xy());
    Pen frame{pen.list, frameSpace, pen.layer};
    frame.rect({full * 0.5f, 0}, {full + 0.14f, 0.34f}, Color::hex(0xffffff), 0.17f);
    frame.rect({full * 0.5f, 0}, {full + 0.06f, 0.26f}, Color::hex(0x14122e), 0.13f);
    // Both limits are exclusive: a scale of 0.55 is a fraction of 0.5 and already yellow, and a
    // quarter is red.
    Color fill = fraction > 0.5f    ? Color::hex(0x4ade80)
                 : fraction > 0.25f ? Color::hex(0xffd23f)
                                    : Color::hex(0xff4d5e);
    if (fraction > 0.001f) {
        // One unit wide in the node's space, so the node's x scale sets the length while the left
        // end stays at the origin.
        pen.rect({0.5f, 0}, {1.0f, 0.18f}, fill, 0.07f);
        pen.rect({0.5f, 0.04f}, {1.0f, 0.05f}, Color::hex(0xffffff, 0.35f), 0.025f);
    }
    // A heart at the left end says what the bar counts.
    Pen heart = frame.at({-0.22f, 0}, 0, {1.4f, 1.4f});
    heart.circle({-0.045f, 0.03f}, 0.065f, Color::hex(0xff4d6d));
    heart.circle({0.045f, 0.03f}, 0.065f, Color::hex(0xff4d6d));
    heart.poly({{-0.11f, 0.01f}, {0.11f, 0.01f}, {0, -0.12f}}, Color::hex(0xff4d6d));
}

// Its frame is Layout::kAnswerBoardSize, the size of its collider, so the whole board takes a tap.
void PaintAnswerBoard(const ActorArt&, const Pen& pen) {
    const Vec2 outer = Layout::kAnswerBoardSize;
    // Leaves a border 0.9 wide on each side. The two dots below sit 0.45 under the top edge, in
    // the middle of that border.
    const Vec2 inner = outer - Vec2{1.8f, 1.8f};
    pen.rect({0.6f, -0.8f}, outer, Color::hex(0x000000, 0.3f), 2.6f);
    pen.rect({0, 0}, outer, Color::hex(0xffb703), 2.6f);
    pen.rect({0, 0}, inner, Color::hex(0xffffff), 1.9f);
    for (float side : {-1.0f, 1.0f})
        pen.circle({side * (outer.x * 0.5f - 3.0f), outer.y * 0.5f - 0.45f}, 0.4f, Color::hex(0xfff3c4));
}

}  // namespace

// The index becomes the visual's variant, which picks both the colours and the extra parts.
void AddBoss(engine::Node& boss, int bossIndex) {
    boss.addComponent<ActorArt>(PaintBoss, Layout::kLayerBoss, bossIndex);
}
// The bar sits in the in-game board's corner that the saucer counter leaves free in a boss fight.
void AddBossBadge(engine::Node& badge, int layer, int bossIndex) {
    badge.addComponent<ActorArt>(PaintBossBadge, layer, bossIndex);
}
void AddHealthBar(engine::Node& bar) { bar.addComponent<ActorArt>(PaintHealthBar, Layout::kLayerHud + 5); }
void AddAnswerBoard(engine::Node& board) { board.addComponent<ActorArt>(PaintAnswerBoard, Layout::kLayerBoard); }

}  // namespace corvane::Sumvale::Scene::Art
