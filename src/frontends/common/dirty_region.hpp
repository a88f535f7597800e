#pragma once
// Which parts of the picture changed between two frames' draw lists, so that only those
// are drawn again over the kept picture of the last frame.
#include <vector>

#include "engine/draw_list.hpp"

namespace corvane::Sumvale::Frontend {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class DirtyRegion {
public:
    // At most this many separate rectangles; with more the whole picture is drawn.
    static constexpr size_t kMaxRects = 128;

    // Screen pixels a primitive may touch under `m`, soft rim included; a generous box
    // for text, whose width only the font knows.
    static PixelRect Bounds(const engine::Primitive& p, const engine::Affine2& m);
    static bool Same(const engine::Primitive& a, const engine::Primitive& b);

    // The rectangles of a width x height picture to draw again when `before` becomes
    // `after`: none when nothing changed, the whole picture when most of it did.
    static std::vector<PixelRect> Between(const std::vector<engine::Primitive>& before,
                                          const std::vector<const engine::Primitive*>& after, const engine::Affine2& m,
                                          int width, int height);
};

}  // namespace corvane::Sumvale::Frontend
