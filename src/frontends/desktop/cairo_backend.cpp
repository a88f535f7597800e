#include "frontends/desktop/cairo_backend.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontends/common/tessellator.hpp"
#include "frontends/desktop/cairo_text.hpp"

namespace corvane::Sumvale::Desktop {

using Frontend::DirtyRegion;
using Frontend::PixelRect;

namespace {

// Exact comparison is intended: the smallest change of the matrix moves pixels, and a false match
// would leave old ones standing.
bool Same(const engine::Affine2& a, const engine::Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Moves cairo's user space onto a shape's own frame: origin at `centre`, unit steps along
// `x` and `y`, all in screen pixels. False for a frame squashed flat, which cairo refuses
// (and would then refuse every later call too).
bool EnterFrame(cairo_t* cr, engine::Vec2 centre, engine::Vec2 x, engine::Vec2 y) {
    // The determinant is the area spanned by the two axes, in square pixels; near zero the matrix
    // has no inverse.
    if (std::fabs(x.x * y.y - x.y * y.x) < 1e-6f) return false;
    cairo_matrix_t frame;
    cairo_matrix_init(&frame, x.x, x.y, y.x, y.y, centre.x, centre.y);
    cairo_transform(cr, &frame);
    return true;
}

// Adds a closed path but does not fill it. Fewer than three points enclose no area and leave the
// path empty, so the caller's fill then paints nothing.
void Outline(cairo_t* cr, const std::vector<engine::Vec2>& points) {
    if (points.size() < 3) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

// Rows of a painted rectangle compared together: each band's changed pixels are one box.
constexpr int kBandRows = 16;

// The box around both, when it holds little more than the two do: one push instead of two.
bool JoinCheaply(PixelRect& into, const PixelRect& next) {
    const PixelRect both{std::min(into.x0, next.x0), std::min(into.y0, next.y0), std::max(into.x1, next.x1),
                         std::max(into.y1, next.y1)};
    if (both.area() * 4 > (into.area() + next.area()) * 5) return false;
    into = both;
    return true;
}

}  // namespace

CairoBackend::CairoBackend(CairoText* text) : text_(text) {}

CairoBackend::~CairoBackend() {
    setTarget(nullptr, 0, 0, 0);
    if (mask_) pixman_image_unref(mask_);
}

void CairoBackend::setTarget(void* pixels, int width, int height, int pitch) {
    auto* bytes = static_cast<uint8_t*>(pixels);
    if (bytes == pixels_ && width == width_ && height == height_ && pitch == pitch_ && cr_) return;
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    if (target_) pixman_image_unref(target_);
    cr_ = nullptr;
    surface_ = nullptr;
    target_ = nullptr;
    pixels_ = bytes;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    forget();
    if (!bytes || width <= 0 || height <= 0) return;
    surface_ = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_RGB24, width, height, pitch);
    cr_ = cairo_create(surface_);
    target_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, reinterpret_cast<uint32_t*>(bytes), pitch);
}

void CairoBackend::forget() {
    whole_ = true;
    previous_.clear();
}

void CairoBackend::shape(const engine::Primitive& p, const engine::Affine2& m) {
    using Kind = engine::Primitive::Kind;
    if (p.color.a <= 0) return;
    if (const CairoShapeCache::Stamp stamp = shapes_.stamp(p, m); stamp.surface) {
        blit(stamp);
        return;
    }
    cairo_new_path(cr_);
    switch (p.kind) {
        case Kind::Rect: {
            // Corners are rounded in the rect's own frame, so a turned or scaled rect keeps them.
            const float hx = p.axisX.length(), hy = p.axisY.length();
            if (hx <= 0 || hy <= 0) return;
            cairo_save(cr_);
            if (!EnterFrame(cr_, m.apply(p.center), m.applyVector(p.axisX * (1 / hx)),
                            m.applyVector(p.axisY * (1 / hy)))) {
                cairo_restore(cr_);
                return;
            }
            const double r = std::clamp(p.cornerRadius, 0.0f, std::min(hx, hy));
            if (r <= 0) {
                cairo_rectangle(cr_, -hx, -hy, 2 * hx, 2 * hy);
            } else {
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, hx - r, -hy + r, r, -M_PI / 2, 0);
                cairo_arc(cr_, hx - r, hy - r, r, 0, M_PI / 2);
                cairo_arc(cr_, -hx + r, hy - r, r, M_PI / 2, M_PI);
                cairo_arc(cr_, -hx + r, -hy + r, r, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr_);
            }
            cairo_restore(cr_);
            break;
        }
        case Kind::Ellipse:
            cairo_save(cr_);
            if (EnterFrame(cr_, m.apply(p.center), m.applyVector(p.axisX), m.applyVector(p.axisY))) {
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
                cairo_close_path(cr_);
            }
            cairo_restore(cr_);
            break;
        case Kind::Polygon: {
            std::vector<engine::Vec2> points;
            points.reserve(p.points.size());
            for (engine::Vec2 q : p.points) points.push_back(m.apply(q));
            Outline(cr_, points);
            break;
        }
        case Kind::Line: Outline(cr_, Frontend::Tessellator::LineOutline(p, m)); break;
        case Kind::Text: return;
    }
    cairo_set_source_rgba(cr_, p.color.r, p.color.g, p.color.b, p.color.a);
    cairo_fill(cr_);
}

