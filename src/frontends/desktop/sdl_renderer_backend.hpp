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
    ~SdlRendererBackend();
    SdlRendererBackend(const SdlRendererBackend&) = delete;
    SdlRendererBackend& operator=(const SdlRendererBackend&) = delete;

    // Keeps the back of the picture that stays the same from frame to frame (the sky
    // behind everything) in a texture and draws only what lies on top of it afresh.
    void setCaching(bool on);
    // How many primitives of the last draw came from the kept texture.
    size_t cachedCount() const { return fromCache_; }

    // Draws the list into `area` of the target, clipped to it; `worldToScreen` maps world
    // units to target pixels.
    void draw(const engine::DrawList& list, const engine::Affine2& worldToScreen, const SDL_Rect& area);
    // Fills the whole target with the backdrop colour.
    void clear(engine::Color backdrop);
    // The pixels of `area`, RGBA, rows top to bottom, alpha forced opaque.
    bool readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba);

private:
    // Longest run of primitives worth keeping in a texture.
    static constexpr size_t kMinCached = 8;

    void flush();
    void drawRange(const std::vector<const engine::Primitive*>& list, size_t from, size_t to,
                   const engine::Affine2& m, const SDL_Rect& area);
    size_t drawCached(const std::vector<const engine::Primitive*>& list, const engine::Affine2& m, const SDL_Rect& area);
    void dropCache();

    SDL_Renderer* renderer_;
    SdlText* text_;
    Tessellator tessellator_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> visible_;
    SDL_Rect area_{};
    engine::Color backdrop_;
    bool caching_ = false;
    SDL_Texture* cache_ = nullptr;
    int cacheW_ = 0, cacheH_ = 0;
    engine::Affine2 cacheMatrix_;
    std::vector<engine::Primitive> cached_;    // what the texture shows
    std::vector<engine::Primitive> previous_;  // the last frame's list
    size_t fromCache_ = 0;
};

}  // namespace corvane::Sumvale::Desktop
