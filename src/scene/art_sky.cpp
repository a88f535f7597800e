// The night sky behind everything: bands of colour, twinkling stars, a ringed planet, a
// moon and the curve of the home planet with the rocket's hill.
#include "scene/art.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/camera.hpp"
#include "engine/node.hpp"
#include "engine/world.hpp"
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

// The star field repeats every tile, each tile beside the first one mirrored.
constexpr Vec2 kStarTile{7.2f, 10.6f};
constexpr float kStarsBottom = -1.4f;

void PaintStars(const Pen& pen, float now, Vec2 shift, bool mirrored) {
    const Color starColor = Color::hex(0xfff6d8);
    // Each star moves on to its next brightness two and a half times a second, a quarter of
    // them every tenth of a second: a twinkle is a blink anyway, and a step of the sky (the
    // menus' sky steps ten times a second) redraws a quarter of the stars, not all of them.
    constexpr int kGroups = 4;
    constexpr float kTwinkleSteps = 10.0f / kGroups;
    const std::vector<Star>& stars = Stars();
    for (size_t i = 0; i < stars.size(); ++i) {
        const Star& s = stars[i];
        const Vec2 at = shift + Vec2{mirrored ? -s.at.x : s.at.x, s.at.y};
        float offset = static_cast<float>(i % kGroups) / kGroups;
        float step = (std::floor(now * kTwinkleSteps + offset) - offset) / kTwinkleSteps;
        float twinkle = 0.55f + 0.45f * std::sin(step * s.speed + s.phase);
        if (s.sparkle) {
            pen.circle(at, s.radius * 1.8f, Faded(starColor, 0.15f * twinkle));
            pen.star(at, 4, s.radius * (0.8f + 0.4f * twinkle), s.radius * 0.25f, 0, Faded(starColor, twinkle));
        } else {
            pen.circle(at, s.radius, Faded(starColor, twinkle));
        }
    }
}

void PaintSky(const ActorArt& art, const Pen& pen) {
    // All the window shows, in the sky's own units: a window of another shape than the
    // screen shows more sky beside or above the field and more ground below it.
    const engine::Camera& camera = art.world().camera();
    const Vec2 origin = art.node().position().xy();
    const Vec2 low = camera.viewMin() - origin, high = camera.viewMax() - origin;
    const float reach = std::max(std::fabs(low.x), std::fabs(high.x)), halfWidth = reach + 1;

    // A deep night overhead warming to violet at the horizon, in soft bands; beyond them the
    // top and the bottom colours go on to the window's edges.
    const Color top = Color::hex(0x0b0f3a), bottom = Color::hex(0x5a3d9e);
    constexpr int kBands = 24;
    constexpr float kBandHeight = 0.6f, kTopBand = 9.6f, kLowBand = -2.2f;
    const float above = kTopBand + kBandHeight / 2, below = kLowBand - kBandHeight / 2;
    if (high.y > above) pen.rect({0, (above + high.y + 1) / 2}, {2 * halfWidth, high.y + 1 - above}, top);
    if (low.y < below) pen.rect({0, (below + low.y - 1) / 2}, {2 * halfWidth, below - low.y + 1}, bottom);
    for (int i = 0; i < kBands; ++i) {
        float t = static_cast<float>(i) / (kBands - 1);
        float y = Lerp(kTopBand, kLowBand, t);
        pen.rect({0, y}, {std::max(24.0f, 2 * halfWidth), kBandHeight}, Mix(top, bottom, t * t));
    }
    pen.ellipse({0, -1.6f}, {12, 2.6f}, Color::hex(0xff8fc8, 0.18f));

    // The stars of every tile the window shows; under the ground none would show.
    const float now = art.screenTime();
    const int columns = std::max(0, static_cast<int>(std::ceil((reach - kStarTile.x / 2) / kStarTile.x)));
    const int rows = std::max(0, static_cast<int>(std::ceil((high.y - kStarsBottom) / kStarTile.y)) - 1);
    for (int row = 0; row <= rows; ++row)
        for (int column = -columns; column <= columns; ++column)
            PaintStars(pen, now, {static_cast<float>(column) * kStarTile.x, static_cast<float>(row) * kStarTile.y},
                       (column + row) % 2 != 0);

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

    // The home planet's curve, with a hill for the rocket at the centre. Beside the field the
    // ground runs on, flat, to the window's edges; under the field it reaches the bottom.
    const Color grass = Color::hex(0x3fbf7f), ground = Color::hex(0x34a96f);
    constexpr float kGrassTop = -2.3f, kGroundTop = -2.85f;
    const float deep = std::min(low.y, -26.0f) - 1;
    pen.ellipse({0, -14}, {33, 24.5f}, Color::hex(0x9dffc4, 0.25f));
    pen.ellipse({0, -1.95f}, {2.8f, 3.1f}, grass);
    pen.ellipse({0, -14}, {32, 24}, grass);
    pen.rect({0, (kGrassTop + deep) / 2}, {2 * halfWidth, kGrassTop - deep}, grass);
    pen.ellipse({0, -14.2f}, {30, 23.4f}, ground);
    pen.rect({0, (kGroundTop + deep) / 2}, {2 * halfWidth, kGroundTop - deep}, ground);
    pen.ellipse({0, -0.62f}, {1.3f, 0.35f}, Color::hex(0x67d99b));
    const Vec2 craters[] = {{-2.0f, -2.75f}, {1.9f, -2.8f}, {-0.6f, -2.9f}, {3.1f, -2.6f}, {-3.1f, -2.55f}};
    for (int column = -columns; column <= columns; ++column)
        for (size_t i = 0; i < std::size(craters); ++i) {
            float w = 0.3f + 0.08f * static_cast<float>(i % 3);
            const Vec2 at{static_cast<float>(column) * kStarTile.x + (column % 2 != 0 ? -1.0f : 1.0f) * craters[i].x,
                          craters[i].y};
            pen.ellipse(at, {w, w * 0.35f}, Color::hex(0x2b8f5c));
        }
}

}  // namespace

void AddSky(engine::Node& node) { node.addComponent<ActorArt>(PaintSky, Layout::kLayerSky); }

}  // namespace corvane::Sumvale::Scene::Art
