#include "frontends/desktop/app_icon.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/camera.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"

namespace corvane::Sumvale::Desktop {

using engine::Color;

void AppIcon::Draw(engine::DrawList& list) {
    const engine::Affine2 m{};
    list.ellipse(m, {0, 0}, {1.94f, 1.94f}, Color::hex(0x1b1f5e), 0);
    list.ellipse(m, {0.45f, 0.5f}, {0.08f, 0.08f}, Color::hex(0xfff3b0), 1);
    list.ellipse(m, {-0.55f, 0.62f}, {0.06f, 0.06f}, Color::hex(0xfff3b0), 1);
    list.ellipse(m, {0.65f, -0.1f}, {0.05f, 0.05f}, Color::hex(0xfff3b0), 1);
    // Beam, dome, body and lights of the saucer.
    list.polygon(m, {{-0.18f, -0.12f}, {0.18f, -0.12f}, {0.55f, -0.85f}, {-0.55f, -0.85f}},
                 Color::hex(0xffe27a, 0.6f), 2);
    list.ellipse(m, {0, 0.12f}, {0.72f, 0.72f}, Color::hex(0x8fe3ff), 3);
    list.ellipse(m, {-0.12f, 0.3f}, {0.18f, 0.14f}, Color::hex(0xffffff, 0.7f), 4);
    list.ellipse(m, {0, -0.1f}, {1.6f, 0.55f}, Color::hex(0xff5d8f), 5);
    list.ellipse(m, {0, 0.0f}, {1.2f, 0.22f}, Color::hex(0xff9cbc), 6);
    for (float x : {-0.5f, 0.0f, 0.5f}) list.ellipse(m, {x, -0.2f}, {0.16f, 0.16f}, Color::hex(0xffe066), 7);
}

std::vector<uint8_t> AppIcon::Render(int size) {
    std::vector<uint8_t> rgba;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return rgba;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        engine::DrawList list;
        Draw(list);
        engine::Camera camera;
        camera.setOrthographicSize(1);
        camera.setScreenSize(size, size);
        SdlRendererBackend backend(renderer, nullptr);
        backend.draw(list, camera.worldToScreenMatrix(), SDL_Rect{0, 0, size, size});
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        rgba.resize(static_cast<size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y)
            std::copy(pixels + y * surface->pitch, pixels + y * surface->pitch + size * 4, rgba.begin() + y * size * 4);
        // Blending onto a clear surface darkens the soft rim; undo that for straight alpha.
        for (size_t i = 0; i < rgba.size(); i += 4) {
            unsigned a = rgba[i + 3];
            if (a == 0 || a == 255) continue;
            for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>(std::min(255u, rgba[i + k] * 255u / a));
        }
    }
    SDL_FreeSurface(surface);
    return rgba;
}

}  // namespace corvane::Sumvale::Desktop
