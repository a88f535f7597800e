#include "frontends/desktop/sdl_renderer_backend.hpp"

#include <algorithm>
#include <cmath>

#include "frontends/desktop/sdl_text.hpp"

namespace corvane::Sumvale::Desktop {

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer, SdlText* text) : renderer_(renderer), text_(text) {}

void SdlRendererBackend::clear(engine::Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255), 255);
    SDL_RenderClear(renderer_);
}

void SdlRendererBackend::flush() {
    if (tessellator_.empty()) return;
    const auto& source = tessellator_.vertices();
    vertices_.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const Vertex& v = source[i];
        vertices_[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0, 0}};
    }
    const auto& indices = tessellator_.indices();
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices.data(),
                       static_cast<int>(indices.size()));
    tessellator_.clear();
}

void SdlRendererBackend::draw(const engine::DrawList& list, const engine::Affine2& m, const SDL_Rect& area) {
    SDL_RenderSetClipRect(renderer_, &area);
    // Untextured geometry blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    tessellator_.clear();
    for (const engine::Primitive* p : list.sorted()) {
        if (p->kind != engine::Primitive::Kind::Text) {
            tessellator_.add(*p, m);
            continue;
        }
        // Text sits between shapes in drawing order, so the shapes before it go first.
        flush();
        if (text_) text_->draw(*p, m);
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRendererBackend::readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) {
    if (area.w <= 0 || area.h <= 0) return false;
    rgba.assign(static_cast<size_t>(area.w) * area.h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), area.w * 4) != 0) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace corvane::Sumvale::Desktop
