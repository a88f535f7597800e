#include "frontends/common/dirty_region.hpp"

#include <algorithm>
#include <cmath>

namespace corvane::Sumvale::Frontend {

namespace {

// Feathered rims and rounding reach a little past the shape.
constexpr float kMargin = 3;
constexpr int kJoin = 0;
// How far ahead the lists are searched for shapes that came or went.
constexpr size_t kLookAhead = 48;

void Grow(PixelRect& into, const PixelRect& r) {
    if (r.empty()) return;
    if (into.empty()) {
        into = r;
        return;
    }
    into = {std::min(into.x0, r.x0), std::min(into.y0, r.y0), std::max(into.x1, r.x1), std::max(into.y1, r.y1)};
}

// Keeps the listed rectangles from overlapping. r grows with each one it absorbs, so the scan
// starts over: with x spans 0-10 and 30-40 listed, adding 8-32 becomes 0-32, then 0-40.
void Add(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.empty()) return;
    // Touching rectangles become one, so a moving shape is one box and not a trail.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            // Near ones too: every rectangle costs a pass over what lies under it.
            PixelRect reach{r.x0 - kJoin, r.y0 - kJoin, r.x1 + kJoin, r.y1 + kJoin};
            if (!rects[i].overlaps(reach)) continue;
            Grow(r, rects[i]);
            rects.erase(rects.begin() + static_cast<long>(i));
            merged = true;
            break;
        }
    }
    rects.push_back(r);
}

}  // namespace

bool DirtyRegion::Same(const engine::Primitive& a, const engine::Primitive& b) {
    return a.kind == b.kind && a.layer == b.layer && a.color == b.color && a.center == b.center && a.axisX == b.axisX &&
           a.axisY == b.axisY && a.cornerRadius == b.cornerRadius && a.width == b.width && a.size == b.size &&
           a.bold == b.bold && a.rightToLeft == b.rightToLeft && a.points == b.points && a.text == b.text;
}

PixelRect DirtyRegion::Bounds(const engine::Primitive& p, const engine::Affine2& m) {
    using Kind = engine::Primitive::Kind;
    std::vector<engine::Vec2> pts;
    float pad = kMargin;
    switch (p.kind) {
        case Kind::Rect:
        case Kind::Ellipse: pts = p.corners(); break;
        case Kind::Polygon: pts = p.points; break;
        case Kind::Line:
            pts = p.points;
            // Thin lines count as at least one pixel: width 0.02 at scale 20 is 0.4, raised to 1,
            // for a pad of 4.
            pad += std::max(p.width * m.scaleX(), 1.0f);
            break;
        case Kind::Text: {
            // Wider than any glyph run of this many bytes, turned any way.
            float half = p.size * (0.5f + 0.45f * static_cast<float>(p.text.size()));
            pts = {p.center + engine::Vec2{-half, -half}, p.center + engine::Vec2{half, half}};
            break;
        }
    }
    if (pts.empty()) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (engine::Vec2 q : pts) {
        engine::Vec2 s = m.apply(q);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // Converting a float outside int's range is undefined behaviour, so far-off shapes are clamped
    // first.
    auto clampInt = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // Rounds outward so partly covered pixels are included: x from 10.4 to 20.2 with pad 3 gives 7
    // to 24.
    return {clampInt(std::floor(x0 - pad)), clampInt(std::floor(y0 - pad)), clampInt(std::ceil(x1 + pad)),
            clampInt(std::ceil(y1 + pad))};
}

std::vector<PixelRect> DirtyRegion::Between(const std::vector<engine::Primitive>& before,
                                            const std::vector<const engine::Primitive*>& after,
                                            const engine::Affine2& m, int width, int height) {
    const PixelRect whole{0, 0, width, height};
    auto clip = [&](PixelRect r) {
        return PixelRect{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width), std::min(r.y1, height)};
    };
    std::vector<PixelRect> rects;
    auto mark = [&](const engine::Primitive& p) { Add(rects, clip(Bounds(p, m))); };
    // The lists are matched in order, so that a shape that comes or goes marks only itself and
    // not every shape after it: a pixel outside the marked boxes is covered by the same shapes
    // in the same order as before, so it is unchanged.
    size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (Same(before[i], *after[j])) {
            ++i;
            ++j;
            continue;
        }
        // The nearest place where the lists meet again: shapes added before after[j + k], or
        // shapes gone before before[i + k]; else this one shape changed.
        size_t added = 0, gone = 0;
        for (size_t k = 1; k <= kLookAhead && !added && !gone; ++k) {
            if (j + k < after.size() && Same(before[i], *after[j + k])) added = k;
            else if (i + k < before.size() && Same(before[i + k], *after[j])) gone = k;
        }
        if (added) {
            for (size_t k = 0; k < added; ++k) mark(*after[j + k]);
            j += added;
        } else if (gone) {
            for (size_t k = 0; k < gone; ++k) mark(before[i + k]);
            i += gone;
        } else {
            mark(before[i++]);
            mark(*after[j++]);
        }
    }
    for (; i < before.size(); ++i) mark(before[i]);
    for (; j < after.size(); ++j) mark(*after[j]);
    if (rects.size() > kMaxRects) return {whole};
    long long total = 0;
    for (auto& r : rects) total += r.area();
    // Past half the picture, one full pass is cheaper than many clipped ones.
    if (total * 2 > whole.area()) return {whole};
    return rects;
}

}  // namespace corvane::Sumvale::Frontend
