#pragma once
// The desktop's own drawing into a picture in this process (540x960 unless told), so tests can read the
// pixels a window would show without a display: `SoftwareCanvas` as a window without a GPU
// draws it (cairo), `RendererCanvas` with SDL's renderer backend (the GPU's way), here on
// SDL's software rasterizer.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "frontends/desktop/cairo_backend.hpp"
#include "frontends/desktop/cairo_text.hpp"
#include "frontends/desktop/font_files.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"
#include "frontends/desktop/sdl_text.hpp"
#include "frontends/desktop/text_faces.hpp"

namespace simtest {

constexpr int kCanvasWidth = 540;
constexpr int kCanvasHeight = 960;

// The system's fonts, opened once for every canvas of a test run.
inline corvane::Sumvale::Desktop::TextFaces* CanvasFaces() {
    static corvane::Sumvale::Desktop::TextFaces faces;
    static const bool opened = [] {
        std::string error;
        return faces.open(corvane::Sumvale::Desktop::FontFiles::Find(), error);
    }();
    return opened ? &faces : nullptr;
}

struct SoftwareCanvas {
    static constexpr int kWidth = kCanvasWidth;
    static constexpr int kHeight = kCanvasHeight;

    explicit SoftwareCanvas(int widthPixels = kWidth, int heightPixels = kHeight)
        : width(widthPixels),
          height(heightPixels),
          hasText(CanvasFaces() != nullptr),
          text(CanvasFaces()),
          backend(hasText ? &text : nullptr) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        backend.setTarget(surface->pixels, width, height, surface->pitch);
    }
    ~SoftwareCanvas() {
        backend.setTarget(nullptr, 0, 0, 0);
        SDL_FreeSurface(surface);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // The world's current draw list, as RGBA rows top to bottom; with `kept` only what
    // changed since the last draw is painted, as in the window.
    std::vector<uint8_t> draw(engine::World& world, bool kept = false) {
        if (!kept) backend.forget();
        shown = backend.draw(world.drawList(), world.camera().worldToScreenMatrix(), SDL_Rect{0, 0, width, height},
                             engine::Color{});
        std::vector<uint8_t> rgba;
        backend.readPixels(SDL_Rect{0, 0, width, height}, rgba);
        return rgba;
    }

    int width, height;
    bool hasText;
    corvane::Sumvale::Desktop::CairoText text;
    corvane::Sumvale::Desktop::CairoBackend backend;
    SDL_Surface* surface = nullptr;
    std::vector<corvane::Sumvale::Frontend::PixelRect> shown;  // what the last draw handed to the window
};

struct RendererCanvas {
    static constexpr int kWidth = kCanvasWidth;
    static constexpr int kHeight = kCanvasHeight;

    explicit RendererCanvas(int widthPixels = kWidth, int heightPixels = kHeight)
        : width(widthPixels), height(heightPixels) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        hasText = CanvasFaces() != nullptr;
        text = std::make_unique<corvane::Sumvale::Desktop::SdlText>(renderer, CanvasFaces());
        backend =
            std::make_unique<corvane::Sumvale::Desktop::SdlRendererBackend>(renderer, hasText ? text.get() : nullptr);
    }
    ~RendererCanvas() {
        // Textures go before the renderer that made them.
        backend.reset();
        text.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    RendererCanvas(const RendererCanvas&) = delete;
    RendererCanvas& operator=(const RendererCanvas&) = delete;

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
