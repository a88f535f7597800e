#include "frontends/desktop/sdl_text.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace corvane::Sumvale::Desktop {

namespace {

constexpr int kReferencePoints = 100;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SdlText::~SdlText() {
    for (auto& e : lru_) SDL_DestroyTexture(e.texture);
    if (bold_.font && bold_.font != regular_.font) TTF_CloseFont(bold_.font);
    if (regular_.font) TTF_CloseFont(regular_.font);
    if (ttfStarted_) TTF_Quit();
}

std::vector<std::string> SdlText::BoldFontNames() {
    return {"ComicNeue-Bold.otf", "ComicNeue-Bold.ttf", "Quicksand-Bold.ttf", "DejaVuSans-Bold.ttf"};
}

std::vector<std::string> SdlText::RegularFontNames() {
    return {"ComicNeue-Regular.otf", "ComicNeue-Regular.ttf", "Quicksand-Regular.ttf", "DejaVuSans.ttf",
            "DejaVuSans-Bold.ttf"};
}

std::string SdlText::FindFont(const std::string& root, const std::vector<std::string>& names) {
    std::error_code ec;
    std::vector<std::filesystem::path> found(names.size());
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto name = it->path().filename().string();
        for (size_t i = 0; i < names.size(); ++i)
            if (name == names[i] && found[i].empty()) found[i] = it->path();
    }
    for (auto& path : found)
        if (!path.empty()) return path.string();
    return "";
}

bool SdlText::openFace(Face& face, const std::string& path, std::string& error) {
    face.font = TTF_OpenFont(path.c_str(), kReferencePoints);
    if (!face.font) {
        error = "cannot open font " + path + ": " + TTF_GetError();
        return false;
    }
    face.heightPerPoint = static_cast<float>(std::max(TTF_FontHeight(face.font), 1)) / kReferencePoints;
    return true;
}

bool SdlText::open(SDL_Renderer* renderer, const std::string& fontRoot, std::string& error) {
    renderer_ = renderer;
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    boldPath_ = FindFont(fontRoot, BoldFontNames());
    regularPath_ = FindFont(fontRoot, RegularFontNames());
    if (boldPath_.empty() || regularPath_.empty()) {
        error = "no usable font under " + fontRoot +
                " (install fonts-comic-neue or fonts-dejavu-core, e.g. with scripts/install-deps)";
        return false;
    }
    if (!openFace(bold_, boldPath_, error)) return false;
    if (regularPath_ == boldPath_) {
        regular_ = bold_;
        return true;
    }
    return openFace(regular_, regularPath_, error);
}

SdlText::Entry* SdlText::lookup(const std::string& text, int pixelHeight, bool bold, SDL_Color color) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelHeight);
    key += bold ? 'b' : 'r';
    key += std::to_string((color.r << 16) | (color.g << 8) | color.b);
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return &lru_.front();
    }
    Face& face = bold ? bold_ : regular_;
    int points = std::max(1, static_cast<int>(std::lround(pixelHeight / face.heightPerPoint)));
    if (TTF_SetFontSize(face.font, points) != 0) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face.font, text.c_str(), color);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry entry{key, texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    lru_.push_front(std::move(entry));
    index_[key] = lru_.begin();
    while (lru_.size() > kCacheSize) {
        SDL_DestroyTexture(lru_.back().texture);
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    return &lru_.front();
}

void SdlText::draw(const engine::Primitive& p, const engine::Affine2& m) {
    if (!renderer_ || p.text.empty() || p.color.a <= 0) return;
    engine::Vec2 up = m.applyVector(p.axisY);
    engine::Vec2 right = m.applyVector(p.axisX);
    float upLength = up.length();
    // The primitive's size is already in world units; axes only give the direction.
    float pixels = p.size * m.scaleY();
    if (pixels < 1 || pixels > 1024) return;
    SDL_Color color{Channel(p.color.r), Channel(p.color.g), Channel(p.color.b), 255};
    Entry* e = lookup(p.text, static_cast<int>(std::lround(pixels)), p.bold, color);
    if (!e) return;
    SDL_SetTextureAlphaMod(e->texture, Channel(p.color.a));
    engine::Vec2 c = m.apply(p.center);
    SDL_FRect dst{c.x - e->width * 0.5f, c.y - e->height * 0.5f, static_cast<float>(e->width),
                  static_cast<float>(e->height)};
    double angle = 0;
    if (right.length() > 0 && upLength > 0) angle = std::atan2(right.y, right.x) * 57.29578;
    if (std::fabs(angle) < 0.25) SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

}  // namespace corvane::Sumvale::Desktop
