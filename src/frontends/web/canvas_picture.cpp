/*
 * Turns a draw list into numbers and texts for the page. update() first finds the rectangles that
 * differ from the last frame, then add() writes a record for each primitive whose bounds overlap
 * one of them. The records keep the list's sorted order, so later ones paint over earlier ones.
 */
#include "frontends/web/canvas_picture.hpp"

#include <algorithm>
#include <cmath>

#include "frontends/common/tessellator.hpp"

namespace corvane::Sumvale::Web {

namespace {

void Push(std::vector<float>& out, std::initializer_list<float> values) { out.insert(out.end(), values); }

void PushFrame(std::vector<float>& out, engine::Vec2 centre, engine::Vec2 x, engine::Vec2 y) {
    Push(out, {x.x, x.y, y.x, y.y, centre.x, centre.y});
}

}  // namespace

bool CanvasPicture::update(const engine::DrawList& list, const engine::Affine2& m, int width, int height) {
    const std::vector<const engine::Primitive*> sorted = list.sorted();
    if (whole_) {
        rects_ = {Frontend::PixelRect{0, 0, width, height}};
        whole_ = false;
    } else {
        rects_ = Frontend::DirtyRegion::Between(previous_, sorted, m, width, height);
    }
    // Must come after the comparison above, which needs the last frame. Whole primitives are
    // copied because the pointers lead into a list that may have changed by the next frame.
    previous_.resize(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) previous_[i] = *sorted[i];
    numbers_.clear();
    texts_.clear();
    textCount_ = 0;
    if (rects_.empty()) return false;
    for (const engine::Primitive* p : sorted) {
        const Frontend::PixelRect bounds = Frontend::DirtyRegion::Bounds(*p, m);
        if (std::any_of(rects_.begin(), rects_.end(), [&](const Frontend::PixelRect& r) { return bounds.overlaps(r); }))
            add(*p, m);
    }
    return true;
}

void CanvasPicture::add(const engine::Primitive& p, const engine::Affine2& m) {
    using Kind = engine::Primitive::Kind;
    if (p.color.a <= 0) return;
    // Opens a record with its kind and colour. It is called only after a shape has passed its
    // checks, because a record begun and then dropped would shift every number read after it.
    auto colour = [&](float kind) { Push(numbers_, {kind, p.color.r, p.color.g, p.color.b, p.color.a}); };
    switch (p.kind) {
        case Kind::Rect: {
            // Corners are rounded in the rect's own frame, so a turned or scaled rect keeps them.
            const float hx = p.axisX.length(), hy = p.axisY.length();
            // Also guards the divisions by hx and hy below.
            if (hx <= 0 || hy <= 0) return;
            colour(0);
            // The frame carries unit axes and the size goes apart. Half axes of 30 and 10 give
            // unit directions with hx 30 and hy 10, and a corner radius of 15 is cut to 10, the
            // shorter half side.
            PushFrame(numbers_, m.apply(p.center), m.applyVector(p.axisX * (1 / hx)),
                      m.applyVector(p.axisY * (1 / hy)));
            Push(numbers_, {hx, hy, std::clamp(p.cornerRadius, 0.0f, std::min(hx, hy))});
            break;
        }
        case Kind::Ellipse:
            colour(1);
            PushFrame(numbers_, m.apply(p.center), m.applyVector(p.axisX), m.applyVector(p.axisY));
            break;
        case Kind::Polygon:
        case Kind::Line: {
            std::vector<engine::Vec2> points;
            if (p.kind == Kind::Line) {
                points = Frontend::Tessellator::LineOutline(p, m);
            } else {
                for (engine::Vec2 q : p.points) points.push_back(m.apply(q));
            }
            if (points.size() < 3) return;
            colour(2);
            numbers_.push_back(static_cast<float>(points.size()));
            for (engine::Vec2 q : points) Push(numbers_, {q.x, q.y});
            break;
        }
        case Kind::Text: {
            // The primitive's size is the world height of a line; its axes give the direction.
            const float pixels = p.size * m.scaleY();
            if (p.text.empty() || pixels < 1 || pixels > 1024) return;
            const engine::Vec2 centre = m.apply(p.center), right = m.applyVector(p.axisX);
            const float degrees = right.length() > 0 ? std::atan2(right.y, right.x) * 57.29578f : 0;
            colour(3);
            // The index counts the texts written this frame from 0 and must match the text's place
            // in texts_. A bold right-to-left line has flags 3.
            Push(numbers_, {centre.x, centre.y, pixels, degrees, (p.bold ? 1.0f : 0.0f) + (p.rightToLeft ? 2.0f : 0.0f),
                            static_cast<float>(textCount_++)});
            // The count was raised just above, so the first text gets no separator before it.
            if (textCount_ > 1) texts_ += kTextSeparator;
            texts_ += p.text;
            break;
        }
    }
}

}  // namespace corvane::Sumvale::Web