// A kept shape goes straight to the pixels with pixman, clipped to the rectangles being
// painted: through cairo each such copy costs several times more than the copy itself,
// and a level copies a hundred of them a frame.
void CairoBackend::blit(const CairoShapeCache::Stamp& stamp) {
    pixman_image_t* source = stamp.image;
    const int w = pixman_image_get_width(source), h = pixman_image_get_height(source);
    pixman_image_t* mask = nullptr;
    if (stamp.alpha < 1) {
        // Shapes drawn one after another often share their alpha (a saucer's lights, a faded menu).
        const auto alpha = static_cast<uint16_t>(std::lround(stamp.alpha * 0xffff));
        if (!mask_ || alpha != maskAlpha_) {
            if (mask_) pixman_image_unref(mask_);
            const pixman_color_t colour{0, 0, 0, alpha};
            mask_ = pixman_image_create_solid_fill(&colour);
            maskAlpha_ = alpha;
        }
        mask = mask_;
    }
    const PixelRect box{stamp.x, stamp.y, stamp.x + w, stamp.y + h};
    // The painted rectangles never overlap, so no pixel is blended twice.
    for (const PixelRect& r : *clip_) {
        const PixelRect part{std::max({box.x0, r.x0, 0}), std::max({box.y0, r.y0, 0}), std::min({box.x1, r.x1, width_}),
                             std::min({box.y1, r.y1, height_})};
        if (part.empty()) continue;
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target_, part.x0 - box.x0, part.y0 - box.y0, 0, 0,
                                 part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
    }
}

void CairoBackend::paint(const std::vector<const engine::Primitive*>& list, const std::vector<PixelRect>& bounds,
                         const engine::Affine2& m, const std::vector<PixelRect>& rects, engine::Color backdrop) {
    // One clip of all the rectangles, so a shape that reaches into several is drawn once.
    cairo_save(cr_);
    cairo_new_path(cr_);
    for (const PixelRect& r : rects) cairo_rectangle(cr_, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    cairo_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, backdrop.r, backdrop.g, backdrop.b);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    clip_ = &rects;
    for (size_t i = 0; i < list.size(); ++i) {
        if (std::none_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return bounds[i].overlaps(r); }))
            continue;
        const engine::Primitive& p = *list[i];
        if (p.kind != engine::Primitive::Kind::Text) shape(p, m);
        else if (text_) text_->draw(cr_, p, m);
    }
    clip_ = nullptr;
    cairo_restore(cr_);
}

