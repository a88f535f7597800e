/*
 * Draws one text primitive per call as a textured rectangle. The primitive is placed on screen,
 * and the key of that spot finds its rendered line in the cache. On a miss, the line is rendered
 * to a surface and uploaded as a texture first.
 */
#include "frontends/desktop/sdl_text.hpp"

#include <cmath>

namespace corvane::Sumvale::Desktop {

SdlText::SdlText(SDL_Renderer* renderer, TextFaces* faces)
    : renderer_(renderer), faces_(faces), cache_(kCacheSize, [](Line& line) { SDL_DestroyTexture(line.texture); }) {}

void SdlText::draw(const engine::Primitive& p, const engine::Affine2& m) {
    TextSpot spot;
    if (!renderer_ || !faces_ || !TextFaces::Place(p, m, spot)) return;
    const std::string key = spot.key(p.text);
    Line* line = cache_.find(key);
    if (!line) {
        SDL_Surface* surface = faces_->render(p.text, spot);
        if (!surface) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        line = &cache_.add(key, Line{texture, w, h});
    }
    // Alpha is not part of the key, so a fading line keeps reusing one texture. A texture
    // remembers its last alpha, which is why it is set on each draw.
    SDL_SetTextureAlphaMod(line->texture, spot.alpha);
    const auto w = static_cast<float>(line->width), h = static_cast<float>(line->height);
    SDL_FRect dst{spot.centre.x - w * 0.5f, spot.centre.y - h * 0.5f, w, h};
    if (std::fabs(spot.degrees) < 0.25) SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, line->texture, nullptr, &dst, spot.degrees, nullptr, SDL_FLIP_NONE);
}

}  // namespace corvane::Sumvale::Desktop
