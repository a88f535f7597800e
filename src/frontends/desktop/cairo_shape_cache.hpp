#pragma once
// Upright ellipses and rounded rectangles rasterized once into small surfaces and then only
// copied: a saucer's lights, a board, a button are the same shape frame after frame, only
// moved. Keyed by size, colour and quarter-pixel position; the alpha is applied as they are
// painted. Bounded in bytes, the least recently used forgotten first.
#include <cairo.h>
#include <pixman.h>

#include "engine/draw_list.hpp"
#include "frontends/common/lru_cache.hpp"

namespace corvane::Sumvale::Desktop {

class CairoShapeCache {
public:
    static constexpr size_t kBudgetBytes = 2u << 20;
    // Longest side of a shape it keeps, in pixels; bigger ones are cheap to fill by cairo
    // for their area, and rarely moved.
    static constexpr float kLargest = 160;

    // A kept picture of a shape and where its top-left pixel lands; `alpha` is the shape's.
    struct Stamp {
        cairo_surface_t* surface = nullptr;
        pixman_image_t* image = nullptr;  // the same pixels, for copying them straight in
        int x = 0, y = 0;
        float alpha = 1;
    };

    CairoShapeCache();
    // The picture of `p` through `m`, rasterized now if it is not kept yet; no surface when
    // `p` is not a shape the cache takes.
    Stamp stamp(const engine::Primitive& p, const engine::Affine2& m);
    size_t bytes() const { return cache_.cost(); }

private:
    struct Kept {
        cairo_surface_t* surface = nullptr;
        pixman_image_t* image = nullptr;
    };
    Frontend::LruCache<Kept> cache_;
};

}  // namespace corvane::Sumvale::Desktop
