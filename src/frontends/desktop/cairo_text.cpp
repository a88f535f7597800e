/*
 * Draws text lines as cached pictures. Placement works out where and how a line appears, the cache
 * is asked for its picture, and only a miss renders the text through SDL and converts it to
 * cairo's premultiplied format. The cache owns the surfaces, so drawing borrows them and never
 * destroys them. A line that fails to render is not cached, so the next draw tries again.
 */
#include "frontends/desktop/cairo_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvane::Sumvale::Desktop {

CairoText::CairoText(TextFaces* faces)
    : faces_(faces), cache_(kLeastBudgetBytes, [](cairo_surface_t*& s) { cairo_surface_destroy(s); }) {}

size_t CairoText::BudgetFor(int width, int height) {
    constexpr size_t kBytesPerPixel = 4;  // ARGB32, as the lines are kept
    // Negative sides count as zero, and widening before the multiplication keeps a large window
    // from overflowing int.
    const size_t window = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    return std::max(kLeastBudgetBytes, window * kBytesPerPixel);
}

cairo_surface_t* CairoText::line(const std::string& text, const TextSpot& spot) {
    const std::string key = spot.key(text);
    if (cairo_surface_t** kept = cache_.find(key)) return *kept;
    SDL_Surface* rendered = faces_->render(text, spot);
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    // Cairo reports failure through an error surface rather than null, so the status is checked
    // and the surface still destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        SDL_FreeSurface(argb);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Both hold a pixel as one 32-bit word A R G B; cairo wants the colour premultiplied.
    cairo_surface_flush(surface);
    unsigned char* to = cairo_image_surface_get_data(surface);
    const int toStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < argb->h; ++y) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        auto* row = reinterpret_cast<uint32_t*>(to + y * toStride);
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t p = from[x], a = p >> 24;
            // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100. Alpha 255 leaves a
            // channel unchanged, alpha 0 clears it, and no channel exceeds its alpha.
            auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (scale((p >> 16) & 255) << 16) | (scale((p >> 8) & 255) << 8) | scale(p & 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    const size_t bytes = static_cast<size_t>(toStride) * static_cast<size_t>(argb->h);
    SDL_FreeSurface(argb);
    return cache_.add(key, surface, bytes);
}

void CairoText::draw(cairo_t* cr, const engine::Primitive& p, const engine::Affine2& m) {
    TextSpot spot;
    if (!faces_ || !TextFaces::Place(p, m, spot)) return;
    cairo_surface_t* surface = line(p.text, spot);
    if (!surface) return;
    const double w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_save(cr);
    if (std::fabs(spot.degrees) < 0.25) {
        // Upright text on whole pixels keeps its strokes as sharp as the font drew them.
        cairo_set_source_surface(cr, surface, std::floor(spot.centre.x - w * 0.5), std::floor(spot.centre.y - h * 0.5));
    } else {
        // Moving to the centre before rotating, then offsetting by half the size, turns the line
        // about its own middle.
        cairo_translate(cr, spot.centre.x, spot.centre.y);
        cairo_rotate(cr, spot.degrees * M_PI / 180);
        cairo_set_source_surface(cr, surface, -w * 0.5, -h * 0.5);
        // The filter belongs to the source pattern, so it has to be set after the surface becomes
        // the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    }
    cairo_paint_with_alpha(cr, spot.alpha / 255.0);
    cairo_restore(cr);
}

}  // namespace corvane::Sumvale::Desktop
