#pragma once
// Upright ellipses and rounded rectangles rasterized once into small surfaces and then only
// copied: a saucer's lights, a board, a button are the same shape frame after frame, only
// moved. Keyed by size, colour and quarter-pixel position; the alpha is applied as they are
// painted. Bounded in bytes, the least recently used forgotten first.
#include <cairo.h>

#include "engine/draw_list.hpp"
#include "frontends/common/lru_cache.hpp"

namespace corvane::Sumvale::Desktop {

class CairoShapeCache {
public:
    static constexpr size_t kBudgetBytes = 3u << 20;
    // Longest side of a shape it keeps, in pixels; bigger ones are cheap to fill by cairo
    // for their area, and rarely moved.
    static constexpr float kLargest = 160;

    CairoShapeCache();
    // Paints `p` through `m` when it is a shape the cache takes; false, having painted
    // nothing, when it is not.
    bool paint(cairo_t* cr, const engine::Primitive& p, const engine::Affine2& m);
    size_t bytes() const { return cache_.cost(); }

private:
    Frontend::LruCache<cairo_surface_t*> cache_;
};

}  // namespace corvane::Sumvale::Desktop
