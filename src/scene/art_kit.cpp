/*
 * Runs the painters: each visual notes its birth time and jitter when created, finds its animator
 * before the first draw, and then calls its painter with a pen in the node's space. Painters read
 * the clip, age and motion back from the visual. With a step interval set, a finished picture is
 * kept and replayed until its step or view changes.
 */
#include "scene/art_kit.hpp"

#include "engine/random.hpp"
#include "engine/world.hpp"

namespace corvane::Sumvale::Scene::Art {

// Corners alternate between the two radii, half a point apart: five points give ten corners 36
// degrees apart. Sine on x and cosine on y put the first tip straight up at 0 degrees.
void Pen::star(Vec2 c, int points, float outer, float inner, float degrees, Color color) const {
    std::vector<Vec2> shape;
    shape.reserve(static_cast<size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = degrees * engine::kDegToRad + kPi * static_cast<float>(i) / static_cast<float>(points);
        shape.emplace_back(c.x + r * std::sin(a), c.y + r * std::cos(a));
    }
    poly(std::move(shape), color);
}

ActorArt::ActorArt(Painter painter, int layerValue, int variant, Motion motion)
    : variant(variant), painter_(painter), tracksMotion_(motion == Motion::Tracked) {
    layer = layerValue;
}

void ActorArt::onCreated() {
    born_ = world().clock().time();
    // Effects differ a little from one to the next, the same way on every run.
    engine::Random random(node().id() * 7919u + 17u);
    for (float& value : jitter_) value = random.value01();
}

void ActorArt::beforeDraw() {
    // The animator is looked for once, when the actor is first drawn.
    if (!animatorLooked_) {
        animator_ = node().getComponent<engine::SkeletonAnimator>();
        animatorLooked_ = true;
    }
    if (tracksMotion_) remember();
}

void ActorArt::draw(DrawList& list) const {
    const engine::Affine2 m = node().worldMatrix();
    if (stepInterval <= 0) {
        painter_(*this, Pen{list, m, layer});
        return;
    }
    const auto step = static_cast<long long>(std::floor(world().clock().unscaledTime() / stepInterval));
    const engine::Camera& camera = world().camera();
    const Vec2 viewMin = camera.viewMin(), viewMax = camera.viewMax();
    // The kept picture holds only while all of these match. Any other change a painter reads shows
    // at the next step.
    if (step == kept_.step && m == kept_.matrix && list.alpha() == kept_.alpha && viewMin == kept_.viewMin &&
        viewMax == kept_.viewMax) {
        for (const engine::Primitive& p : kept_.primitives) list.again(p);
        return;
    }
    // Marks where this painter's shapes begin, so that other visuals' shapes already in the list
    // are not kept.
    const size_t from = list.size();
    painter_(*this, Pen{list, m, layer});
    kept_.step = step;
    kept_.matrix = m;
    kept_.alpha = list.alpha();
    kept_.viewMin = viewMin;
    kept_.viewMax = viewMax;
    kept_.primitives.assign(list.primitives().begin() + static_cast<long>(from), list.primitives().end());
}

const engine::TrackEntry* ActorArt::track(int index) const { return animator_ ? animator_->current(index) : nullptr; }

namespace {

double Stepped(double seconds, float interval) {
    return interval > 0 ? std::floor(seconds / interval) * interval : seconds;
}

}  // namespace

// The subtraction is done in double before narrowing, so short ages stay exact late in a long run.
float ActorArt::age() const { return static_cast<float>(Stepped(world().clock().time() - born_, stepInterval)); }
float ActorArt::screenTime() const { return static_cast<float>(Stepped(world().clock().unscaledTime(), stepInterval)); }

void ActorArt::remember() {
    Vec2 position = node().position().xy();
    double now = world().clock().time();
    // Skips a repeated draw at the same clock time, which would otherwise divide by a zero dt.
    if (trailSize_ > 0 && now <= lastTime_) return;
    if (trailSize_ > 0) {
        float dt = static_cast<float>(now - lastTime_);
        Vec2 v = (position - trail_[0]) * (1.0f / dt);
        // Blends in 30 percent of each new speed to soften jerks: from rest, a steady 10 reads 3
        // and then 5.1. This must come before the shift, while trail_[0] is still the previous
        // position.
        velocity_ = velocity_ * 0.7f + v * 0.3f;
    }
    for (size_t i = kTrail - 1; i > 0; --i) trail_[i] = trail_[i - 1];
    trail_[0] = position;
    trailSize_ = std::min(trailSize_ + 1, kTrail);
    lastTime_ = now;
}

}  // namespace corvane::Sumvale::Scene::Art
