#include "frontends/desktop/text_faces.hpp"

#include <algorithm>
#include <cmath>

namespace corvane::Sumvale::Desktop {

namespace {

constexpr int kReferencePoints = 100;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::string TextSpot::key(const std::string& text) const {
    std::string k = text;
    k += '\x1f';
    k += std::to_string(pixelHeight);
    k += bold ? 'b' : 'r';
    k += std::to_string((color.r << 16) | (color.g << 8) | color.b);
    return k;
}

TextFaces::~TextFaces() {
    if (bold_.font && bold_.font != regular_.font) TTF_CloseFont(bold_.font);
    if (regular_.font) TTF_CloseFont(regular_.font);
    if (ttfStarted_) TTF_Quit();
}

bool TextFaces::openFace(Face& face, const std::string& path, std::string& error) {
    face.font = TTF_OpenFont(path.c_str(), kReferencePoints);
    if (!face.font) {
        error = "cannot open font " + path + ": " + TTF_GetError();
        return false;
    }
    face.heightPerPoint = static_cast<float>(std::max(TTF_FontHeight(face.font), 1)) / kReferencePoints;
    return true;
}

bool TextFaces::open(const FontFiles& files, std::string& error) {
    files_ = files;
    if (!files.found()) {
        error = "no usable font (install fonts-comic-neue or fonts-dejavu-core, e.g. with scripts/install-deps)";
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    if (!openFace(bold_, files.bold, error)) return false;
    if (files.regular == files.bold) {
        regular_ = bold_;
        return true;
    }
    return openFace(regular_, files.regular, error);
}

bool TextFaces::Place(const engine::Primitive& p, const engine::Affine2& m, TextSpot& spot) {
    if (p.text.empty() || p.color.a <= 0) return false;
    // The primitive's size is already in world units; axes only give the direction.
    const float pixels = p.size * m.scaleY();
    if (pixels < 1 || pixels > 1024) return false;
    spot.pixelHeight = static_cast<int>(std::lround(pixels));
    spot.color = SDL_Color{Channel(p.color.r), Channel(p.color.g), Channel(p.color.b), 255};
    spot.alpha = Channel(p.color.a);
    spot.centre = m.apply(p.center);
    spot.bold = p.bold;
    const engine::Vec2 right = m.applyVector(p.axisX), up = m.applyVector(p.axisY);
    spot.degrees = right.length() > 0 && up.length() > 0 ? std::atan2(right.y, right.x) * 57.29578 : 0;
    return true;
}

SDL_Surface* TextFaces::render(const std::string& text, const TextSpot& spot) {
    Face& face = spot.bold ? bold_ : regular_;
    if (!face.font) return nullptr;
    const int points =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(spot.pixelHeight) / face.heightPerPoint)));
    if (TTF_SetFontSize(face.font, points) != 0) return nullptr;
    return TTF_RenderUTF8_Blended(face.font, text.c_str(), spot.color);
}

}  // namespace corvane::Sumvale::Desktop