const std::vector<PixelRect>& CairoBackend::draw(const engine::DrawList& list, const engine::Affine2& m,
                                                 const SDL_Rect& area, engine::Color backdrop) {
    painted_.clear();
    redrawn_ = 0;
    if (!cr_) return painted_;
    const std::vector<const engine::Primitive*> sorted = list.sorted();
    if (!SameRect(area, area_) || !Same(m, matrix_) || !(backdrop == backdrop_)) forget();
    const PixelRect whole{std::max(area.x, 0), std::max(area.y, 0), std::min(area.x + area.w, width_),
                          std::min(area.y + area.h, height_)};
    // Each primitive's box is needed only when something is painted, which most frames of
    // an idle screen never are.
    auto boundsOf = [&] {
        std::vector<PixelRect> bounds;
        bounds.reserve(sorted.size());
        for (const engine::Primitive* p : sorted) bounds.push_back(DirtyRegion::Bounds(*p, m));
        return bounds;
    };
    bool compared = false;  // only what came out different is shown
    if (whole_) {
        // Everything, the backdrop around the play area included.
        PixelRect target{0, 0, width_, height_};
        painted_.push_back(target);
        cairo_save(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr_, backdrop.r, backdrop.g, backdrop.b);
        cairo_paint(cr_);
        cairo_restore(cr_);
        if (!whole.empty()) paint(sorted, boundsOf(), m, {whole}, backdrop);
        redrawn_ = 1;
    } else {
        // Compared in the area's own pixels, then moved back to the target's.
        const engine::Affine2 local =
            engine::Affine2::translation({static_cast<float>(-area.x), static_cast<float>(-area.y)}) * m;
        long long redrawn = 0;
        for (PixelRect r : DirtyRegion::Between(previous_, sorted, local, area.w, area.h)) {
            r = {std::max(r.x0 + area.x, whole.x0), std::max(r.y0 + area.y, whole.y0),
                 std::min(r.x1 + area.x, whole.x1), std::min(r.y1 + area.y, whole.y1)};
            if (r.empty()) continue;
            painted_.push_back(r);
            redrawn += r.area();
        }
        if (!painted_.empty()) {
            // Most of the picture painted again is all shown, without keeping a copy of it.
            compared = redrawn < whole.area();
            if (compared) keepBefore();
            paint(sorted, boundsOf(), m, painted_, backdrop);
        }
        redrawn_ = whole.empty() ? 0 : static_cast<double>(redrawn) / static_cast<double>(whole.area());
    }
    cairo_surface_flush(surface_);
    whole_ = false;
    area_ = area;
    matrix_ = m;
    backdrop_ = backdrop;
    // Assigned in place, so the primitives' points and texts reuse last frame's storage.
    previous_.resize(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) previous_[i] = *sorted[i];
    if (!compared) return painted_;
    findChanged();
    return changed_;
}

void CairoBackend::keepBefore() {
    size_t total = 0;
    for (const PixelRect& r : painted_) total += static_cast<size_t>(r.area());
    before_.resize(total);
    uint32_t* to = before_.data();
    for (const PixelRect& r : painted_) {
        const size_t w = static_cast<size_t>(r.x1 - r.x0);
        for (int y = r.y0; y < r.y1; ++y, to += w)
            std::memcpy(to, pixels_ + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(r.x0) * 4, w * 4);
    }
}

// A shape that moved a fraction of a pixel changes only its rim, and a repainted box often
// holds pixels that come out as they were: only the bands that really changed are shown,
// joined where that costs few extra pixels, so a frame stays a handful of pushes.
void CairoBackend::findChanged() {
    changed_.clear();
    const uint32_t* was = before_.data();
    for (const PixelRect& r : painted_) {
        const int w = r.x1 - r.x0;
        PixelRect open{};
        for (int top = r.y0; top < r.y1; top += kBandRows) {
            PixelRect band{};
            for (int y = top; y < std::min(top + kBandRows, r.y1); ++y, was += w) {
                const auto* now = reinterpret_cast<const uint32_t*>(pixels_ + static_cast<size_t>(y) * pitch_) + r.x0;
                if (std::memcmp(now, was, static_cast<size_t>(w) * 4) == 0) continue;
                int first = 0, last = w - 1;
                while (now[first] == was[first]) ++first;
                while (now[last] == was[last]) --last;
                const PixelRect row{r.x0 + first, y, r.x0 + last + 1, y + 1};
                band = band.empty() ? row
                                    : PixelRect{std::min(band.x0, row.x0), band.y0, std::max(band.x1, row.x1), y + 1};
            }
            if (band.empty()) continue;
            if (open.empty()) open = band;
            else if (!JoinCheaply(open, band)) {
                changed_.push_back(open);
                open = band;
            }
        }
        if (!open.empty()) changed_.push_back(open);
    }
}

bool CairoBackend::readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) const {
    if (!pixels_ || area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > width_ ||
        area.y + area.h > height_)
        return false;
    rgba.resize(static_cast<size_t>(area.w) * area.h * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < area.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(pixels_ + static_cast<size_t>(area.y + y) * pitch_) + area.x;
        for (int x = 0; x < area.w; ++x, out += 4) {
            const uint32_t p = row[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = 255;
        }
    }
    return true;
}

}  // namespace corvane::Sumvale::Desktop
