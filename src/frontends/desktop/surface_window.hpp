#pragma once
// The window drawn by cairo into its own framebuffer surface (no SDL_Renderer): each frame
// repaints only the rectangles that changed and pushes to the display only the bands of them
// whose pixels came out different, nothing at all when nothing changed.
#include <SDL.h>

#include <memory>
#include <vector>

#include "frontends/desktop/cairo_backend.hpp"
#include "frontends/desktop/cairo_text.hpp"
#include "frontends/desktop/renderer_choice.hpp"

namespace corvane::Sumvale::Desktop {

class SurfaceWindow : public WindowPicture {
public:
    SurfaceWindow(SDL_Window* window, TextFaces* faces);
    ~SurfaceWindow() override;

    // False (with SDL_GetError) when the window has no surface to draw into.
    bool ready();

    void draw(const engine::DrawList& list, const engine::Affine2& m, const SDL_Rect& area,
              engine::Color backdrop) override;
    void show() override;
    void invalidate() override { backend_.forget(); }
    bool readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) override;
    const char* kind() const override { return "cairo"; }

private:
    // Where cairo paints: the window's own pixels when they are 32-bit xRGB, else a picture
    // of ours copied over rectangle by rectangle.
    SDL_Surface* target(SDL_Surface* window);

    SDL_Window* window_;
    std::unique_ptr<CairoText> text_;
    CairoBackend backend_;
    SDL_Surface* copy_ = nullptr;
    std::vector<SDL_Rect> changed_;
};

}  // namespace corvane::Sumvale::Desktop
