/*
 * Paints the draw list with cairo straight into the window's memory, or into a copy when the
 * window's pixels do not suit. A draw gathers the rectangles the backend reports as changed, and
 * show() then pushes them to the display and empties the list.
 */
#include "frontends/desktop/surface_window.hpp"

namespace corvane::Sumvale::Desktop {

SurfaceWindow::SurfaceWindow(SDL_Window* window, TextFaces* faces)
    : window_(window), text_(faces ? std::make_unique<CairoText>(faces) : nullptr), backend_(text_.get()) {}

SurfaceWindow::~SurfaceWindow() {
    // The backend may still point at the pixels of copy_, so it lets go of them before they are
    // freed.
    backend_.setTarget(nullptr, 0, 0, 0);
    if (copy_) SDL_FreeSurface(copy_);
}

bool SurfaceWindow::ready() { return SDL_GetWindowSurface(window_) != nullptr; }

SDL_Surface* SurfaceWindow::target(SDL_Surface* window) {
    const Uint32 format = window->format->format;
    // The backend writes through a bare pixel pointer with no lock held, so a surface that must be
    // locked goes through the copy even when its format fits.
    if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(window)) {
        if (copy_) SDL_FreeSurface(copy_);
        copy_ = nullptr;
        return window;
    }
    if (!copy_ || copy_->w != window->w || copy_->h != window->h) {
        if (copy_) SDL_FreeSurface(copy_);
        copy_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888);
    }
    return copy_;
}

void SurfaceWindow::draw(const engine::DrawList& list, const engine::Affine2& m, const SDL_Rect& area,
                         engine::Color backdrop) {
    // A resized window has a new surface; the backend paints a new target whole.
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return;
    SDL_Surface* into = target(window);
    if (!into) return;
    backend_.setTarget(into->pixels, into->w, into->h, into->pitch);
    if (text_) text_->fitTo(into->w, into->h);
    for (const Frontend::PixelRect& r : backend_.draw(list, m, area, backdrop)) {
        SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        if (into != window) SDL_BlitSurface(into, &rect, window, &rect);
        changed_.push_back(rect);
    }
}

// Rectangles of several draws add up until this call.
void SurfaceWindow::show() {
    if (changed_.empty()) return;
    SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
    changed_.clear();
}

bool SurfaceWindow::readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) {
    return backend_.readPixels(area, rgba);
}

}  // namespace corvane::Sumvale::Desktop
