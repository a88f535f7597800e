#pragma once
// Rasterizes the engine's draw list with SDL_Renderer: shapes as feathered triangles
// through SDL_RenderGeometry, text through SdlText, back to front by layer.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/draw_list.hpp"
#include "frontends/common/dirty_region.hpp"
#include "frontends/common/tessellator.hpp"

namespace corvane::Sumvale::Desktop {

class SdlText;

class SdlRendererBackend {
public:
    // `text` may be null: text primitives are then skipped.
    SdlRendererBackend(SDL_Renderer* renderer, SdlText* text);
    ~SdlRendererBackend();
    SdlRendererBackend(const SdlRendererBackend&) = delete;
    SdlRendererBackend& operator=(const SdlRendererBackend&) = delete;

    // Keeps the last picture in a texture and draws again only the parts whose
    // primitives changed (a twinkling star, a moving saucer).
    void setCaching(bool on);
    // Share of the picture the last draw redrew, 0..1.
    double redrawnShare() const { return redrawn_; }

    // Draws the list into `area` of the target, clipped to it; `worldToScreen` maps world
    // units to target pixels.
    void draw(const engine::DrawList& list, const engine::Affine2& worldToScreen, const SDL_Rect& area);
    // Fills the whole target with the backdrop colour.
    void clear(engine::Color backdrop);
    // The pixels of `area`, RGBA, rows top to bottom, alpha forced opaque.
    bool readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba);

private:
    void flush();
    // Hands the triangles in visible_ to SDL and empties it.
    void submit();
    // Draws the primitives whose bounds meet `clip` (all of them when `bounds` is empty).
    void drawRange(const std::vector<const engine::Primitive*>& list, const std::vector<Frontend::PixelRect>& bounds,
                   const engine::Affine2& m, const SDL_Rect& clip);
    bool drawKept(const std::vector<const engine::Primitive*>& list, const engine::Affine2& m, const SDL_Rect& area);
    void dropKept();

    SDL_Renderer* renderer_;
    SdlText* text_;
    Frontend::Tessellator tessellator_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> visible_;
    SDL_Rect area_{};
    engine::Color backdrop_;
    bool caching_ = false;
    SDL_Texture* kept_ = nullptr;  // the last picture
    int keptW_ = 0, keptH_ = 0;
    engine::Affine2 keptMatrix_;
    std::vector<engine::Primitive> previous_;  // what the kept picture shows
    double redrawn_ = 1;
};

}  // namespace corvane::Sumvale::Desktop
