#pragma once
// Text with SDL2_ttf: a friendly rounded font from the system's font packages (a plain
// sans as the fallback), rendered lines kept as textures in a small LRU cache.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.hpp"

namespace corvane::Sumvale::Desktop {

class SdlText {
public:
    static constexpr size_t kCacheSize = 160;

    SdlText() = default;
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The first of `names` found under `root` (searched recursively), in the order given;
    // empty when none is there.
    static std::string FindFont(const std::string& root, const std::vector<std::string>& names);
    static std::vector<std::string> BoldFontNames();
    static std::vector<std::string> RegularFontNames();

    // False with `error` set when TTF cannot start or no font is installed.
    bool open(SDL_Renderer* renderer, const std::string& fontRoot, std::string& error);
    const std::string& boldFontPath() const { return boldPath_; }
    const std::string& regularFontPath() const { return regularPath_; }

    // Draws a text primitive centred on its point, one line `size` world units high.
    void draw(const engine::Primitive& p, const engine::Affine2& worldToScreen);
    size_t cachedCount() const { return lru_.size(); }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Face {
        TTF_Font* font = nullptr;
        float heightPerPoint = 1;  // line height in pixels for one point of size
    };
    bool openFace(Face& face, const std::string& path, std::string& error);
    Entry* lookup(const std::string& text, int pixelHeight, bool bold, SDL_Color color);

    SDL_Renderer* renderer_ = nullptr;
    bool ttfStarted_ = false;
    Face bold_, regular_;
    std::string boldPath_, regularPath_;
    std::list<Entry> lru_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace corvane::Sumvale::Desktop
