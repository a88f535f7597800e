#pragma once
// Rasterizes the engine's draw list with cairo into a 32-bit picture kept from frame to
// frame (the window's own surface): only the rectangles whose primitives changed are
// painted again, and the caller shows just the parts of them whose pixels changed.
#include <SDL.h>
#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "engine/draw_list.hpp"
#include "frontends/common/dirty_region.hpp"
#include "frontends/desktop/cairo_shape_cache.hpp"

namespace corvane::Sumvale::Desktop {

class CairoText;

class CairoBackend {
public:
    // `text` may be null: text primitives are then skipped.
    explicit CairoBackend(CairoText* text);
    ~CairoBackend();
    CairoBackend(const CairoBackend&) = delete;
    CairoBackend& operator=(const CairoBackend&) = delete;

    // The picture: `pixels` as rows of 0x00RRGGBB words, `pitch` bytes apart. A target other
    // than the last one is painted whole at the next draw.
    void setTarget(void* pixels, int width, int height, int pitch);
    // The target no longer shows what was painted (the window was covered, resized, ...).
    void forget();

    // Paints `list` into `area` of the target and, on a whole repaint, the backdrop around it;
    // `worldToScreen` maps world units to target pixels. The rectangles to show, in target
    // pixels: every pixel that changed lies in one (the whole target after a whole repaint),
    // none when nothing changed.
    const std::vector<Frontend::PixelRect>& draw(const engine::DrawList& list, const engine::Affine2& worldToScreen,
                                                 const SDL_Rect& area, engine::Color backdrop);
    // Share of the area the last draw painted, 0..1.
    double redrawnShare() const { return redrawn_; }
    // The pixels of `area`, RGBA, rows top to bottom, opaque.
    bool readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) const;

private:
    void paint(const std::vector<const engine::Primitive*>& list, const std::vector<Frontend::PixelRect>& bounds,
               const engine::Affine2& m, const std::vector<Frontend::PixelRect>& rects, engine::Color backdrop);
    void shape(const engine::Primitive& p, const engine::Affine2& m);
    void blit(const CairoShapeCache::Stamp& stamp);
    // Keeps the pixels of the rectangles about to be painted, then finds where they changed.
    void keepBefore();
    void findChanged();

    CairoText* text_;
    CairoShapeCache shapes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    pixman_image_t* target_ = nullptr;                        // the same pixels, for copying kept shapes straight in
    const std::vector<Frontend::PixelRect>* clip_ = nullptr;  // what the paint under way may touch
    pixman_image_t* mask_ = nullptr;                          // the last kept shape's alpha
    uint16_t maskAlpha_ = 0;
    uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    bool whole_ = true;  // the next draw paints everything
    SDL_Rect area_{};
    engine::Affine2 matrix_;
    engine::Color backdrop_;
    std::vector<engine::Primitive> previous_;  // what the picture shows
    std::vector<Frontend::PixelRect> painted_;
    std::vector<uint32_t> before_;  // painted_'s pixels before the paint, rectangle after rectangle
    std::vector<Frontend::PixelRect> changed_;
    double redrawn_ = 1;
};

}  // namespace corvane::Sumvale::Desktop
