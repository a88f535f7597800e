/*
 * Turns a qualifying shape into a reusable picture. The lookup measures the shape on screen, snaps
 * its size, offset and corner radius to quarter pixels, and uses the raw bytes of the result as
 * the cache key. On a miss the picture is drawn from that key alone, then wrapped for pixman
 * without a copy. Whole-pixel position and alpha stay out of the key and travel in the returned
 * stamp.
 */
#include "frontends/desktop/cairo_shape_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace corvane::Sumvale::Desktop {

namespace {

// A shape on screen in quarter pixels: its box's corner within its pixel, its size, its
// corner radius (-1 for an ellipse) and its colour.
struct Key {
    uint8_t kind = 0;
    uint8_t fx = 0, fy = 0;  // quarter pixels 0..3
    uint8_t r = 0, g = 0, b = 0;
    int16_t w = 0, h = 0, radius = 0;  // at most four times the largest side
    // Short enough to stay inside the string itself: a lookup allocates nothing.
    std::string bytes() const { return std::string(reinterpret_cast<const char*>(this), sizeof *this); }
};
// Keys are compared as raw bytes, so padding with leftover values could make two equal shapes look
// different.
static_assert(sizeof(Key) == 12, "a key without padding");

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Cairo's own picture of the shape at one pixel's margin around it.
cairo_surface_t* Rasterize(const Key& key) {
    const double w = key.w / 4.0, h = key.h / 4.0, x = 1 + key.fx / 4.0, y = 1 + key.fy / 4.0;
    // A shape 10 wide at offset 0.25 spans 1.25 to 11.25, so its surface is 13 wide and the soft
    // edge is never cut.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(x + w)) + 1,
                                                          static_cast<int>(std::ceil(y + h)) + 1);
    cairo_t* cr = cairo_create(surface);
    if (key.radius < 0) {
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_identity_matrix(cr);
    } else {
        const double r = key.radius / 4.0;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    cairo_set_source_rgb(cr, key.r / 255.0, key.g / 255.0, key.b / 255.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace

// The pixman image only borrows the cairo surface's pixels, so it is released before the surface
// that owns them.
CairoShapeCache::CairoShapeCache()
    : cache_(kBudgetBytes, [](Kept& k) {
          pixman_image_unref(k.image);
          cairo_surface_destroy(k.surface);
      }) {}

CairoShapeCache::Stamp CairoShapeCache::stamp(const engine::Primitive& p, const engine::Affine2& m) {
    using Kind = engine::Primitive::Kind;
    if (p.kind != Kind::Ellipse && (p.kind != Kind::Rect || p.cornerRadius <= 0)) return {};
    const engine::Vec2 ax = m.applyVector(p.axisX), ay = m.applyVector(p.axisY);
    // Upright only: a turned shape is drawn as it is.
    if (std::fabs(ax.y) > 1e-3f || std::fabs(ay.x) > 1e-3f) return {};
    const float w = 2 * std::fabs(ax.x), h = 2 * std::fabs(ay.y);
    // The lower limit keeps each side at one quarter pixel or more after rounding, so the
    // ellipse's scale is never zero; the upper one keeps 160 * 4 = 640 well inside int16_t.
    if (w < 0.25f || h < 0.25f || w > kLargest || h > kLargest) return {};
    Key key;
    key.kind = static_cast<uint8_t>(p.kind);
    key.radius = -1;
    if (p.kind == Kind::Rect) {
        // The radius is in the rect's own units; screen units along either axis, when they agree.
        const float hx = p.axisX.length(), hy = p.axisY.length();
        const float sx = std::fabs(ax.x) / hx, sy = std::fabs(ay.y) / hy;
        // Unequal scales would stretch the corners into elliptical arcs, which a single radius
        // cannot describe.
        if (std::fabs(sx - sy) > 1e-3f * std::max(sx, sy)) return {};
        key.radius = static_cast<int16_t>(std::lround(std::clamp(p.cornerRadius, 0.0f, std::min(hx, hy)) * sx * 4));
    }
    const engine::Vec2 c = m.apply(p.center);
    const double left = c.x - w / 2, top = c.y - h / 2;
    const long qx = std::lround(left * 4), qy = std::lround(top * 4);
    // Floor, not truncation, keeps the offset in 0..3 left of the origin too. A left edge at 10.3
    // gives qx 41, px 10 and fx 1; one at -0.3 gives qx -1, px -1 and fx 3. The stamp then starts
    // at px - 1 because the picture has a one-pixel margin.
    const double px = std::floor(static_cast<double>(qx) / 4.0), py = std::floor(static_cast<double>(qy) / 4.0);
    key.fx = static_cast<uint8_t>(qx - static_cast<long>(px) * 4);
    key.fy = static_cast<uint8_t>(qy - static_cast<long>(py) * 4);
    key.w = static_cast<int16_t>(std::lround(w * 4));
    key.h = static_cast<int16_t>(std::lround(h * 4));
    // Size and radius are rounded separately, so the radius can end up over half a side: 10.85
    // wide gives 43, but a radius of 5.425 gives 22, cut here to 21. An ellipse keeps its -1.
    key.radius = static_cast<int16_t>(std::min<int>(key.radius, std::min(key.w, key.h) / 2));
    key.r = Channel(p.color.r);
    key.g = Channel(p.color.g);
    key.b = Channel(p.color.b);
    const std::string name = key.bytes();
    const Kept* kept = cache_.find(name);
    if (!kept) {
        cairo_surface_t* surface = Rasterize(key);
        const int stride = cairo_image_surface_get_stride(surface), height = cairo_image_surface_get_height(surface);
        pixman_image_t* image =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface), height,
                                     reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)), stride);
        kept = &cache_.add(name, Kept{surface, image}, static_cast<size_t>(stride) * static_cast<size_t>(height));
    }
    return {kept->surface, kept->image, static_cast<int>(px) - 1, static_cast<int>(py) - 1,
            std::clamp(p.color.a, 0.0f, 1.0f)};
}

}  // namespace corvane::Sumvale::Desktop
