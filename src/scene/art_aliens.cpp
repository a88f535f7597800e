// The alien, posed from its animation: idle breathing, falling from the beam, the hammer
// blow, cheering when it wins and drooping when it loses.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/node.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

// One frame's pose in the alien's own units. The defaults are the calm stance, so each branch of
// PaintAlien sets only what its clip changes. The hands are points in the body's space and follow
// its offset, lean and squash.
struct AlienPose {
    Vec2 offset{};
    float lean = 0;
    Vec2 squash{1, 1};
    Vec2 leftHand{-1.5f, -0.6f}, rightHand{1.5f, -0.6f};
    // Scales only the height of the eyes and may pass 1: the fall's 1.15 makes the whites 1.265
    // high. At 0.2 or less a lid line takes their place.
    float eyes = 1;  // 1 open, 0 shut
    int mouth = 0;   // 0 smile, 1 round "o", 2 big cheer, 3 frown, 4 gritted
    bool hasHammer = false;
    float hammer = 0;  // arm angle of the hammer, degrees
    bool angry = false;
};

// Paints from back to front, since later shapes cover earlier ones: the limbs come first so that
// the torso hides their shoulder ends, and the head goes over the torso.
void PaintAlienBody(const Pen& pen, const AlienPose& pose) {
    const Color skin = Color::hex(0x7ed957), shade = Color::hex(0x4fae34), ink = Color::hex(0x1b3a12);
    const Color dark = Color::hex(0x1b1f4b);
    Pen body = pen.at(pose.offset, pose.lean, pose.squash);
    for (float x : {-0.7f, 0.7f}) {
        body.line({x * 0.7f, -1.0f}, {x, -1.65f}, 0.35f, ink);
        body.ellipse({x * 1.1f, -1.75f}, {1.0f, 0.55f}, ink);
        body.ellipse({x * 1.1f, -1.72f}, {0.75f, 0.35f}, shade);
    }
    body.line({-0.9f, -0.2f}, pose.leftHand, 0.36f, ink);
    body.line({0.9f, -0.2f}, pose.rightHand, 0.36f, ink);
    body.circle(pose.leftHand, 0.32f, skin);
    // The hammer goes between the arm and the fist, so the fist painted after it seems to grip the
    // handle. Its pen starts at the hand, which makes the hand the pivot of the swing.
    if (pose.hasHammer) {
        Pen arm = body.at(pose.rightHand, pose.hammer);
        arm.line({0, 0}, {0, 1.5f}, 0.22f, Color::hex(0x8c5a2b));
        arm.rect({0, 1.6f}, {1.2f, 0.7f}, Color::hex(0x6c7a89), 0.15f);
        arm.rect({-0.15f, 1.7f}, {0.7f, 0.25f}, Color::hex(0xaab6c3), 0.1f);
    }
    body.circle(pose.rightHand, 0.32f, skin);
    body.ellipse({0, -0.5f}, {2.6f, 2.5f}, ink);
    body.ellipse({0, -0.5f}, {2.3f, 2.2f}, skin);
    body.ellipse({0, -0.7f}, {1.3f, 1.2f}, Color::hex(0xc4f5a8));
    // Head with antennae.
    for (float x : {-1.0f, 1.0f}) {
        body.line({x * 0.55f, 2.2f}, {x * 0.95f, 3.0f}, 0.2f, ink);
        body.circle({x * 0.95f, 3.05f}, 0.28f, Color::hex(0xff6fae));
    }
    body.ellipse({0, 1.15f}, {3.5f, 3.0f}, ink);
    body.ellipse({0, 1.15f}, {3.2f, 2.7f}, skin);
    body.ellipse({-1.0f, 0.7f}, {0.5f, 0.3f}, Color::hex(0xff9fb8, 0.7f));
    body.ellipse({1.0f, 0.7f}, {0.5f, 0.3f}, Color::hex(0xff9fb8, 0.7f));
    for (float x : {-0.62f, 0.62f}) {
        if (pose.eyes > 0.2f) {
            body.ellipse({x, 1.45f}, {0.95f, 1.1f * pose.eyes}, Color::hex(0xffffff));
            body.ellipse({x + 0.08f, 1.4f}, {0.45f, 0.6f * pose.eyes}, dark);
            body.circle({x + 0.18f, 1.6f}, 0.1f, Color::hex(0xffffff));
        } else {
            body.line({x - 0.35f, 1.4f}, {x + 0.35f, 1.4f}, 0.16f, dark);
        }
        if (pose.angry) {
            // Mirrors the brow so that its inner end is the low one on both eyes: for the eye at
            // -0.62 it runs from (-1.07, 2.15) down to (-0.22, 1.9).
            const float side = x < 0 ? 1.0f : -1.0f;
            body.line({x - 0.45f * side, 2.15f}, {x + 0.4f * side, 1.9f}, 0.18f, dark);
        }
    }
    switch (pose.mouth) {
        case 1: body.ellipse({0, 0.45f}, {0.45f, 0.5f}, dark); break;
        case 2:
            body.poly({{-0.75f, 0.65f}, {0.75f, 0.65f}, {0.45f, 0.2f}, {0, 0.05f}, {-0.45f, 0.2f}}, dark);
            body.ellipse({0, 0.22f}, {0.6f, 0.25f}, Color::hex(0xff6f91));
            break;
        case 3:
            body.poly({{-0.5f, 0.3f}, {0, 0.55f}, {0.5f, 0.3f}, {0.4f, 0.22f}, {0, 0.42f}, {-0.4f, 0.22f}}, dark);
            break;
        case 4:
            body.rect({0, 0.45f}, {1.0f, 0.35f}, dark, 0.1f);
            body.line({-0.4f, 0.45f}, {0.4f, 0.45f}, 0.08f, Color::hex(0xffffff));
            break;
        default: body.poly({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.3f, 0.35f}, {0, 0.28f}, {-0.3f, 0.35f}}, dark); break;
    }
}

