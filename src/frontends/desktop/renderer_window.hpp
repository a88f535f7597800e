#pragma once
// The window drawn by an SDL_Renderer (the GPU's): the whole frame each time, over the
// backend's kept picture.
#include <SDL.h>

#include <memory>

#include "frontends/desktop/renderer_choice.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"
#include "frontends/desktop/sdl_text.hpp"

namespace corvane::Sumvale::Desktop {

class RendererWindow : public WindowPicture {
public:
    // Takes `renderer` over.
    RendererWindow(SDL_Renderer* renderer, TextFaces* faces);
    ~RendererWindow() override;

    void draw(const engine::DrawList& list, const engine::Affine2& m, const SDL_Rect& area,
              engine::Color backdrop) override;
    void show() override;
    void invalidate() override {}
    bool readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) override;
    const char* kind() const override { return "gpu"; }

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlRendererBackend> backend_;
};

}  // namespace corvane::Sumvale::Desktop
