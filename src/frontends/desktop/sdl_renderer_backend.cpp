#include "frontends/desktop/sdl_renderer_backend.hpp"

#include <algorithm>
#include <cmath>

#include "frontends/desktop/sdl_text.hpp"

namespace corvane::Sumvale::Desktop {

namespace {

bool Same(const engine::Primitive& a, const engine::Primitive& b) {
    return a.kind == b.kind && a.layer == b.layer && a.color == b.color && a.center == b.center && a.axisX == b.axisX &&
           a.axisY == b.axisY && a.cornerRadius == b.cornerRadius && a.width == b.width && a.size == b.size &&
           a.bold == b.bold && a.points == b.points && a.text == b.text;
}

bool Same(const engine::Affine2& a, const engine::Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer, SdlText* text) : renderer_(renderer), text_(text) {}

SdlRendererBackend::~SdlRendererBackend() { dropCache(); }

void SdlRendererBackend::setCaching(bool on) {
    caching_ = on;
    if (!on) dropCache();
}

void SdlRendererBackend::dropCache() {
    if (cache_) SDL_DestroyTexture(cache_);
    cache_ = nullptr;
    cached_.clear();
}

void SdlRendererBackend::clear(engine::Color c) {
    if (!(c == backdrop_)) dropCache();
    backdrop_ = c;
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
    // Triangles wholly outside the area cost the rasterizer their set-up all the same.
    const auto& all = tessellator_.indices();
    visible_.clear();
    const float x0 = static_cast<float>(area_.x), y0 = static_cast<float>(area_.y);
    const float x1 = x0 + area_.w, y1 = y0 + area_.h;
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
        const Vertex &a = source[all[i]], &b = source[all[i + 1]], &c = source[all[i + 2]];
        if (std::max({a.x, b.x, c.x}) < x0 || std::min({a.x, b.x, c.x}) > x1 || std::max({a.y, b.y, c.y}) < y0 ||
            std::min({a.y, b.y, c.y}) > y1)
            continue;
        visible_.insert(visible_.end(), {all[i], all[i + 1], all[i + 2]});
    }
    if (!visible_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), visible_.data(),
                           static_cast<int>(visible_.size()));
    tessellator_.clear();
}

void SdlRendererBackend::drawRange(const std::vector<const engine::Primitive*>& list, size_t from, size_t to,
                                   const engine::Affine2& m, const SDL_Rect& area) {
    area_ = area;
    SDL_RenderSetClipRect(renderer_, &area);
    // Untextured geometry blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    tessellator_.clear();
    for (size_t i = from; i < to; ++i) {
        const engine::Primitive* p = list[i];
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

size_t SdlRendererBackend::drawCached(const std::vector<const engine::Primitive*>& list, const engine::Affine2& m,
                                      const SDL_Rect& area) {
    auto commonWith = [&](const std::vector<engine::Primitive>& kept) {
        size_t n = 0;
        while (n < kept.size() && n < list.size() && Same(*list[n], kept[n])) ++n;
        return n;
    };
    const bool sameFrame = cache_ && cacheW_ == area.w && cacheH_ == area.h && Same(cacheMatrix_, m);
    size_t kept = sameFrame ? commonWith(cached_) : 0;
    size_t steady = commonWith(previous_);
    // Rebuilt when what it shows changed, or when the steady run has grown well past it.
    if (!sameFrame || kept < cached_.size() || steady >= cached_.size() + kMinCached) {
        if (steady < kMinCached) {
            cached_.clear();
            return 0;
        }
        if (!cache_ || cacheW_ != area.w || cacheH_ != area.h) {
            dropCache();
            cache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
            if (!cache_) return 0;
            cacheW_ = area.w;
            cacheH_ = area.h;
        }
        if (SDL_SetRenderTarget(renderer_, cache_) != 0) {
            dropCache();
            return 0;
        }
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(backdrop_.r * 255), static_cast<Uint8>(backdrop_.g * 255),
                               static_cast<Uint8>(backdrop_.b * 255), 255);
        SDL_RenderClear(renderer_);
        engine::Affine2 local = engine::Affine2::translation({static_cast<float>(-area.x), static_cast<float>(-area.y)}) * m;
        drawRange(list, 0, steady, local, SDL_Rect{0, 0, area.w, area.h});
        SDL_SetRenderTarget(renderer_, nullptr);
        cached_.clear();
        for (size_t i = 0; i < steady; ++i) cached_.push_back(*list[i]);
        cacheMatrix_ = m;
    }
    SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, cache_, nullptr, &area);
    return cached_.size();
}

void SdlRendererBackend::draw(const engine::DrawList& list, const engine::Affine2& m, const SDL_Rect& area) {
    const std::vector<const engine::Primitive*> sorted = list.sorted();
    fromCache_ = caching_ ? drawCached(sorted, m, area) : 0;
    drawRange(sorted, fromCache_, sorted.size(), m, area);
    if (caching_) {
        previous_.clear();
        for (const engine::Primitive* p : sorted) previous_.push_back(*p);
    }
}

bool SdlRendererBackend::readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) {
    if (area.w <= 0 || area.h <= 0) return false;
    rgba.assign(static_cast<size_t>(area.w) * area.h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), area.w * 4) != 0) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace corvane::Sumvale::Desktop
