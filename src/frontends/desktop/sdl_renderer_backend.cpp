#include "frontends/desktop/sdl_renderer_backend.hpp"

#include <algorithm>
#include <cmath>

#include "frontends/desktop/sdl_text.hpp"

namespace corvane::Sumvale::Desktop {

using Frontend::DirtyRegion;
using Frontend::PixelRect;
using Frontend::Vertex;

namespace {

bool Same(const engine::Affine2& a, const engine::Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Whether triangle abc may touch rectangle r (grown by a pixel, for the rasterizer's
// rounding). Long thin fan triangles often have boxes that meet a small rectangle while
// the triangle itself passes by; handing those to SDL still costs it a scratch surface.
bool MayTouch(const Vertex& a, const Vertex& b, const Vertex& c, const PixelRect& r) {
    const float x0 = static_cast<float>(r.x0) - 1, y0 = static_cast<float>(r.y0) - 1;
    const float x1 = static_cast<float>(r.x1) + 1, y1 = static_cast<float>(r.y1) + 1;
    if (std::max({a.x, b.x, c.x}) < x0 || std::min({a.x, b.x, c.x}) > x1 || std::max({a.y, b.y, c.y}) < y0 ||
        std::min({a.y, b.y, c.y}) > y1)
        return false;
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (turn == 0) return true;
    const float sign = turn > 0 ? 1.0f : -1.0f;
    // The rectangle misses the triangle when all its corners lie outside one edge.
    auto outside = [&](const Vertex& p, const Vertex& q) {
        auto side = [&](float x, float y) { return sign * ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)); };
        return side(x0, y0) < 0 && side(x1, y0) < 0 && side(x1, y1) < 0 && side(x0, y1) < 0;
    };
    return !outside(a, b) && !outside(b, c) && !outside(c, a);
}

}  // namespace

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer, SdlText* text) : renderer_(renderer), text_(text) {}

SdlRendererBackend::~SdlRendererBackend() { dropKept(); }

void SdlRendererBackend::setCaching(bool on) {
    caching_ = on;
    if (!on) dropKept();
}

void SdlRendererBackend::dropKept() {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    previous_.clear();
}

void SdlRendererBackend::clear(engine::Color c) {
    if (!(c == backdrop_)) dropKept();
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
    const float x1 = x0 + static_cast<float>(area_.w), y1 = y0 + static_cast<float>(area_.h);
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
        const Vertex &a = source[all[i]], &b = source[all[i + 1]], &c = source[all[i + 2]];
        if (std::max({a.x, b.x, c.x}) < x0 || std::min({a.x, b.x, c.x}) > x1 || std::max({a.y, b.y, c.y}) < y0 ||
            std::min({a.y, b.y, c.y}) > y1)
            continue;
        visible_.insert(visible_.end(), {all[i], all[i + 1], all[i + 2]});
    }
    submit();
    tessellator_.clear();
}

void SdlRendererBackend::submit() {
    // SDL's own rasterizer blends a triangle through a scratch picture of its size, so
    // the solid inside of a shape goes down unblended; drawn in list order all the same.
    size_t from = 0;
    auto opaque = [&](size_t t) {
        return vertices_[visible_[t]].color.a == 255 && vertices_[visible_[t + 1]].color.a == 255 &&
               vertices_[visible_[t + 2]].color.a == 255;
    };
    while (from < visible_.size()) {
        const bool solid = opaque(from);
        size_t to = from + 3;
        while (to < visible_.size() && opaque(to) == solid) to += 3;
        SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           visible_.data() + from, static_cast<int>(to - from));
        from = to;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    visible_.clear();
}

void SdlRendererBackend::drawRange(const std::vector<const engine::Primitive*>& list,
                                   const std::vector<PixelRect>& bounds, const engine::Affine2& m,
                                   const SDL_Rect& clip) {
    area_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
    // Untextured geometry blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const PixelRect c{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    tessellator_.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!bounds.empty() && !bounds[i].overlaps(c)) continue;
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

bool SdlRendererBackend::drawKept(const std::vector<const engine::Primitive*>& list, const engine::Affine2& m,
                                  const SDL_Rect& area) {
    bool fresh = !kept_ || keptW_ != area.w || keptH_ != area.h || !Same(keptMatrix_, m);
    if (!kept_ || keptW_ != area.w || keptH_ != area.h) {
        dropKept();
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
        if (!kept_) return false;
        keptW_ = area.w;
        keptH_ = area.h;
    }
    if (SDL_SetRenderTarget(renderer_, kept_) != 0) {
        dropKept();
        return false;
    }
    // The kept picture has its own origin at the area's corner.
    const engine::Affine2 local =
        engine::Affine2::translation({static_cast<float>(-area.x), static_cast<float>(-area.y)}) * m;
    std::vector<PixelRect> rects = fresh ? std::vector<PixelRect>{{0, 0, area.w, area.h}}
                                         : DirtyRegion::Between(previous_, list, local, area.w, area.h);
    // Every shape is turned into triangles once; each rectangle then takes the ones
    // that reach into it.
    std::vector<PixelRect> bounds;
    std::vector<std::pair<size_t, size_t>> spans;  // index range of each primitive's triangles
    bounds.reserve(list.size());
    spans.reserve(list.size());
    tessellator_.clear();
    if (!rects.empty()) {
        for (const engine::Primitive* p : list) {
            bounds.push_back(DirtyRegion::Bounds(*p, local));
            size_t from = tessellator_.indices().size();
            // Shapes away from every changed rectangle are not needed this frame.
            if (std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return bounds.back().overlaps(r); }))
                tessellator_.add(*p, local);
            spans.emplace_back(from, tessellator_.indices().size());
        }
    }
    const auto& source = tessellator_.vertices();
    const auto& indices = tessellator_.indices();
    vertices_.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const Vertex& v = source[i];
        vertices_[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0, 0}};
    }
    long long redrawn = 0;
    for (const PixelRect& r : rects) {
        SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(backdrop_.r * 255), static_cast<Uint8>(backdrop_.g * 255),
                               static_cast<Uint8>(backdrop_.b * 255), 255);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        visible_.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!bounds[i].overlaps(r)) continue;
            if (list[i]->kind == engine::Primitive::Kind::Text) {
                submit();
                if (text_) text_->draw(*list[i], local);
                continue;
            }
            for (size_t k = spans[i].first; k + 2 < spans[i].second; k += 3) {
                if (!MayTouch(source[indices[k]], source[indices[k + 1]], source[indices[k + 2]], r)) continue;
                visible_.insert(visible_.end(), {indices[k], indices[k + 1], indices[k + 2]});
            }
        }
        submit();
        redrawn += r.area();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    tessellator_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    redrawn_ = static_cast<double>(redrawn) / (static_cast<double>(area.w) * area.h);
    keptMatrix_ = m;
    // Assigned in place, so the primitives' points and texts reuse last frame's storage.
    previous_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) previous_[i] = *list[i];
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, kept_, nullptr, &area);
    return true;
}

void SdlRendererBackend::draw(const engine::DrawList& list, const engine::Affine2& m, const SDL_Rect& area) {
    const std::vector<const engine::Primitive*> sorted = list.sorted();
    if (caching_ && drawKept(sorted, m, area)) return;
    redrawn_ = 1;
    drawRange(sorted, {}, m, area);
}

bool SdlRendererBackend::readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) {
    if (area.w <= 0 || area.h <= 0) return false;
    rgba.assign(static_cast<size_t>(area.w) * area.h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), area.w * 4) != 0) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace corvane::Sumvale::Desktop
