/*
 * Collects drawing primitives in call order and hands them out sorted by layer. Each shape method
 * goes through add(), which fixes the colour's opacity at that moment, and then stores its
 * geometry already transformed by the given matrix. Opacity pushes, the cover layer and the
 * primitives last until clear().
 */
#include "engine/draw_list.hpp"

#include <algorithm>

namespace engine {

// The axes are half extents, so centre plus or minus both gives the corners. They run around the
// outline, each sharing an edge with the next.
std::vector<Vec2> Primitive::corners() const {
    return {center - axisX - axisY, center + axisX - axisY, center + axisX + axisY, center - axisX + axisY};
}

// The index is the primitive's place in the list. The caller fills in the geometry through the
// returned reference.
Primitive& DrawList::add(Primitive::Kind kind, Color color, int layer) {
    Primitive& p = primitives_.emplace_back();
    p.kind = kind;
    p.layer = layer;
    p.index = static_cast<uint32_t>(primitives_.size() - 1);
    color.a *= alpha();
    p.color = color;
    return p;
}

// The copied colour already carries the opacity of its first drawing, so the current one is not
// applied again.
void DrawList::again(const Primitive& p) {
    Primitive& copy = primitives_.emplace_back(p);
    copy.index = static_cast<uint32_t>(primitives_.size() - 1);
}

void DrawList::rect(const Affine2& m, Vec2 center, Vec2 size, Color color, int layer, float cornerRadius) {
    Primitive& p = add(Primitive::Kind::Rect, color, layer);
    p.center = m.apply(center);
    p.axisX = m.applyVector({size.x * 0.5f, 0});
    p.axisY = m.applyVector({0, size.y * 0.5f});
    // A radius larger than half the short side would turn the shape inside out.
    float radius = cornerRadius * std::min(m.scaleX(), m.scaleY());
    // A 4 by 2 rect scaled by 3 has half sides 6 and 3, so a radius of 5, scaled to 15, is cut to
    // 3.
    float limit = std::min(p.axisX.length(), p.axisY.length());
    p.cornerRadius = std::clamp(radius, 0.0f, limit);
}

void DrawList::ellipse(const Affine2& m, Vec2 center, Vec2 size, Color color, int layer) {
    Primitive& p = add(Primitive::Kind::Ellipse, color, layer);
    p.center = m.apply(center);
    p.axisX = m.applyVector({size.x * 0.5f, 0});
    p.axisY = m.applyVector({0, size.y * 0.5f});
}

void DrawList::polygon(const Affine2& m, std::vector<Vec2> points, Color color, int layer) {
    Primitive& p = add(Primitive::Kind::Polygon, color, layer);
    for (Vec2& point : points) point = m.apply(point);
    p.points = std::move(points);
}

void DrawList::line(const Affine2& m, Vec2 a, Vec2 b, float width, Color color, int layer) {
    Primitive& p = add(Primitive::Kind::Line, color, layer);
    p.points = {m.apply(a), m.apply(b)};
    // A stroke has one width, so uneven scaling takes the larger factor: width 3 under scales 2
    // and 4 becomes 12.
    p.width = width * std::max(m.scaleX(), m.scaleY());
}

void DrawList::text(const Affine2& m, Vec2 at, std::string text, float size, bool bold, Color color, int layer,
                    TextDirection direction) {
    Primitive& p = add(Primitive::Kind::Text, color, layer);
    p.center = m.apply(at);
    p.axisX = m.applyVector({1, 0});
    p.axisY = m.applyVector({0, 1});
    p.size = size * m.scaleY();
    p.bold = bold;
    // Reading direction is settled now from the list's setting; a later change leaves this text as
    // it is.
    p.rightToLeft = direction == TextDirection::Reading ? readingRightToLeft_ : direction == TextDirection::RightToLeft;
    p.text = std::move(text);
}

// Stores the product, not the factor: pushing 0.4 at opacity 0.5 stores 0.2, and a pop brings back
// 0.5.
void DrawList::pushAlpha(float value) { alphaStack_.push_back(alpha() * std::clamp(value, 0.0f, 1.0f)); }

void DrawList::popAlpha() {
    if (!alphaStack_.empty()) alphaStack_.pop_back();
}

// The highest layer wins, so a later call with a lower one uncovers nothing.
void DrawList::coverBelow(int layer) { coveredBelow_ = std::max(coveredBelow_, layer); }

void DrawList::clear() {
    primitives_.clear();
    alphaStack_.clear();
    // The lowest int, so no layer counts as covered.
    coveredBelow_ = INT_MIN;
}

// The pointers lead into the list's own storage, so they must not be used after clear(). The
// covering layer itself is kept.
std::vector<const Primitive*> DrawList::sorted() const {
    std::vector<const Primitive*> out;
    out.reserve(primitives_.size());
    for (const Primitive& p : primitives_)
        if (p.layer >= coveredBelow_) out.push_back(&p);
    // Stable, so within a layer what was added later is drawn later.
    std::stable_sort(out.begin(), out.end(),
                     [](const Primitive* a, const Primitive* b) { return a->layer < b->layer; });
    return out;
}

}  // namespace engine
