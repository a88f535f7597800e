/*
 * Draws the icon's draw list through an SDL software renderer into an off-screen surface, then
 * copies the pixels out as tightly packed straight-alpha RGBA. Nothing here needs a window, and a
 * failed surface or renderer leaves the result empty.
 */
#include "frontends/desktop/app_icon.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/draw_list.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"
#include "scene/art_icon.hpp"

namespace corvane::Sumvale::Desktop {

std::vector<uint8_t> AppIcon::Render(int size) {
    std::vector<uint8_t> rgba;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return rgba;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        engine::DrawList list;
        Scene::Art::DrawIcon(list);
        engine::Camera camera;
        camera.setOrthographicSize(1);
        camera.setScreenSize(size, size);
        SdlRendererBackend backend(renderer, nullptr);
        backend.draw(list, camera.worldToScreenMatrix(), SDL_Rect{0, 0, size, size});
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        // The surface owns these pixels, so they outlive the renderer destroyed just above.
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        rgba.resize(static_cast<size_t>(size) * size * 4);
        // Rows are copied one by one because the surface's pitch may be wider than size * 4 bytes.
        for (int y = 0; y < size; ++y)
            std::copy(pixels + y * surface->pitch, pixels + y * surface->pitch + size * 4, rgba.begin() + y * size * 4);
        // Blending onto a clear surface darkens the soft rim; undo that for straight alpha.
        for (size_t i = 0; i < rgba.size(); i += 4) {
            unsigned a = rgba[i + 3];
            if (a == 0 || a == 255) continue;
            // A white pixel at alpha 128 is stored as 128, and 128 * 255 / 128 gives 255 again.
            // Rounding can overshoot, as 130 would give 258, hence the cap.
            for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>(std::min(255u, rgba[i + k] * 255u / a));
        }
    }
    SDL_FreeSurface(surface);
    return rgba;
}

}  // namespace corvane::Sumvale::Desktop
