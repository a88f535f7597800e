/*
 * Joins the SDL renderer, its text drawing and the caching backend into one window picture,
 * passing each call on to them.
 */
#include "frontends/desktop/renderer_window.hpp"

namespace corvane::Sumvale::Desktop {

// The backend is given the text object's pointer, so text_ has to be built first; without faces
// that pointer is null.
RendererWindow::RendererWindow(SDL_Renderer* renderer, TextFaces* faces)
    : renderer_(renderer),
      text_(faces ? std::make_unique<SdlText>(renderer, faces) : nullptr),
      backend_(std::make_unique<SdlRendererBackend>(renderer, text_.get())) {
    backend_->setCaching(true);
}

RendererWindow::~RendererWindow() {
    // Textures go before the renderer that made them.
    backend_.reset();
    text_.reset();
    SDL_DestroyRenderer(renderer_);
}

void RendererWindow::draw(const engine::DrawList& list, const engine::Affine2& m, const SDL_Rect& area,
                          engine::Color backdrop) {
    // Covers the whole window, so the part outside the area shows the backdrop.
    backend_->clear(backdrop);
    backend_->draw(list, m, area);
}

void RendererWindow::show() { SDL_RenderPresent(renderer_); }

bool RendererWindow::readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) {
    return backend_->readPixels(area, rgba);
}

}  // namespace corvane::Sumvale::Desktop
