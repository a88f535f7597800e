// The night sky behind everything: bands of colour, twinkling stars, a ringed planet, a
// moon and the curve of the home planet with the rocket's hill.
#include "scene/art.hpp"

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/node.hpp"
#include "engine/random.hpp"
#include "scene/art_kit.hpp"
#include "scene/layout.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

struct Star {
    Vec2 at;
    float radius;
    float phase;
    float speed;
    bool sparkle;
};

const std::vector<Star>& Stars() {
    static const std::vector<Star> stars = [] {
        engine::Random random(20240611);
        std::vector<Star> out;
        for (int i = 0; i < 64; ++i) {
            Star s;
            s.at = {random.range(-3.6f, 3.6f), random.range(-1.4f, 9.2f)};
            s.sparkle = i % 9 == 0;
            s.radius = s.sparkle ? 0.09f : random.range(0.018f, 0.045f);
            s.phase = random.range(0.0f, kTau);
            s.speed = random.range(1.2f, 3.2f);
            out.push_back(s);
        }
        return out;
    }();
    return stars;
}

void PaintSky(const ActorArt& art, const Pen& pen) {
    // A deep night overhead warming to violet at the horizon, in soft bands.
    const Color top = Color::hex(0x0b0f3a), low = Color::hex(0x5a3d9e);
    constexpr int kBands = 24;
    for (int i = 0; i < kBands; ++i) {
        float t = static_cast<float>(i) / (kBands - 1);
        float y = Lerp(9.6f, -2.2f, t);
        pen.rect({0, y}, {24, 0.6f}, Mix(top, low, t * t));
    }
    pen.ellipse({0, -1.6f}, {12, 2.6f}, Color::hex(0xff8fc8, 0.18f));

    float now = art.screenTime();
    const Color starColor = Color::hex(0xfff6d8);
    // Each star moves on to its next brightness two and a half times a second, a quarter of
    // them every tenth of a second: a twinkle is a blink anyway, and a step of the sky (the
    // menus' sky steps ten times a second) redraws a quarter of the stars, not all of them.
    constexpr int kGroups = 4;
    constexpr float kTwinkleSteps = 10.0f / kGroups;
    const std::vector<Star>& stars = Stars();
    for (size_t i = 0; i < stars.size(); ++i) {
        const Star& s = stars[i];
        float offset = static_cast<float>(i % kGroups) / kGroups;
        float at = (std::floor(now * kTwinkleSteps + offset) - offset) / kTwinkleSteps;
        float twinkle = 0.55f + 0.45f * std::sin(at * s.speed + s.phase);
        if (s.sparkle) {
            pen.circle(s.at, s.radius * 1.8f, Faded(starColor, 0.15f * twinkle));
            pen.star(s.at, 4, s.radius * (0.8f + 0.4f * twinkle), s.radius * 0.25f, 0, Faded(starColor, twinkle));
        } else {
            pen.circle(s.at, s.radius, Faded(starColor, twinkle));
        }
    }

    // A ringed planet and a little moon far away.
    const Vec2 ringed{-2.5f, 2.4f}, moon{2.65f, 2.3f};
    pen.ellipse(ringed, {1.5f, 0.36f}, Color::hex(0xffe3a8, 0.55f));
    pen.circle(ringed, 0.42f, Color::hex(0xffa45c));
    pen.ellipse(ringed + Vec2{-0.1f, 0.12f}, {0.5f, 0.18f}, Color::hex(0xffc98a));
    pen.poly({ringed + Vec2{-0.75f, -0.07f}, ringed + Vec2{0.75f, -0.07f}, ringed + Vec2{0.67f, -0.16f},
              ringed + Vec2{-0.67f, -0.16f}},
             Color::hex(0xffe3a8, 0.8f));
    pen.circle(moon, 0.2f, Color::hex(0x9ee8ff));
    pen.circle(moon + Vec2{-0.05f, 0.05f}, 0.06f, Color::hex(0x6cc7ea));

    // The home planet's curve, with a hill for the rocket at the centre.
    pen.ellipse({0, -14}, {33, 24.5f}, Color::hex(0x9dffc4, 0.25f));
    pen.ellipse({0, -1.95f}, {2.8f, 3.1f}, Color::hex(0x3fbf7f));
    pen.ellipse({0, -14}, {32, 24}, Color::hex(0x3fbf7f));
    pen.ellipse({0, -14.2f}, {30, 23.4f}, Color::hex(0x34a96f));
    pen.ellipse({0, -0.62f}, {1.3f, 0.35f}, Color::hex(0x67d99b));
    const Vec2 craters[] = {{-2.0f, -2.75f}, {1.9f, -2.8f}, {-0.6f, -2.9f}, {3.1f, -2.6f}, {-3.1f, -2.55f}};
    for (size_t i = 0; i < std::size(craters); ++i) {
        float w = 0.3f + 0.08f * static_cast<float>(i % 3);
        pen.ellipse(craters[i], {w, w * 0.35f}, Color::hex(0x2b8f5c));
    }
}

}  // namespace

void AddSky(engine::Node& node) { node.addComponent<ActorArt>(PaintSky, Layout::kLayerSky); }

}  // namespace corvane::Sumvale::Scene::Art