// Picks the pose from the clip on track 0 and hands it to PaintAlienBody. Speed lines and stars
// use the plain pen, so the body's lean and squash leave them alone.
void PaintAlien(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    const auto* entry = art.track(0);
    float t = entry ? entry->animationTime() : art.age();
    // Progress through the clip, from 0 to 1. The floor of 0.01 keeps a clip of no length from
    // dividing by zero, and with no entry u stays at 0.
    float u = entry ? Clamp01(t / std::max(entry->duration(), 0.01f)) : 0;
    AlienPose pose;
    if (ActorArt::Is(entry, kAlienFalling)) {
        pose.squash = {0.9f, 1.12f};
        pose.leftHand = {-1.7f, 1.4f};
        pose.rightHand = {1.7f, 1.4f};
        pose.mouth = 1;
        pose.eyes = 1.15f;
        for (float x : {-0.8f, 0.0f, 0.8f})
            pen.line({x, 3.6f}, {x, 5.2f + 0.5f * u}, 0.18f, Color::hex(0xffffff, 0.6f * (1 - u)));
    } else if (ActorArt::Is(entry, kAlienAttack)) {
        // Wind up, then bring the hammer down on the landmark.
        float swing = u < 0.45f ? Lerp(0, 120, EvaluateEase(Ease::OutCubic, u / 0.45f))
                                : Lerp(120, -100, Clamp01((u - 0.45f) / 0.15f));
        pose.hasHammer = true;
        // As swing goes from 0 to 120 and then to -100, the arm turns from 30 degrees to -90 at u
        // = 0.45 and on to 130 at u = 0.6, where the clamp holds it.
        pose.hammer = -swing + 30;
        pose.rightHand = {1.3f, 0.2f};
        pose.lean = u < 0.45f ? 8 * u / 0.45f : -14 * Bump(u, 0.45f, 1.0f) + 0.1f;
        pose.squash = u > 0.5f ? Vec2{1 + 0.1f * Bump(u, 0.5f, 0.9f), 1 - 0.1f * Bump(u, 0.5f, 0.9f)} : Vec2{1, 1};
        pose.angry = true;
        pose.mouth = 4;
        // The burst opens at 0.55, just before the swing ends at 0.6, so it comes with the blow.
        float impact = Bump(u, 0.55f, 0.95f);
        if (impact > 0) {
            pen.star({2.4f, -1.3f}, 6, 1.6f * impact + 0.4f, 0.6f, 20 * u, Color::hex(0xffe14d, impact));
            pen.star({2.4f, -1.3f}, 6, 0.8f * impact, 0.3f, 20 * u, Color::hex(0xffffff, impact));
        }
    } else if (ActorArt::Is(entry, kAlienWin) || ActorArt::Is(entry, kAlienWinFinal)) {
        bool final = ActorArt::Is(entry, kAlienWinFinal);
        // The absolute sine makes hops that start and end on the ground: one in a clip, or two in
        // the final win, which is 1.6 up at u = 0.25 and 0.75.
        float hop = std::fabs(std::sin(kPi * u * (final ? 2.0f : 1.0f)));
        pose.offset = {0, hop * (final ? 1.6f : 1.1f)};
        pose.squash = {1 + 0.08f * (1 - hop), 1 - 0.08f * (1 - hop)};
        float wave = 0.4f * std::sin(u * kTau * 2);
        pose.leftHand = {-1.8f, 1.6f + wave};
        pose.rightHand = {1.8f, 1.6f - wave};
        pose.mouth = 2;
        if (final) pose.lean = 12 * std::sin(u * kTau);
        const Color confetti[] = {Color::hex(0xffe14d), Color::hex(0xff6fae), Color::hex(0x6ff7ff)};
        for (int i = 0; i < (final ? 6 : 3); ++i) {
            float a = kTau * (static_cast<float>(i) / (final ? 6.0f : 3.0f) + u * 0.5f);
            Vec2 at{3.0f * std::cos(a), 1.5f + 2.2f * std::sin(a)};
            pen.star(at, 4, 0.45f, 0.15f, 40 * u, confetti[i % 3]);
        }
    } else if (ActorArt::Is(entry, kAlienLose)) {
        pose.squash = {1.06f, 0.9f};
        pose.offset = {0, -0.15f};
        pose.leftHand = {-1.1f, -1.2f};
        pose.rightHand = {1.1f, -1.2f};
        pose.mouth = 3;
        pose.eyes = 0.6f;
        float drip = Frac(u);
        pen.ellipse({-0.9f, 1.0f - 1.4f * drip}, {0.3f, 0.45f}, Color::hex(0x9ee8ff, 1 - drip));
    } else {
        // One whole sine wave in a clip starts and ends at zero, so a repeated clip joins without
        // a jump in the body's size.
        float breath = std::sin(u * kTau);
        pose.squash = {1 - 0.03f * breath, 1 + 0.03f * breath};
        pose.eyes = u > 0.85f && u < 0.95f ? 0 : 1;
    }
    PaintAlienBody(pen, pose);
}

}  // namespace

// The animator may be added after this call, as ActorArt first looks for it when the alien is
// drawn.
void AddAlien(engine::Node& alien) { alien.addComponent<ActorArt>(PaintAlien, Layout::kLayerAlien); }

}  // namespace corvane::Sumvale::Scene::Art
