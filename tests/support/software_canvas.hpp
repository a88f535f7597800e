#pragma once
// The desktop's own software drawing into a surface in this process (540x960 unless told),
// so tests can read the pixels a window would show without a display.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"
#include "frontends/desktop/sdl_text.hpp"

namespace simtest {

struct SoftwareCanvas {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    explicit SoftwareCanvas(int widthPixels = kWidth, int heightPixels = kHeight)
        : width(widthPixels), height(heightPixels) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::string error;
        text = std::make_unique<corvane::Sumvale::Desktop::SdlText>();
        hasText = text->open(renderer, "/usr/share/fonts", error);
        backend = std::make_unique<corvane::Sumvale::Desktop::SdlRendererBackend>(renderer, hasText ? text.get() : nullptr);
    }
    ~SoftwareCanvas() {
        // Textures go before the renderer that made them.
        backend.reset();
        text.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // The world's current draw list, as RGBA rows top to bottom.
    std::vector<uint8_t> draw(engine::World& world) {
        backend->clear(engine::Color{});
        backend->draw(world.drawList(), world.camera().worldToScreenMatrix(), SDL_Rect{0, 0, width, height});
        std::vector<uint8_t> rgba;
        backend->readPixels(SDL_Rect{0, 0, width, height}, rgba);
        return rgba;
    }

    int width, height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<corvane::Sumvale::Desktop::SdlText> text;
    bool hasText = false;
    std::unique_ptr<corvane::Sumvale::Desktop::SdlRendererBackend> backend;
};

}  // namespace simtest
