#pragma once
// What every painter draws with: a pen for one local space and layer, the Visual that
// hands a painter its actor's animation, age and motion, and a few small curves.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/math.hpp"
#include "engine/skeleton.hpp"
#include "engine/tween.hpp"

namespace corvane::Sumvale::Scene::Art {

using engine::Affine2;
using engine::Color;
using engine::DrawList;
using engine::Ease;
using engine::EvaluateEase;
using engine::kPi;
using engine::kTau;
using engine::Vec2;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Frac(float v) { return v - std::floor(v); }
// 0 at the edges of [from, to], 1 in the middle: a soft rise and fall.
inline float Bump(float t, float from, float to) {
    if (t <= from || t >= to) return 0;
    return std::sin(kPi * (t - from) / (to - from));
}
inline Color Faded(Color c, float alpha) { return c.withAlpha(c.a * Clamp01(alpha)); }
inline Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Draws in one local space on one layer; `at` gives a pen for a space inside it.
struct Pen {
    DrawList& list;
    Affine2 m;
    int layer;

    Pen at(Vec2 offset, float degrees = 0, Vec2 scale = {1, 1}) const {
        return {list, m * Affine2::trs(offset, degrees, scale), layer};
    }
    void rect(Vec2 c, Vec2 size, Color color, float radius = 0) const { list.rect(m, c, size, color, layer, radius); }
    void ellipse(Vec2 c, Vec2 size, Color color) const { list.ellipse(m, c, size, color, layer); }
    void circle(Vec2 c, float radius, Color color) const { list.ellipse(m, c, {2 * radius, 2 * radius}, color, layer); }
    void poly(std::vector<Vec2> points, Color color) const { list.polygon(m, std::move(points), color, layer); }
    void line(Vec2 a, Vec2 b, float width, Color color) const { list.line(m, a, b, width, color, layer); }
    // A pointed star: `points` tips between the inner and outer radius.
    void star(Vec2 c, int points, float outer, float inner, float degrees, Color color) const;
};

class ActorArt;
using Painter = void (*)(const ActorArt&, const Pen&);

// Whether an actor keeps a trail of where it was drawn, for tilts and trails.
enum class Motion { Ignored, Tracked };

// Paints its actor with a painter. The trail and velocity move on in beforeDraw, once for
// each game-time instant the actor is drawn at, so a paused actor holds its lean and trail.
class ActorArt : public engine::Visual {
public:
    ENGINE_COMPONENT(ActorArt, engine::Visual)
    // How much of its past a moving actor remembers.
    static constexpr size_t kTrail = 6;

    ActorArt(Painter painter, int layerValue, int variant = 0, Motion motion = Motion::Ignored);

    void onCreated() override;
    void beforeDraw() override;
    void draw(DrawList& list) const override;

    // The animator's current entry on a track; null without an animator or entry.
    const engine::TrackEntry* track(int index) const;
    static bool Is(const engine::TrackEntry* entry, const char* name) {
        return entry && entry->animationName() == name;
    }
    // Seconds since the entry started, over every loop it played.
    static float TotalTime(const engine::TrackEntry* entry) {
        return static_cast<float>(entry->completionCount()) * entry->duration() + entry->animationTime();
    }

    // Above 0 the actor's clocks move on only in whole steps of this many seconds, and it is
    // painted only when a step of the screen's clock begins (or it moved or faded): a
    // background that need not change every frame lets most frames show nothing new, and
    // all such backgrounds change on the same frames.
    float stepInterval = 0;
    float age() const;
    float screenTime() const;
    float jitter(size_t i) const { return jitter_[i % jitter_.size()]; }
    Vec2 velocity() const { return velocity_; }
    // Newest first; fewer than kTrail while the actor is young.
    const std::array<Vec2, kTrail>& trail() const { return trail_; }
    size_t trailSize() const { return trailSize_; }

    int variant;

private:
    void remember();

    Painter painter_;
    bool tracksMotion_;
    // What a stepped actor painted at its last step, drawn again until the next.
    struct Kept {
        long long step = -1;
        engine::Affine2 matrix;
        float alpha = -1;
        Vec2 viewMin, viewMax;  // what the window showed
        std::vector<engine::Primitive> primitives;
    };
    mutable Kept kept_;
    double born_ = 0;
    std::array<float, 12> jitter_{};
    const engine::SkeletonAnimator* animator_ = nullptr;
    bool animatorLooked_ = false;
    std::array<Vec2, kTrail> trail_{};
    size_t trailSize_ = 0;
    double lastTime_ = 0;
    Vec2 velocity_{};
};

}  // namespace corvane::Sumvale::Scene::Art
