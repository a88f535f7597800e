// The game's look, drawn in code: every actor paints itself from its animator's current
// animation and time, its node transform and, for effects, its age.
#include "scene/art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/random.hpp"
#include "engine/skeleton.hpp"
#include "engine/state_animator.hpp"
#include "engine/world.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

namespace corvane::Sumvale::Scene::Art {

using engine::Affine2;
using engine::Color;
using engine::kPi;
using engine::DrawList;
using engine::Vec2;

namespace {

// One full turn in radians: sin(t * kTau / p) repeats after p units of t.
constexpr float kTau = 6.2831853f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Going through floor keeps negative input in range too: Frac(-0.25) is 0.75. The chasing lights
// subtract a share per lamp and rely on this.
float Frac(float v) { return v - std::floor(v); }
// Runs from 0 to 1 but overshoots to about 1.1 near t = 0.58 before settling, so users must cope
// with values above 1.
float EaseOutBack(float t) {
    const float c = 1.70158f;
    float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
// Fast at first, then slowing: half the time already covers 0.875 of the way.
float EaseOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
// 0 at the edges of [from, to], 1 in the middle: a soft rise and fall.
float Bump(float t, float from, float to) {
    // Returning early also keeps an empty interval, where from equals to, away from the division
    // below.
    if (t <= from || t >= to) return 0;
    return std::sin(kPi * (t - from) / (to - from));
}
// Scales the alpha the colour already has instead of replacing it, so a half-clear colour faded by
// 0.5 ends at a quarter.
Color Faded(Color c, float alpha) { return c.withAlpha(c.a * Clamp01(alpha)); }
// Alpha is blended along with the colour channels; t is not clamped.
Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Draws in one local space on one layer; `at` gives a pen for a space inside it.
struct Pen {
    // A reference, so a pen is cheap to copy but must not outlive the draw call that supplied the
    // list.
    DrawList& list;
    Affine2 m;
    int layer;

    // The new transform is multiplied on the right, so offset and angle are read in this pen's
    // space and nested pens follow their parent. The layer is passed on unchanged.
    Pen at(Vec2 offset, float degrees = 0, Vec2 scale = {1, 1}) const {
        return {list, m * Affine2::trs(offset, degrees, scale), layer};
    }
    void rect(Vec2 c, Vec2 size, Color color, float radius = 0) const { list.rect(m, c, size, color, layer, radius); }
    void ellipse(Vec2 c, Vec2 size, Color color) const { list.ellipse(m, c, size, color, layer); }
    // Ellipse sizes are full widths, so the radius is doubled.
    void circle(Vec2 c, float radius, Color color) const { list.ellipse(m, c, {2 * radius, 2 * radius}, color, layer); }
    void poly(std::vector<Vec2> points, Color color) const { list.polygon(m, std::move(points), color, layer); }
    void line(Vec2 a, Vec2 b, float width, Color color) const { list.line(m, a, b, width, color, layer); }
    // A pointed star: `points` tips between the inner and outer radius.
    void star(Vec2 c, int points, float outer, float inner, float degrees, Color color) const {
        std::vector<Vec2> shape;
        shape.reserve(static_cast<size_t>(points) * 2);
        // Tips and notches alternate, so 5 points need 10 corners, 36 degrees apart. Using sin for
        // x and cos for y puts the first tip straight up, and larger angles turn the star
        // clockwise.
        for (int i = 0; i < points * 2; ++i) {
            float r = i % 2 == 0 ? outer : inner;
            float a = degrees * engine::kDegToRad + kPi * static_cast<float>(i) / static_cast<float>(points);
            shape.emplace_back(c.x + r * std::sin(a), c.y + r * std::cos(a));
        }
        poly(std::move(shape), color);
    }
};

// What a painter needs to know about the actor it draws.
class ActorArt;
using Painter = void (*)(const ActorArt&, const Pen&);

// Joins one node to one painter function. The painters keep no state of their own: they read
// animation tracks, age, jitter and motion through this class, which holds whatever must last from
// frame to frame.
class ActorArt : public engine::Visual {
public:
    // How much of its past a moving actor remembers, for tilts and trails.
    static constexpr size_t kTrail = 6;

    // The meaning of variant belongs to the painter: a saucer design, a landmark index or a boss
    // index.
    ActorArt(Painter painter, int layerValue, int variant, bool tracksMotion)
        : variant(variant), painter_(painter), tracksMotion_(tracksMotion) {
        layer = layerValue;
    }

    void onCreated() override {
        // Ages are measured from this moment, so an effect starts at age 0 whenever it is created.
        born_ = world().clock().time();
        // Effects differ a little from one to the next, the same way on every run.
        engine::Random random(node().id() * 7919u + 17u);
        for (float& value : jitter_) value = random.value01();
    }

    void draw(DrawList& list) const override {
        // The sample is taken before painting, so the painter sees this frame's position as trail
        // entry 0. Drawing is const, which is why the motion fields are mutable.
        if (tracksMotion_) remember();
        painter_(*this, Pen{list, node().worldMatrix(), layer});
    }

    const engine::TrackEntry* track(int index) const {
        // The lookup happens once and a null answer is remembered as well, so the animator must be
        // on the node before the first draw that asks for a track.
        if (!animatorLooked_) {
            animator_ = node().getComponent<engine::SkeletonAnimator>();
            animatorLooked_ = true;
        }
        return animator_ ? animator_->current(index) : nullptr;
    }
    // A missing entry compares as false, so painters can test a track without checking it first.
    static bool Is(const engine::TrackEntry* entry, const char* name) { return entry && entry->animationName() == name; }
    // Seconds since the entry started, over every loop it played.
    static float TotalTime(const engine::TrackEntry* entry) {
        // In the third round of a 1.2 s loop, 0.4 s in, this gives 2 * 1.2 + 0.4 = 2.8. Waves
        // whose period does not divide the loop thus run on without a jump. The entry must not be
        // null.
        return static_cast<float>(entry->completionCount()) * entry->duration() + entry->animationTime();
    }

    // The subtraction is done in double and narrowed afterwards, which keeps short ages exact even
    // late in a long session.
    float age() const { return static_cast<float>(world().clock().time() - born_); }
    float gameTime() const { return static_cast<float>(world().clock().time()); }
    // Reads the unscaled clock, so what depends on it does not follow changes in game speed.
    float screenTime() const { return static_cast<float>(world().clock().unscaledTime()); }
    // The index wraps at the table size, so asking for more values than there are repeats earlier
    // ones.
    float jitter(size_t i) const { return jitter_[i % jitter_.size()]; }
    Vec2 velocity() const { return velocity_; }
    // Newest first; fewer than kTrail while the actor is young.
    const std::array<Vec2, kTrail>& trail() const { return trail_; }
    size_t trailSize() const { return trailSize_; }

    int variant;

private:
    void remember() const {
        Vec2 position = node().position().xy();
        double now = world().clock().time();
        // A second draw at the same game time adds nothing: it would divide by a zero dt and fill
        // the trail with copies of one point.
        if (trailSize_ > 0 && now <= lastTime_) return;
        if (trailSize_ > 0) {
            float dt = static_cast<float>(now - lastTime_);
            Vec2 v = (position - trail_[0]) * (1.0f / dt);
            // Smooths out uneven frames by keeping 70 percent of the old value: from rest, a
            // steady speed of 4 reads 1.2, then 2.04, and closes in on 4.
            velocity_ = velocity_ * 0.7f + v * 0.3f;
        }
        // Shifts from the old end towards the new one, so an entry is copied before it is
        // overwritten.
        for (size_t i = kTrail - 1; i > 0; --i) trail_[i] = trail_[i - 1];
        trail_[0] = position;
        trailSize_ = std::min(trailSize_ + 1, kTrail);
        lastTime_ = now;
    }

    Painter painter_;
    bool tracksMotion_;
    double born_ = 0;
    std::array<float, 12> jitter_{};
    mutable const engine::SkeletonAnimator* animator_ = nullptr;
    // Separate from the pointer so that "not looked yet" and "looked, none there" stay apart.
    mutable bool animatorLooked_ = false;
    mutable std::array<Vec2, kTrail> trail_{};
    mutable size_t trailSize_ = 0;
    // Holds a real time only once trailSize_ is above 0; remember() tests the size first for that
    // reason.
    mutable double lastTime_ = 0;
    mutable Vec2 velocity_{};
};

// ---------------------------------------------------------------- sky and horizon

struct Star {
    Vec2 at;
    float radius;
    // phase is in radians and speed in radians per second, so neighbouring stars do not twinkle in
    // step.
    float phase;
    float speed;
    bool sparkle;
};

// Built on first use and kept. The fixed seed gives the same sky on each run, and reordering the
// draws below would move the stars.
const std::vector<Star>& Stars() {
    static const std::vector<Star> stars = [] {
        engine::Random random(20240611);
        std::vector<Star> out;
        for (int i = 0; i < 64; ++i) {
            Star s;
            s.at = {random.range(-3.6f, 3.6f), random.range(-1.4f, 9.2f)};
            // Marks every ninth star, 8 of the 64.
            s.sparkle = i % 9 == 0;
            // A sparkling star has a fixed radius and makes no draw for it, so changing which
            // stars sparkle also shifts the later random values.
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
        // Bands lie about 0.51 apart and are 0.6 high, so they overlap and leave no gaps.
        float y = Lerp(9.6f, -2.2f, t);
        // Squaring t holds the night colour longer: halfway down, the blend is only a quarter
        // violet.
        pen.rect({0, y}, {24, 0.6f}, Mix(top, low, t * t));
    }
    pen.ellipse({0, -1.6f}, {12, 2.6f}, Color::hex(0xff8fc8, 0.18f));

    float now = art.screenTime();
    const Color starColor = Color::hex(0xfff6d8);
    // Each star moves on to its next brightness fifteen times a second, a quarter of them
    // on each frame: twinkling looks the same, and a frame redraws a quarter of the stars.
    constexpr float kTwinkleSteps = 15;
    const std::vector<Star>& stars = Stars();
    for (size_t i = 0; i < stars.size(); ++i) {
        const Star& s = stars[i];
        float offset = static_cast<float>(i % 4) / 4;
        // With now = 1.0, star 1 has offset 0.25 and gets (15 - 0.25) / 15 = 0.983, which it keeps
        // until now reaches 1.05. The offsets 0, 0.25, 0.5 and 0.75 make the four groups step at
        // different moments.
        float at = (std::floor(now * kTwinkleSteps + offset) - offset) / kTwinkleSteps;
        // Swings between 0.1 and 1, so a star dims without vanishing.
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
    // The whole ring goes down first, the planet covers its middle, and the strip drawn last
    // passes in front, so the ring seems to run round it.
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
    // Drawn before the ground, which hides its lower part: the hill's top is at about -0.4 and the
    // ground's at -2.
    pen.ellipse({0, -1.95f}, {2.8f, 3.1f}, Color::hex(0x3fbf7f));
    pen.ellipse({0, -14}, {32, 24}, Color::hex(0x3fbf7f));
    pen.ellipse({0, -14.2f}, {30, 23.4f}, Color::hex(0x34a96f));
    pen.ellipse({0, -0.62f}, {1.3f, 0.35f}, Color::hex(0x67d99b));
    const Vec2 craters[] = {{-2.0f, -2.75f}, {1.9f, -2.8f}, {-0.6f, -2.9f}, {3.1f, -2.6f}, {-3.1f, -2.55f}};
    for (size_t i = 0; i < std::size(craters); ++i) {
        // Widths cycle through 0.3, 0.38 and 0.46 so the craters do not look stamped.
        float w = 0.3f + 0.08f * static_cast<float>(i % 3);
        pen.ellipse(craters[i], {w, w * 0.35f}, Color::hex(0x2b8f5c));
    }
}

// ---------------------------------------------------------------- saucers

struct UfoLook {
    Color hull, skirt, band, light, glass, pilot, board;
};

// Design 0 is the blue saucer and any other value the pink one. The table is static, so the
// returned reference stays valid.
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
    // A full blink leaves a slit of 0.08 instead of removing the pupil; a scared pilot does not
    // blink.
    float eyeH = scared ? 1.0f : 0.8f * (1 - blink) + 0.08f;
    // The first design has a one-eyed pilot, the other a pilot with two eyes.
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
    // One blink per 2.4 s of animation, lasting 0.07 * 2.4, about 0.17 s.
    float blink = Bump(Frac(anim / 2.4f), 0.9f, 0.97f);

    // Dome with its pilot, then the hull over the dome's lower half.
    Vec2 domeSize = second ? Vec2{4.6f, 4.6f} : Vec2{5.4f, 5.0f};
    // Outlines are made by laying a dark shape, 0.5 larger in each size, under the coloured one,
    // so each pair must keep this order.
    pen.ellipse({0, 1.5f}, domeSize + Vec2{0.5f, 0.5f}, outline);
    pen.ellipse({0, 1.5f}, domeSize, Color::hex(0x233070));
    PaintPilot(pen, look, design, blink, scared);
    // Glass goes over the pilot, with a lower alpha than the palette's own so the face stays
    // readable.
    pen.ellipse({0, 1.5f}, domeSize, look.glass.withAlpha(0.3f));
    pen.ellipse({-1.1f, 2.7f}, {1.0f, 0.7f}, Color::hex(0xffffff, 0.7f));
    if (second) {
        pen.line({0, 3.7f}, {0, 4.6f}, 0.3f, outline);
        pen.circle({0, 4.7f}, 0.45f, look.light);
    }

    Vec2 hullSize = second ? Vec2{12.0f, 2.8f} : Vec2{11.0f, 3.2f};
    pen.ellipse({0, -0.9f}, {7.6f, 2.4f}, outline);
    pen.ellipse({0, -0.85f}, {7.0f, 2.0f}, look.skirt);
    pen.ellipse({0, 0}, hullSize + Vec2{0.5f, 0.5f}, outline);
    pen.ellipse({0, 0}, hullSize, look.hull);
    pen.ellipse({0, 0.45f}, {hullSize.x * 0.8f, 0.9f}, look.band);
    // Running lights chase round the rim.
    const int lights = second ? 6 : 5;
    for (int i = 0; i < lights; ++i) {
        // Centres the row on the hull: five lamps at a spacing of 2 sit at -4, -2, 0, 2 and 4.
        float x = (static_cast<float>(i) - (lights - 1) * 0.5f) * (second ? 1.8f : 2.0f);
        // Lamp i runs i / lights of a cycle behind the first, which makes the glow travel along
        // the row one and a half times per second.
        float on = 0.35f + 0.65f * Bump(Frac(anim * 1.5f - static_cast<float>(i) / lights), 0, 0.5f);
        Color c = i % 2 == 0 ? look.light : Color::hex(0xff6fae);
        pen.circle({x, -0.35f}, 0.42f, Faded(c, 0.4f + 0.6f * on));
    }
    if (scared) {
        // A full flash every 0.15 s, used for the red hull and, more weakly, for the dome.
        float flash = 0.5f + 0.5f * std::cos(anim * kTau / 0.15f);
        pen.ellipse({0, 0}, hullSize, Color::hex(0xff2a3d, 0.3f + 0.45f * flash));
        pen.ellipse({0, 1.5f}, domeSize, Color::hex(0xffffff, 0.35f * flash));
        for (float x : {-2.8f, 2.8f}) pen.ellipse({x, 3.2f}, {0.5f, 0.8f}, Color::hex(0x9ee8ff, 0.9f));
    }
}

// The white board with the number, hanging under the saucer; `open` is 0 (folded) to 1.
void PaintBoard(const Pen& pen, const UfoLook& look, float open) {
    // A folded board draws nothing at all, not even its cords.
    if (open <= 0.02f) return;
    constexpr float top = -2.4f, height = 5.4f, width = 8.0f;
    float h = height * open;
    // The width starts at 0.6 and is capped at full size, because the unfolding ease goes above 1;
    // the height is allowed to overshoot.
    float w = width * std::min(1.0f, 0.6f + 0.4f * open);
    // The centre moves down by half the current height, so the top edge stays at -2.4 while the
    // board unrolls: half open, h is 2.7 and the centre is at -3.75.
    Vec2 center{0, top - h * 0.5f};
    for (float x : {-2.6f, 2.6f}) pen.line({x, -1.2f}, {x, top}, 0.35f, look.skirt);
    pen.rect(center + Vec2{0.35f, -0.45f}, {w + 0.8f, h + 0.8f}, Color::hex(0x000000, 0.25f), 1.4f);
    pen.rect(center, {w + 0.8f, h + 0.8f}, look.board, 1.4f);
    pen.rect(center, {w, h}, Color::hex(0xffffff), 1.0f);
}

void PaintBeam(const Pen& pen, float t, float duration) {
    // The smallest of three values wins: full light, a fade-in over 0.15 s and a fade-out over the
    // last 0.25 s. With a duration of 1 and t = 0.9 the glow is 0.4.
    float glow = std::min({1.0f, t / 0.15f, (duration - t) / 0.25f});
    if (glow <= 0) return;
    pen.poly({{-2.2f, -1.2f}, {2.2f, -1.2f}, {4.8f, -15.5f}, {-4.8f, -15.5f}}, Color::hex(0xfff27a, 0.38f * glow));
    pen.poly({{-1.1f, -1.2f}, {1.1f, -1.2f}, {2.4f, -15.5f}, {-2.4f, -15.5f}}, Color::hex(0xffffff, 0.3f * glow));
    for (int i = 0; i < 3; ++i) {
        // Three rings a third of a cycle apart slide down the beam, growing and fading on the way,
        // so the restart at the top follows a ring already gone.
        float u = Frac(t * 1.8f + static_cast<float>(i) / 3);
        float y = Lerp(-2, -15, u);
        float w = Lerp(4.6f, 9.4f, u);
        pen.ellipse({0, y}, {w, w * 0.22f}, Color::hex(0xfff9c4, 0.5f * glow * (1 - u)));
    }
    pen.ellipse({0, -1.3f}, {5.5f, 1.6f}, Color::hex(0xfff9c4, 0.8f * glow));
}

void PaintUfo(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    // Track 0 carries what the saucer is doing; the scare runs on track 2, so both can be read in
    // the same frame.
    const auto* main = art.track(0);
    const auto* scare = art.track(2);
    const bool scared = ActorArt::Is(scare, kUfoScare);
    // Counts over the loops so that bobbing and lights do not jump when a clip repeats; the age
    // stands in when nothing plays.
    float anim = main ? ActorArt::TotalTime(main) : art.age();

    float open = 0;
    // A scare shows the board open, but the unfolding clip tested next still sets its own
    // progress.
    if (ActorArt::Is(main, kUfoIdleBoard) || scared) open = 1;
    if (ActorArt::Is(main, kUfoBoardUnfold)) open = EaseOutBack(Clamp01(main->animationTime() / main->duration()));

    // Painted before the board and body so that the light comes out from under the saucer.
    if (ActorArt::Is(main, kUfoSpawnAlien)) PaintBeam(pen, main->animationTime(), main->duration());

    // Hovering bob while it waits; a lean into the way it flies; a shake when hit.
    bool resting = ActorArt::Is(main, kUfoIdle) || ActorArt::Is(main, kUfoIdleBoard) ||
                   ActorArt::Is(main, kUfoBoardUnfold);
    float bob = resting ? 0.3f * std::sin(anim * kTau / 1.2f) : 0;
    float shake = scared ? 0.5f * std::sin(scare->animationTime() * kTau / 0.1f) : 0;
    // A sideways speed of 2 leans it by 14 degrees, and from 4 upwards it stays at the limit of
    // 28.
    float tilt = std::clamp(-art.velocity().x * 7.0f, -28.0f, 28.0f);
    // The board uses the plain pen, so it hangs still while the body above it bobs, tilts and
    // shakes.
    PaintBoard(pen, UfoStyle(art.variant), open);
    PaintSaucerBody(art, pen.at({shake, bob}, tilt), anim, scared);
}

// ---------------------------------------------------------------- landmarks

struct WonderLook {
    Color main, shade, accent;
};

const WonderLook& WonderStyle(int index) {
    static const WonderLook looks[5] = {
        {Color::hex(0xffb3de), Color::hex(0xe07fb8), Color::hex(0xe63946)},  // castle
        {Color::hex(0xffd166), Color::hex(0xe9a23b), Color::hex(0x8c5a2b)},  // pyramid
        {Color::hex(0xfdfdfd), Color::hex(0xd0d6e6), Color::hex(0xef3e4a)},  // lighthouse
        {Color::hex(0x8ecae6), Color::hex(0x5aa5c8), Color::hex(0x1d6fa3)},  // windmill
        {Color::hex(0xf3e2c0), Color::hex(0xd2b98f), Color::hex(0x2a9d8f)},  // clock tower
    };
    // Out-of-range indexes are clamped to the table; one above 4 gets the clock tower's colours,
    // matching the default case in PaintWonder.
    return looks[std::clamp(index, 0, 4)];
}

// Outline colour shared by the landmarks and their rubble.
const Color kInk = Color::hex(0x2a2250);

// Here and in the other landmark painters t is the share of the idle loop played, 0 to 1. One
// whole sine wave per loop makes the flag end where it began.
void PaintCastle(const Pen& pen, const WonderLook& look, float t) {
    for (float x : {-0.36f, 0.36f}) {
        pen.rect({x, 0.2f}, {0.29f, 1.05f}, kInk, 0.04f);
        pen.rect({x, 0.2f}, {0.24f, 1.0f}, look.shade, 0.03f);
        pen.poly({{x - 0.19f, 0.68f}, {x + 0.19f, 0.68f}, {x, 1.02f}}, look.accent);
        pen.rect({x, 0.38f}, {0.08f, 0.14f}, kInk, 0.04f);
    }
    pen.rect({0, 0.05f}, {0.56f, 0.7f}, look.main);
    // Three small blocks on the wall's upper edge form the battlements.
    for (float x : {-0.19f, 0.0f, 0.19f}) pen.rect({x, 0.44f}, {0.11f, 0.1f}, look.main);
    pen.rect({0, -0.14f}, {0.22f, 0.32f}, Color::hex(0x6b2f77), 0.1f);
    float wave = 0.03f * std::sin(t * kTau);
    pen.line({0.36f, 1.0f}, {0.36f, 1.2f}, 0.025f, kInk);
    pen.poly({{0.36f, 1.2f}, {0.55f, 1.15f + wave}, {0.36f, 1.1f}}, Color::hex(0xffe14d));
}

void PaintPyramid(const Pen& pen, const WonderLook& look, float t) {
    pen.poly({{-0.58f, -0.32f}, {0.58f, -0.32f}, {0, 0.64f}}, kInk);
    pen.poly({{-0.53f, -0.3f}, {0.53f, -0.3f}, {0, 0.58f}}, look.main);
    pen.poly({{0, 0.58f}, {0.53f, -0.3f}, {0.08f, -0.3f}}, look.shade);
    for (float y : {-0.05f, 0.2f}) {
        // Half the pyramid's width at height y, from 0.53 at the base to 0 at the tip, 0.88
        // higher: at y = 0.2 it is about 0.23, so the line ends exactly on the slopes.
        float half = 0.53f * (0.58f - y) / 0.88f;
        pen.line({-half, y}, {half, y}, 0.02f, Faded(look.accent, 0.5f));
    }
    pen.rect({-0.05f, -0.2f}, {0.14f, 0.2f}, look.accent, 0.06f);
    pen.circle({0, 0.48f}, 0.05f, Color::hex(0xfff6b0, 0.6f + 0.4f * std::sin(t * kTau)));
}

void PaintLighthouse(const Pen& pen, const WonderLook& look, float t) {
    // Follows the same taper as the tower polygon below, 0.28 at y = -0.3 to 0.17 at y = 0.6.
    // Changing the one without the other would make the stripes stick out.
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
    for (int i = 0; i < 4; ++i) {
        // Each sail is laid out once, pointing up in its own pen, and turned by a multiple of 90
        // degrees in the hub's space.
        Pen sail = hub.at({0, 0}, 90.0f * static_cast<float>(i));
        sail.line({0, 0}, {0, 0.56f}, 0.035f, kInk);
        sail.rect({0.07f, 0.34f}, {0.13f, 0.42f}, Color::hex(0xfffbea), 0.02f);
    }
    // Comes last to cover the point where the four arms meet.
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
    // Sine for x and cosine for y make the hands start at twelve and turn clockwise.
    pen.line({0, 0.45f}, {0.1f * std::sin(minute), 0.45f + 0.1f * std::cos(minute)}, 0.022f, kInk);
    pen.line({0, 0.45f}, {0.065f * std::sin(hour), 0.45f + 0.065f * std::cos(hour)}, 0.028f, kInk);
    for (float y : {0.05f, 0.22f}) pen.rect({0, y}, {0.08f, 0.1f}, kInk, 0.04f);
}

// total counts from the start of the wreck and drives the single dust burst; loop restarts with
// the clip and drives the wisps.
void PaintRubble(const ActorArt& art, const Pen& pen, const WonderLook& look, float total, float loop) {
    // What is left standing, jagged at the top, then the broken pieces round it.
    pen.poly({{-0.18f, -0.3f}, {0.2f, -0.3f}, {0.2f, 0.02f}, {0.1f, 0.12f}, {0.02f, 0.0f}, {-0.08f, 0.16f},
              {-0.18f, 0.05f}},
             look.shade);
    pen.poly({{-0.52f, -0.32f}, {0.52f, -0.32f}, {0.38f, -0.14f}, {0.12f, -0.06f}, {-0.14f, -0.1f}, {-0.4f, -0.16f}},
             Mix(look.shade, kInk, 0.35f));
    const Vec2 pieces[] = {{-0.32f, -0.15f}, {0.3f, -0.17f}, {0.06f, -0.14f}, {-0.12f, -0.22f}, {0.42f, -0.26f}};
    for (size_t i = 0; i < std::size(pieces); ++i) {
        Pen piece = pen.at(pieces[i], 25.0f + 47.0f * static_cast<float>(i));
        float s = 0.09f + 0.03f * static_cast<float>(i % 3);
        piece.rect({0, 0}, {s * 1.3f, s}, i % 2 == 0 ? look.main : look.shade, 0.01f);
    }
    Pen fallen = pen.at({-0.3f, -0.02f}, 105);
    fallen.poly({{-0.14f, 0}, {0.14f, 0}, {0, 0.26f}}, look.accent);
    // Dust bursts out as it falls, then a few wisps keep rising.
    if (total < 0.7f) {
        float u = total / 0.7f;
        for (int i = 0; i < 6; ++i) {
            // Spreads six puffs from 18 to 162 degrees, so the dust goes up and sideways but not
            // into the ground.
            float a = kPi * (0.1f + 0.8f * static_cast<float>(i) / 5);
            Vec2 at{std::cos(a) * 0.55f * EaseOutCubic(u), std::sin(a) * 0.4f * EaseOutCubic(u) - 0.1f};
            pen.circle(at, 0.12f + 0.15f * u, Color::hex(0xe8dcc8, 0.8f * (1 - u)));
        }
    }
    for (int i = 0; i < 2; ++i) {
        // The two wisps are half a cycle apart, and the jitter keeps several wrecks from puffing
        // in step.
        float u = Frac(loop + 0.5f * static_cast<float>(i) + art.jitter(0));
        Vec2 at{-0.1f + 0.25f * static_cast<float>(i) + 0.06f * std::sin(u * kTau), 0.1f + 0.7f * u};
        pen.circle(at, 0.05f + 0.09f * u, Color::hex(0x9aa0b5, 0.45f * (1 - u)));
    }
}

void PaintWonder(const ActorArt& art, const Pen& pen) {
    const auto* entry = art.track(0);
    const WonderLook& look = WonderStyle(art.variant);
    // The lower limit of 0.01 avoids dividing by a clip length of zero.
    float loop = entry ? entry->animationTime() / std::max(entry->duration(), 0.01f) : 0;
    pen.ellipse({0, -0.32f}, {1.1f, 0.16f}, Color::hex(0x1f6e46, 0.6f));
    if (ActorArt::Is(entry, Anim::kWonderWreck)) {
        PaintRubble(art, pen, look, ActorArt::TotalTime(entry), loop);
        // The wreck replaces the building, so none of the painters below may run after it.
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

// ---------------------------------------------------------------- aliens

struct AlienPose {
    // The defaults are the resting pose; PaintAlien changes just what a clip needs. offset, lean
    // and squash move the whole body, and the hands are given inside that moved space.
    Vec2 offset{};
    float lean = 0;
    Vec2 squash{1, 1};
    Vec2 leftHand{-1.5f, -0.6f}, rightHand{1.5f, -0.6f};
    float eyes = 1;      // 1 open, 0 shut
    int mouth = 0;       // 0 smile, 1 round "o", 2 big cheer, 3 frown, 4 gritted
    bool hasHammer = false;
    float hammer = 0;  // arm angle of the hammer, degrees
    bool angry = false;
};

void PaintAlienBody(const Pen& pen, const AlienPose& pose) {
    const Color skin = Color::hex(0x7ed957), shade = Color::hex(0x4fae34), ink = Color::hex(0x1b3a12);
    const Color dark = Color::hex(0x1b1f4b);
    // All parts hang on this pen, so one pose moves legs, arms and head together.
    Pen body = pen.at(pose.offset, pose.lean, pose.squash);
    for (float x : {-0.7f, 0.7f}) {
        body.line({x * 0.7f, -1.0f}, {x, -1.65f}, 0.35f, ink);
        body.ellipse({x * 1.1f, -1.75f}, {1.0f, 0.55f}, ink);
        body.ellipse({x * 1.1f, -1.72f}, {0.75f, 0.35f}, shade);
    }
    // Arms start inside the torso, which is drawn over them later and hides the joint.
    body.line({-0.9f, -0.2f}, pose.leftHand, 0.36f, ink);
    body.line({0.9f, -0.2f}, pose.rightHand, 0.36f, ink);
    body.circle(pose.leftHand, 0.32f, skin);
    if (pose.hasHammer) {
        // This pen has its origin in the right hand, so the hammer swings about the grip; the hand
        // is painted afterwards to close over the handle.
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
        // Eyes open by 0.2 or less become a short line instead of a squashed ellipse.
        if (pose.eyes > 0.2f) {
            body.ellipse({x, 1.45f}, {0.95f, 1.1f * pose.eyes}, Color::hex(0xffffff));
            body.ellipse({x + 0.08f, 1.4f}, {0.45f, 0.6f * pose.eyes}, dark);
            body.circle({x + 0.18f, 1.6f}, 0.1f, Color::hex(0xffffff));
        } else {
            body.line({x - 0.35f, 1.4f}, {x + 0.35f, 1.4f}, 0.16f, dark);
        }
        // The sign flips by side so both brows slope down towards the nose: the left one runs from
        // -1.07 to -0.22, the right one from 1.07 to 0.22.
        if (pose.angry) body.line({x - 0.45f * (x < 0 ? 1 : -1), 2.15f}, {x + 0.4f * (x < 0 ? 1 : -1), 1.9f}, 0.18f, dark);
    }
    switch (pose.mouth) {
        case 1: body.ellipse({0, 0.45f}, {0.45f, 0.5f}, dark); break;
        case 2:
            body.poly({{-0.75f, 0.65f}, {0.75f, 0.65f}, {0.45f, 0.2f}, {0, 0.05f}, {-0.45f, 0.2f}}, dark);
            body.ellipse({0, 0.22f}, {0.6f, 0.25f}, Color::hex(0xff6f91));
            break;
        case 3: body.poly({{-0.5f, 0.3f}, {0, 0.55f}, {0.5f, 0.3f}, {0.4f, 0.22f}, {0, 0.42f}, {-0.4f, 0.22f}}, dark); break;
        case 4:
            body.rect({0, 0.45f}, {1.0f, 0.35f}, dark, 0.1f);
            body.line({-0.4f, 0.45f}, {0.4f, 0.45f}, 0.08f, Color::hex(0xffffff));
            break;
        default: body.poly({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.3f, 0.35f}, {0, 0.28f}, {-0.3f, 0.35f}}, dark); break;
    }
}

void PaintAlien(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    const auto* entry = art.track(0);
    float t = entry ? entry->animationTime() : art.age();
    // The share of the clip played, on which the poses are timed; without an entry it stays 0 and
    // the resting pose results.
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
        float swing = u < 0.45f ? Lerp(0, 120, EaseOutCubic(u / 0.45f)) : Lerp(120, -100, Clamp01((u - 0.45f) / 0.15f));
        pose.hasHammer = true;
        // The arm angle goes from 30 to -90 during the wind-up, then to 130 at u = 0.6, where it
        // stays.
        pose.hammer = -swing + 30;
        pose.rightHand = {1.3f, 0.2f};
        pose.lean = u < 0.45f ? 8 * u / 0.45f : -14 * Bump(u, 0.45f, 1.0f) + 0.1f;
        // Width grows by as much as height shrinks, so the body seems to give under the blow.
        pose.squash = u > 0.5f ? Vec2{1 + 0.1f * Bump(u, 0.5f, 0.9f), 1 - 0.1f * Bump(u, 0.5f, 0.9f)} : Vec2{1, 1};
        pose.angry = true;
        pose.mouth = 4;
        // The spark begins at 0.55, just before the hammer stops at 0.6, so it seems to come from
        // the hit.
        float impact = Bump(u, 0.55f, 0.95f);
        if (impact > 0) {
            pen.star({2.4f, -1.3f}, 6, 1.6f * impact + 0.4f, 0.6f, 20 * u, Color::hex(0xffe14d, impact));
            pen.star({2.4f, -1.3f}, 6, 0.8f * impact, 0.3f, 20 * u, Color::hex(0xffffff, impact));
        }
    } else if (ActorArt::Is(entry, kAlienWin) || ActorArt::Is(entry, kAlienWinFinal)) {
        bool final = ActorArt::Is(entry, kAlienWinFinal);
        // The absolute value turns the sine into hops that do not dip below the ground; the final
        // win makes two per clip.
        float hop = std::fabs(std::sin(kPi * u * (final ? 2 : 1)));
        pose.offset = {0, hop * (final ? 1.6f : 1.1f)};
        // Squashed most at hop = 0, when the feet touch down, and in normal shape at the top.
        pose.squash = {1 + 0.08f * (1 - hop), 1 - 0.08f * (1 - hop)};
        float wave = 0.4f * std::sin(u * kTau * 2);
        pose.leftHand = {-1.8f, 1.6f + wave};
        pose.rightHand = {1.8f, 1.6f - wave};
        pose.mouth = 2;
        if (final) pose.lean = 12 * std::sin(u * kTau);
        const Color confetti[] = {Color::hex(0xffe14d), Color::hex(0xff6fae), Color::hex(0x6ff7ff)};
        for (int i = 0; i < (final ? 6 : 3); ++i) {
            // Spaces the pieces evenly round an oval and carries them half a turn during the clip.
            float a = kTau * (static_cast<float>(i) / (final ? 6 : 3) + u * 0.5f);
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
        // The tear falls by 1.4 and fades out on the way, so its return to the eye is not seen.
        pen.ellipse({-0.9f, 1.0f - 1.4f * drip}, {0.3f, 0.45f}, Color::hex(0x9ee8ff, 1 - drip));
    } else {
        float breath = std::sin(u * kTau);
        pose.squash = {1 - 0.03f * breath, 1 + 0.03f * breath};
        // Shuts the eyes between 85 and 95 percent of each idle loop.
        pose.eyes = u > 0.85f && u < 0.95f ? 0 : 1;
    }
    // The body is painted last, over the streaks, sparks and confetti drawn while the pose was
    // chosen.
    PaintAlienBody(pen, pose);
}

// ---------------------------------------------------------------- rocket, fireball, effects

void PaintRocket(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    // The shot is read from track 0 and the idle from track 1, so glint and lamps go on while the
    // rocket fires.
    const auto* shot = art.track(0);
    const auto* idle = art.track(1);
    float idleTime = idle ? idle->animationTime() : art.age();
    // -1 means no shot is playing and fails the t >= 0.1 tests further down.
    float t = ActorArt::Is(shot, kRocketAttack) ? shot->animationTime() : -1;
    const Color ink = Color::hex(0x1b1f4b), red = Color::hex(0xff4d5e);

    // Kick back along its own axis when it fires, then settle.
    float kick = t >= 0.1f ? Bump(t, 0.1f, 0.4f) : 0;
    // The offset is in the node's turned space, so the kick goes against the nose whichever way it
    // points. Only parts drawn with body move.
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

    // The muzzle flash lasts from 0.1 to 0.3 s, within the kick, which runs to 0.4 s.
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
        float on = Bump(Frac(idleTime - static_cast<float>(i) / 3), 0, 0.5f);
        base.circle({-0.35f + 0.35f * static_cast<float>(i), -0.72f}, 0.04f, Color::hex(0xffe14d, 0.4f + 0.6f * on));
    }
    if (t >= 0.1f) {
        // Two puffs drift apart for 0.3 s; once u reaches 1 their alpha is 0, so no end test is
        // needed.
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
    // Trail points are world positions, so they need a pen without the fireball's own transform.
    Pen world{pen.list, Affine2{}, pen.layer};
    // Walks from the oldest point down to entry 1 and skips entry 0, where the ball itself is.
    // With fewer than two points the loop does not run.
    for (size_t i = art.trailSize(); i-- > 1;) {
        // Grows towards the ball: entry 5 gives about 0.17 and entry 1 about 0.83, used for both
        // size and alpha.
        float k = 1 - static_cast<float>(i) / ActorArt::kTrail;
        world.circle(trail[i], 0.06f + 0.1f * k, Color::hex(0xff7b00, 0.5f * k));
    }
    pen.circle({0, 0}, 0.34f * flicker, Color::hex(0xff7b00, 0.3f));
    pen.circle({0, 0}, 0.22f * flicker, Color::hex(0xffa62b));
    pen.circle({0, 0}, 0.14f, Color::hex(0xffe066));
    pen.circle({-0.03f, 0.03f}, 0.07f, Color::hex(0xffffff));
}

// Seconds after which the painters draw nothing more; reaching them does not remove the node.
constexpr float kExplosionLife = 1.4f;
constexpr float kFlashLife = 0.35f;

void PaintExplosion(const ActorArt& art, const Pen& pen) {
    float t = art.age();
    if (t >= kExplosionLife) return;
    // A random starting angle, fixed for each explosion, so two blasts do not look alike.
    float spin = 360.0f * art.jitter(0);
    // Smoke first so the fire sits over it.
    float smoke = Clamp01((t - 0.15f) / (kExplosionLife - 0.15f));
    if (smoke > 0) {
        for (int i = 0; i < 5; ++i) {
            float a = kTau * (static_cast<float>(i) / 5 + art.jitter(1));
            // The smoke spreads out quickly, then slows, while the added term lifts it steadily.
            Vec2 at{std::cos(a) * 0.7f * EaseOutCubic(smoke), std::sin(a) * 0.55f * EaseOutCubic(smoke) + 0.4f * smoke};
            pen.circle(at, 0.25f + 0.3f * smoke, Color::hex(0xc9c4e0, 0.6f * (1 - smoke)));
        }
    }
    float fire = Clamp01(t / 0.6f);
    if (fire < 1) {
        float r = 0.35f + 0.75f * EaseOutCubic(fire);
        // The square root holds the brightness up at first and drops it late: at three quarters of
        // the time it is still 0.5.
        float glow = std::sqrt(1 - fire);
        pen.star({0, 0}, 8, r * 1.15f, r * 0.75f, spin, Color::hex(0xff5e3a, glow));
        pen.circle({0, 0}, r * 0.78f, Color::hex(0xffa62b, glow));
        pen.circle({0, 0}, r * 0.45f * (1 - fire), Color::hex(0xfff3b0, glow));
    }
    for (int ring = 0; ring < 2; ++ring) {
        // The second ring starts 0.12 s after the first, and each spreads for 0.8 s.
        float u = Clamp01((t - 0.12f * static_cast<float>(ring)) / 0.8f);
        if (u <= 0 || u >= 1) continue;
        float r = 0.4f + 1.1f * EaseOutCubic(u);
        Color c = ring == 0 ? Color::hex(0xffd23f) : Color::hex(0xff6fae);
        // A ring as a band of short strokes keeps to the primitives we have.
        constexpr int kSegments = 24;
        for (int s = 0; s < kSegments; ++s) {
            // Each stroke covers 15 degrees and ends where the next begins, so the ring closes.
            float a0 = kTau * static_cast<float>(s) / kSegments, a1 = kTau * static_cast<float>(s + 1) / kSegments;
            pen.line({r * std::cos(a0), r * std::sin(a0)}, {r * std::cos(a1), r * std::sin(a1)}, 0.05f + 0.1f * (1 - u),
                     Faded(c, 1 - u));
        }
    }
    float sparks = Clamp01(t / 1.0f);
    if (sparks < 1) {
        for (int i = 0; i < 10; ++i) {
            float a = kTau * static_cast<float>(i) / 10 + art.jitter(static_cast<size_t>(i) + 2) * 0.5f;
            // Jitter gives each spark its own reach; the highest index asked for in this loop is
            // 11, the last of the 12 stored values.
            float reach = (0.9f + 0.7f * art.jitter(static_cast<size_t>(i) + 1)) * EaseOutCubic(sparks);
            Vec2 dir{std::cos(a), std::sin(a)};
            Vec2 head = dir * (0.3f + reach);
            // The tail lies at 75 percent of the reach, so the streak grows longer as it flies
            // out.
            Vec2 tail = dir * (0.3f + reach * 0.75f);
            Color c = i % 2 == 0 ? Color::hex(0xfff3b0) : Color::hex(0xffa62b);
            pen.line(tail, head, 0.08f, Faded(c, 1 - sparks));
        }
    }
}

void PaintHitFlash(const ActorArt& art, const Pen& pen) {
    // Here t is the share of the flash's life, whereas PaintExplosion counts in seconds.
    float t = art.age() / kFlashLife;
    if (t >= 1) return;
    float r = 0.35f + 0.45f * EaseOutCubic(t);
    pen.star({0, 0}, 5, r, r * 0.45f, 15 + 360 * art.jitter(0), Color::hex(0xffffff, 1 - t));
    pen.circle({0, 0}, r * 0.45f, Color::hex(0xfff3b0, 1 - t));
}

// ---------------------------------------------------------------- bosses

struct BossLook {
    Vec2 size;  // bigger bosses grow mostly wider: the sky between the boards and the board on top is low
    // face colours the pilot's head, and trim the rim and the extras that set the bosses apart.
    Color hull, skirt, trim, face;
};

const BossLook& BossStyle(int variant) {
    static const BossLook looks[3] = {
        {{1.0f, 1.0f}, Color::hex(0x9b5de5), Color::hex(0x5f2fa8), Color::hex(0xd9c2ff), Color::hex(0x7ed957)},
        {{1.25f, 1.08f}, Color::hex(0xff7a45), Color::hex(0xb8432a), Color::hex(0xffd0b0), Color::hex(0x62d2ff)},
        {{1.5f, 1.15f}, Color::hex(0x3a3f68), Color::hex(0x22264b), Color::hex(0xffd166), Color::hex(0xff5d8f)},
    };
    return looks[std::clamp(variant, 0, 2)];
}

// Both flags are read from one track by PaintBoss. Eyes, brows and mouth are placed round the
// face's centre, so the caller decides position and size.
void PaintBossFace(const Pen& face, bool attack, bool scare, float t) {
    const Color ink = Color::hex(0x14122e), white = Color::hex(0xffffff);
    for (float x : {-0.18f, 0.18f}) {
        // Mirrors offsets so that the two halves of the face match.
        float side = x < 0 ? -1.0f : 1.0f;
        if (scare) {
            face.line({x - 0.07f, 0.15f}, {x + 0.07f, 0.01f}, 0.045f, ink);
            face.line({x - 0.07f, 0.01f}, {x + 0.07f, 0.15f}, 0.045f, ink);
        } else if (attack) {
            face.poly({{x - 0.09f, 0.06f}, {x, 0.15f}, {x + 0.09f, 0.06f}, {x, 0.1f}}, ink);
        } else {
            // Blinks once per 3.2 s; the added constants below keep a slit of the eye visible.
            float blink = Bump(Frac(t / 3.2f), 0.9f, 0.96f);
            face.ellipse({x, 0.08f}, {0.18f, 0.2f * (1 - blink) + 0.02f}, white);
            face.ellipse({x + 0.02f * side, 0.06f}, {0.08f, 0.11f * (1 - blink) + 0.01f}, Color::hex(0xd62828));
        }
        face.line({x - 0.11f * side, 0.26f}, {x + 0.09f * side, 0.19f}, 0.05f, ink);
    }
    if (attack) {
        // Laughing: the mouth flaps open and shut.
        float open = 0.08f + 0.06f * std::fabs(std::sin(t * kTau / 0.3f));
        face.ellipse({0, -0.17f}, {0.36f, open * 2}, ink);
        // The tongue and the teeth depend on open as well, so they stay inside the mouth as it
        // flaps.
        face.ellipse({0, -0.17f - open * 0.5f}, {0.2f, open * 0.7f}, Color::hex(0xff6f91));
        face.rect({0, -0.17f + open * 0.7f}, {0.26f, 0.045f}, white, 0.02f);
    } else if (scare) {
        face.poly({{-0.18f, -0.18f}, {-0.09f, -0.13f}, {0, -0.18f}, {0.09f, -0.13f}, {0.18f, -0.18f}, {0.18f, -0.22f},
                   {0.09f, -0.17f}, {0, -0.22f}, {-0.09f, -0.17f}, {-0.18f, -0.22f}},
                  ink);
        face.ellipse({0.34f, 0.22f}, {0.07f, 0.12f}, Color::hex(0x9ee8ff));
    } else {
        face.poly({{-0.2f, -0.12f}, {0.2f, -0.12f}, {0.11f, -0.22f}, {-0.11f, -0.22f}}, ink);
        face.poly({{-0.13f, -0.12f}, {-0.09f, -0.12f}, {-0.11f, -0.17f}}, white);
        face.poly({{0.09f, -0.12f}, {0.13f, -0.12f}, {0.11f, -0.17f}}, white);
    }
}

void PaintBoss(const ActorArt& art, const Pen& pen) {
    using namespace Anim;
    const BossLook& look = BossStyle(art.variant);
    const auto* entry = art.track(0);
    // The waves below have periods of 1.6, 0.3 and 0.08 s, so time must run on across loops for
    // them not to jerk at the seam.
    float t = entry ? ActorArt::TotalTime(entry) : art.age();
    bool attack = ActorArt::Is(entry, kBossAttack), scare = ActorArt::Is(entry, kBossScare);
    const Color ink = Color::hex(0x14122e);

    float bob = 0.05f * std::sin(t * kTau / 1.6f);
    float rock = attack ? 4 * std::sin(t * kTau / 0.3f) : 0;
    float shake = scare ? 0.06f * std::sin(t * kTau / 0.08f) : 0;
    // The boss's size is applied once here; everything painted with this pen, lamps and trimmings
    // included, is laid out for size 1.
    Pen boss = pen.at({shake, bob}, rock, look.size);

    if (attack) boss.ellipse({0, -0.3f}, {1.9f, 0.35f}, Color::hex(0xff3b3b, 0.35f + 0.25f * std::sin(t * kTau / 0.3f)));
    // The horns go down before the dome, which hides their roots.
    if (art.variant == 1)
        for (float side : {-1.0f, 1.0f})
            boss.poly({{side * 0.3f, 0.6f}, {side * 0.62f, 0.88f}, {side * 0.5f, 0.5f}}, look.trim);
    boss.ellipse({0, 0.3f}, {1.1f, 1.0f}, ink);
    boss.ellipse({0, 0.3f}, {1.03f, 0.93f}, Color::hex(0x4a5bb5));
    boss.ellipse({0, 0.31f}, {0.86f, 0.76f}, look.face);
    PaintBossFace(boss.at({0, 0.33f}, 0, {1.15f, 1.15f}), attack, scare, t);
    // A faint glass tint over the finished face puts it inside the dome.
    boss.ellipse({0, 0.3f}, {1.03f, 0.93f}, Color::hex(0xc8f3ff, 0.15f));
    boss.ellipse({-0.26f, 0.6f}, {0.24f, 0.12f}, Color::hex(0xffffff, 0.6f));
    if (art.variant == 0) {
        boss.line({0, 0.76f}, {0, 0.84f}, 0.04f, ink);
        boss.circle({0, 0.85f}, 0.05f, Color::hex(0xff6fae));
    }

    // Skirt and hull cover the lower half of the dome, so they have to follow it.
    boss.ellipse({0, -0.28f}, {1.6f, 0.32f}, ink);
    boss.ellipse({0, -0.27f}, {1.5f, 0.26f}, look.skirt);
    boss.ellipse({0, -0.14f}, {2.38f, 0.52f}, ink);
    boss.ellipse({0, -0.14f}, {2.3f, 0.44f}, look.hull);
    boss.ellipse({0, -0.06f}, {1.9f, 0.14f}, look.trim);
    constexpr int kLights = 7;
    for (int i = 0; i < kLights; ++i) {
        float x = -0.9f + 1.8f * static_cast<float>(i) / (kLights - 1);
        // During an attack the chase runs three times as fast.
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
    // A white flash over the hull five times a second, on top of its lamps and trimmings.
    if (scare) boss.ellipse({0, -0.14f}, {2.3f, 0.44f}, Color::hex(0xffffff, 0.5f * Bump(Frac(t / 0.2f), 0, 1)));
}

// The health bar node's x scale carries the health: its fill runs from the node's
// origin to the right, and the frame is drawn at full length from the boss's space.
void PaintHealthBar(const ActorArt& art, const Pen& pen) {
    const engine::Node& bar = art.node();
    const float full = 1.1f;
    // A scale of 1.1 means full health, so 0.55 reads as a fraction of 0.5.
    float fraction = Clamp01(bar.localScale().x / full);
    // Uses the parent's space and this node's position but leaves out its scale; otherwise the
    // frame would shrink along with the health.
    Affine2 frameSpace = bar.parent() ? bar.parent()->worldMatrix() * Affine2::translation(bar.localPosition().xy())
                                      : Affine2::translation(bar.position().xy());
    Pen frame{pen.list, frameSpace, pen.layer};
    frame.rect({full * 0.5f, 0}, {full + 0.14f, 0.28f}, Color::hex(0xffffff), 0.14f);
    frame.rect({full * 0.5f, 0}, {full + 0.06f, 0.2f}, Color::hex(0x14122e), 0.1f);
    // The limits themselves fall to the lower colour: exactly 0.5 is yellow and exactly 0.25 is
    // red.
    Color fill = fraction > 0.5f    ? Color::hex(0x4ade80)
                 : fraction > 0.25f ? Color::hex(0xffd23f)
                                    : Color::hex(0xff4d5e);
    if (fraction > 0.001f) {
        // Fills 0 to 1 in the node's own space, so the node's x scale alone sets the visible
        // length and the left end stays in place.
        pen.rect({0.5f, 0}, {1.0f, 0.14f}, fill, 0.05f);
        pen.rect({0.5f, 0.03f}, {1.0f, 0.04f}, Color::hex(0xffffff, 0.35f), 0.02f);
    }
    // A heart at the left end says what the bar counts.
    Pen heart = frame.at({-0.16f, 0});
    heart.circle({-0.045f, 0.03f}, 0.065f, Color::hex(0xff4d6d));
    heart.circle({0.045f, 0.03f}, 0.065f, Color::hex(0xff4d6d));
    heart.poly({{-0.11f, 0.01f}, {0.11f, 0.01f}, {0, -0.12f}}, Color::hex(0xff4d6d));
}

void PaintAnswerBoard(const ActorArt&, const Pen& pen) {
    // The shadow is shifted right and down and goes first, under the yellow frame and the white
    // face.
    pen.rect({0.5f, -0.7f}, {12.6f, 8.6f}, Color::hex(0x000000, 0.3f), 2.0f);
    pen.rect({0, 0}, {12.6f, 8.6f}, Color::hex(0xffb703), 2.0f);
    pen.rect({0, 0}, {11.2f, 7.2f}, Color::hex(0xffffff), 1.5f);
    for (float x : {-5.6f, 5.6f}) pen.circle({x, 3.6f}, 0.45f, Color::hex(0xfff3c4));
}

void PaintFade(const ActorArt& art, const Pen& pen) {
    auto* animator = art.node().getComponent<engine::StateAnimator>();
    // Without an animator or a current clip the screen stays clear.
    if (!animator || animator->currentClip().empty()) return;
    float t = animator->normalizedTime();
    // "fadingIn" brings the dark cover in as time passes; another clip takes it away again.
    float alpha = animator->currentClip() == "fadingIn" ? t : 1 - t;
    if (alpha <= 0) return;
    Pen screen{pen.list, Affine2{}, pen.layer};
    // Drawn in world space round the camera's position, so the cover follows the camera wherever
    // the overlay node stands.
    screen.rect(art.world().camera().position(), {40, 40}, Color::hex(0x141852, alpha));
}

// Common path of the Add functions below. Motion is recorded just for the saucer, which leans with
// its speed, and the fireball, which draws its trail; others leave it off and would read zero
// velocity and an empty trail.
void Add(engine::Node& node, Painter painter, int layer, int variant = 0, bool tracksMotion = false) {
    node.addComponent<ActorArt>(painter, layer, variant, tracksMotion);
}

}  // namespace

void AddSky(engine::Node& node) { Add(node, PaintSky, Layout::kLayerSky); }
void AddUfo(engine::Node& ufo, int design) { Add(ufo, PaintUfo, Layout::kLayerUfo, design, true); }
void AddWonder(engine::Node& wonder, int index) { Add(wonder, PaintWonder, Layout::kLayerWonder, index); }
void AddAlien(engine::Node& alien) { Add(alien, PaintAlien, Layout::kLayerAlien); }
void AddRocket(engine::Node& rocket) { Add(rocket, PaintRocket, Layout::kLayerRocket); }
void AddFireball(engine::Node& fireball) { Add(fireball, PaintFireball, Layout::kLayerFireball, 0, true); }
void AddExplosion(engine::Node& effect) { Add(effect, PaintExplosion, Layout::kLayerEffect); }
void AddHitFlash(engine::Node& effect) { Add(effect, PaintHitFlash, Layout::kLayerEffect); }
void AddBoss(engine::Node& boss, int bossIndex) { Add(boss, PaintBoss, Layout::kLayerBoss, bossIndex); }
// The bar sits in the in-game board's corner that the saucer counter leaves free in a boss fight.
void AddHealthBar(engine::Node& bar) { Add(bar, PaintHealthBar, Layout::kLayerHud + 5); }
void AddAnswerBoard(engine::Node& board) { Add(board, PaintAnswerBoard, Layout::kLayerBoard); }
void AddFade(engine::Node& overlay) { Add(overlay, PaintFade, Layout::kLayerFade); }

}  // namespace corvane::Sumvale::Scene::Art
