#pragma once
// Text in a cairo picture: each line rendered once by SDL2_ttf with the game's faces and
// kept as a cairo surface in a small LRU cache.
#include <cairo.h>

#include "engine/draw_list.hpp"
#include "frontends/common/lru_cache.hpp"
#include "frontends/desktop/text_faces.hpp"

namespace corvane::Sumvale::Desktop {

class CairoText {
public:
    // Bytes of rendered lines kept: a window's worth of pixels, which holds a screen's texts
    // several times over (their lines grow with the window) while each new question's line
    // does not stay for the rest of the session; never less than kLeastBudgetBytes.
    static constexpr size_t kLeastBudgetBytes = 1u << 20;
    static size_t BudgetFor(int width, int height);

    // `faces` is kept by pointer and must outlive the text.
    explicit CairoText(TextFaces* faces);

    // Draws a text primitive centred on its point, one line `size` world units high.
    void draw(cairo_t* cr, const engine::Primitive& p, const engine::Affine2& worldToScreen);
    size_t cachedCount() const { return cache_.size(); }
    size_t budget() const { return cache_.capacity(); }
    // The picture is now this big: the budget follows it.
    void fitTo(int width, int height) { cache_.setCapacity(BudgetFor(width, height)); }

private:
    cairo_surface_t* line(const std::string& text, const TextSpot& spot);

    TextFaces* faces_;
    Frontend::LruCache<cairo_surface_t*> cache_;
};

}  // namespace corvane::Sumvale::Desktop
