#pragma once
// Text on an SDL_Renderer: rendered lines kept as textures in a small LRU cache.
#include <SDL.h>

#include "engine/draw_list.hpp"
#include "frontends/common/lru_cache.hpp"
#include "frontends/desktop/text_faces.hpp"

namespace corvane::Sumvale::Desktop {

class SdlText {
public:
    static constexpr size_t kCacheSize = 160;

    // Both are kept by pointer and must outlive the text.
    SdlText(SDL_Renderer* renderer, TextFaces* faces);

    // Draws a text primitive centred on its point, one line `size` world units high.
    void draw(const engine::Primitive& p, const engine::Affine2& worldToScreen);
    size_t cachedCount() const { return cache_.size(); }

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    SDL_Renderer* renderer_;
    TextFaces* faces_;
    Frontend::LruCache<Line> cache_;
};

}  // namespace corvane::Sumvale::Desktop
