#include "engine/physics2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

namespace {

bool Live(const Collider2D* c) { return c && c->isActiveAndEnabled() && c->created(); }

// Segment p0-p1 against the axis-aligned box |x| <= hx, |y| <= hy (slab test).
bool SegmentHitsBox(Vec2 p0, Vec2 p1, float hx, float hy) {
    float t0 = 0, t1 = 1;
    const float start[2] = {p0.x, p0.y};
    const float delta[2] = {p1.x - p0.x, p1.y - p0.y};
    const float half[2] = {hx, hy};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(delta[axis]) < 1e-12f) {
            if (std::fabs(start[axis]) > half[axis]) return false;
            continue;
        }
        float a = (-half[axis] - start[axis]) / delta[axis];
        float b = (half[axis] - start[axis]) / delta[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

float SegmentPointDistance(Vec2 p0, Vec2 p1, Vec2 q) {
    Vec2 d = p1 - p0;
    float len2 = d.dot(d);
    float t = len2 > 1e-12f ? std::clamp((q - p0).dot(d) / len2, 0.0f, 1.0f) : 0.0f;
    return (q - (p0 + d * t)).length();
}

// Segment p0-p1 (relative to the centre) against a box of half extents h with corners
// rounded by r: the Minkowski sum of a box and a disc.
bool SegmentHitsRoundedBox(Vec2 p0, Vec2 p1, Vec2 h, float r) {
    // Most pairs are far apart: reject on the bounds of the segment first.
    if (std::min(p0.x, p1.x) > h.x + r || std::max(p0.x, p1.x) < -h.x - r || std::min(p0.y, p1.y) > h.y + r ||
        std::max(p0.y, p1.y) < -h.y - r)
        return false;
    if (SegmentHitsBox(p0, p1, h.x + r, h.y) || SegmentHitsBox(p0, p1, h.x, h.y + r)) return true;
    if (r <= 0) return false;
    const Vec2 corners[4] = {{h.x, h.y}, {-h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
    for (Vec2 c : corners)
        if (SegmentPointDistance(p0, p1, c) <= r) return true;
    return false;
}

// Whether `moving`, swept from `from` to its present centre, touches `still`.
bool SweptOverlap(const Collider2D::Shape& moving, Vec2 from, const Collider2D::Shape& still) {
    Vec2 half{}, radius{};
    // Fold the moving shape into the still one so the moving one shrinks to a point.
    if (moving.circle) radius.x += moving.half.x;
    else half = half + moving.half;
    if (still.circle) radius.x += still.half.x;
    else half = half + still.half;
    return SegmentHitsRoundedBox(from - still.center, moving.center - still.center, half, radius.x);
}

}  // namespace

void Collider2D::onCreated() { world().physics().add(*this); }

void Collider2D::onDestroyed() { world().physics().remove(*this); }

bool Collider2D::overlapPoint(Vec2 world) const {
    Shape s = worldShape();
    Vec2 d = world - s.center;
    if (s.circle) return d.dot(d) <= s.half.x * s.half.x;
    return std::fabs(d.x) <= s.half.x && std::fabs(d.y) <= s.half.y;
}

namespace {

Vec2 WorldCenter(const Node& node, Vec2 offset) {
    return offset == Vec2{} ? node.position().xy() : node.transformPoint(offset);
}

}  // namespace

Collider2D::Shape BoxCollider2D::worldShape() const {
    Vec3 s = node().lossyScale();
    return {WorldCenter(node(), offset), {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f}, false};
}

Collider2D::Shape CircleCollider2D::worldShape() const {
    Vec3 s = node().lossyScale();
    float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return {WorldCenter(node(), offset), {r, r}, true};
}

Physics2D::Physics2D(World& world) : world_(&world) {}

void Physics2D::add(Collider2D& collider) {
    auto at =
        std::upper_bound(colliders_.begin(), colliders_.end(), collider.creationOrder(),
                         [](uint64_t order, const Handle<Collider2D>& h) { return h && order < h->creationOrder(); });
    colliders_.insert(at, collider.handle<Collider2D>());
}

void Physics2D::remove(Collider2D& collider) {
    std::erase_if(colliders_, [&collider](const Handle<Collider2D>& h) { return !h || h.get() == &collider; });
}

Collider2D* Physics2D::overlapPoint(Vec2 world) const {
    Collider2D* best = nullptr;
    for (auto& h : colliders_) {
        Collider2D* c = h.get();
        if (!Live(c) || !c->overlapPoint(world)) continue;
        // Later in the list is more recent, so ties go to it.
        if (!best || c->queryPriority >= best->queryPriority) best = c;
    }
    return best;
}

void Physics2D::step() {
    std::erase_if(colliders_, [](const Handle<Collider2D>& h) { return !h; });
    // Who takes part is settled before any listener runs.
    std::vector<Handle<Collider2D>> live;
    for (auto& h : colliders_) {
        Collider2D* c = h.get();
        if (Live(c)) {
            live.push_back(h);
        } else if (c) {
            // Switched off: it forgets what it touched and where it was.
            c->contacts_.clear();
            c->hasLastCenter_ = false;
        }
    }
    std::vector<uint64_t> touching;
    for (auto& th : live) {
        Collider2D* trigger = th.get();
        if (!trigger || !trigger->isTrigger) {
            if (trigger) trigger->contacts_.clear();
            continue;
        }
        if (!Live(trigger)) continue;
        Collider2D::Shape shape = trigger->worldShape();
        Vec2 from = trigger->hasLastCenter_ ? trigger->lastCenter_ : shape.center;
        touching.clear();
        for (auto& oh : live) {
            Collider2D* other = oh.get();
            if (!Live(trigger)) break;
            if (!Live(other) || other == trigger || &other->node() == &trigger->node()) continue;
            Collider2D::Shape otherShape = other->worldShape();
            if (!SweptOverlap(shape, from, otherShape)) continue;
            // The path finds what was met on the way; only what it still overlaps stays a contact.
            if (SweptOverlap(shape, shape.center, otherShape)) touching.push_back(other->creationOrder());
            if (std::find(trigger->contacts_.begin(), trigger->contacts_.end(), other->creationOrder()) !=
                trigger->contacts_.end())
                continue;
            // A listener may destroy or switch off either side; handles tell us afterwards.
            Node& node = trigger->node();
            const size_t count = node.components().size();
            for (size_t i = 0; i < count && i < node.components().size() && th && oh; ++i)
                if (auto* listener = Component::As<TriggerListener>(node.components()[i].get()))
                    listener->onTriggerEnter2D(*other);
        }
        if (!th) continue;
        trigger->contacts_ = touching;
        trigger->lastCenter_ = trigger->worldShape().center;
        trigger->hasLastCenter_ = true;
    }
}

}  // namespace engine
