#pragma once
// Rasterizes the engine's draw list with SDL_Renderer: shapes as feathered triangles
// through SDL_RenderGeometry, text through SdlText, back to front by layer.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/draw_list.hpp"
#include "frontends/desktop/tessellator.hpp"

namespace corvane::Sumvale::Desktop {

class SdlText;

class SdlRendererBackend {
public:
    // `text` may be null: text primitives are then skipped.
    SdlRendererBackend(SDL_Renderer* renderer, SdlText* text);

    // Draws the list into `area` of the target, clipped to it; `worldToScreen` maps world
    // units to target pixels.
    void draw(const engine::DrawList& list, const engine::Affine2& worldToScreen, const SDL_Rect& area);
    // Fills the whole target with the backdrop colour.
    void clear(engine::Color backdrop);
    // The pixels of `area`, RGBA, rows top to bottom, alpha forced opaque.
    bool readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba);

private:
    void flush();

    SDL_Renderer* renderer_;
    SdlText* text_;
    Tessellator tessellator_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace corvane::Sumvale::Desktop
