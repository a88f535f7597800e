/*
 * Opens the fonts and turns a text primitive into a rendered line in two steps: Place() works out
 * size, colour, centre and turn in screen pixels, and render() makes the surface for them. A plain
 * Latin line is rendered in one go. Other lines are cut into runs, each drawn white in the face of
 * its script, joined on one baseline and then coloured. open() has to succeed before render() can
 * give anything. The caller owns the surface it gets.
 */
#include "frontends/desktop/text_faces.hpp"

#include <algorithm>
#include <cmath>

namespace corvane::Sumvale::Desktop {

namespace {

constexpr int kReferencePoints = 100;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Alpha, centre and turn are left out because they do not change the rendered pixels. White bold
// "Hi" at 24 pixels, left to right, gives "Hi", the separator, then "24b>16777215".
std::string TextSpot::key(const std::string& text) const {
    std::string k = text;
    k += '\x1f';
    k += std::to_string(pixelHeight);
    k += bold ? 'b' : 'r';
    k += rightToLeft ? '<' : '>';
    k += std::to_string((color.r << 16) | (color.g << 8) | color.b);
    return k;
}

TextFaces::~TextFaces() {
    // Faces that share a font have owned set on one of them alone, so no font is closed twice.
    // Fonts must be closed before TTF_Quit.
    for (Face* face : {&bold_, &regular_, &arabicBold_, &arabicRegular_, &han_, &hanBold_})
        if (face->owned) TTF_CloseFont(face->font);
    if (ttfStarted_) TTF_Quit();
}

bool TextFaces::openFace(Face& face, const std::string& path, std::string& error) {
    face.font = TTF_OpenFont(path.c_str(), kReferencePoints);
    if (!face.font) {
        error = "cannot open font " + path + ": " + TTF_GetError();
        return false;
    }
    face.owned = true;
    // Measured once at the reference size and used by render() to turn pixels into points. A font
    // 120 pixels high at 100 points gives 1.2, so a 24 pixel line is rendered at 20 points. The
    // minimum of 1 keeps that division away from zero.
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
        regular_.owned = false;
    } else if (!openFace(regular_, files.regular, error)) {
        return false;
    }
    // A missing or broken face of another script only leaves its letters to the Latin face.
    std::string ignored;
    if (!files.arabicRegular.empty()) openFace(arabicRegular_, files.arabicRegular, ignored);
    // Also true when both paths are empty or the regular face failed to open. The bold face is
    // then left without a font, and faceFor() falls back to Latin.
    if (files.arabicBold == files.arabicRegular) {
        arabicBold_ = arabicRegular_;
        arabicBold_.owned = false;
    } else if (!files.arabicBold.empty()) {
        openFace(arabicBold_, files.arabicBold, ignored);
    }
    // The same file is opened twice because the bold style belongs to the TTF_Font: with one
    // shared font, the regular text would turn bold too.
    if (!files.han.empty() && openFace(han_, files.han, ignored) && openFace(hanBold_, files.han, ignored)) {
        TTF_SetFontStyle(hanBold_.font, TTF_STYLE_BOLD);
        hanBold_.emboldened = true;
    }
    return true;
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
    spot.rightToLeft = p.rightToLeft;
    const engine::Vec2 right = m.applyVector(p.axisX), up = m.applyVector(p.axisY);
    // 57.29578 turns radians into degrees. Screen y grows downwards, so a right axis of (0, 1)
    // gives 90, a clockwise quarter turn. An axis of no length has no direction and counts as
    // unturned.
    spot.degrees = right.length() > 0 && up.length() > 0 ? std::atan2(right.y, right.x) * 57.29578 : 0;
    return true;
}

TextFaces::Face& TextFaces::faceFor(Script script, bool bold) {
    Face& latin = bold ? bold_ : regular_;
    Face& other = script == Script::Arabic ? (bold ? arabicBold_ : arabicRegular_)
                  : script == Script::Han  ? (bold ? hanBold_ : han_)
                                           : latin;
    return other.font ? other : latin;
}

// Draws in white whatever the spot's colour, as render() colours the joined line. Size, direction
// and script stay set on the shared font afterwards, so each use must set what it needs again.
SDL_Surface* TextFaces::renderRun(const TextRun& run, bool bold, int points) {
    static constexpr const char* kScriptNames[] = {"Latn", "Arab", "Hani"};
    Face& face = faceFor(run.script, bold);
    if (TTF_SetFontSize(face.font, points) != 0) return nullptr;
    // Both only steer the shaper; a font library without one draws the run as it comes.
    TTF_SetFontDirection(face.font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face.font, kScriptNames[static_cast<int>(run.script)]);
    return TTF_RenderUTF8_Blended(face.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
}

SDL_Surface* TextFaces::render(const std::string& text, const TextSpot& spot) {
    Face& latin = spot.bold ? bold_ : regular_;
    if (!latin.font) return nullptr;
    // Every face at the Latin face's size, so all scripts of a line share one em.
    const int points =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(spot.pixelHeight) / latin.heightPerPoint)));
    const std::vector<TextRun> runs = LayOutRuns(text, spot.rightToLeft);
    if (runs.size() == 1 && runs[0].script == Script::Latin && !runs[0].rightToLeft) {
        if (TTF_SetFontSize(latin.font, points) != 0) return nullptr;
        TTF_SetFontDirection(latin.font, TTF_DIRECTION_LTR);
        return TTF_RenderUTF8_Blended(latin.font, text.c_str(), spot.color);
    }
    // Runs side by side from left to right, on one baseline.
    struct Drawn {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Drawn> drawn;
    int width = 0, above = 0, below = 0;
    for (const TextRun& run : runs) {
        SDL_Surface* surface = renderRun(run, spot.bold, points);
        if (!surface) continue;
        // Read after renderRun(), which has just set this face to the line's size; the ascent
        // depends on it.
        const int ascent = TTF_FontAscent(faceFor(run.script, spot.bold).font);
        drawn.push_back({surface, ascent});
        width += surface->w;
        above = std::max(above, ascent);
        below = std::max(below, surface->h - ascent);
    }
    SDL_Surface* line = drawn.empty() || width <= 0
                            ? nullptr
                            : SDL_CreateRGBSurfaceWithFormat(0, width, above + below, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    // Runs even when the line could not be made, since the run surfaces still have to be freed.
    for (const Drawn& d : drawn) {
        if (line) {
            // Runs do not overlap: each is copied as it is, its straight alpha kept.
            SDL_SetSurfaceBlendMode(d.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, above - d.ascent, d.surface->w, d.surface->h};
            SDL_BlitSurface(d.surface, nullptr, line, &at);
        }
        x += d.surface->w;
        SDL_FreeSurface(d.surface);
    }
    if (line) {
        // The runs were drawn white: the line takes its colour here, once.
        SDL_LockSurface(line);
        const uint32_t rgb = (static_cast<uint32_t>(spot.color.r) << 16) | (spot.color.g << 8) | spot.color.b;
        for (int y = 0; y < line->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(line->pixels) + y * line->pitch);
            for (int i = 0; i < line->w; ++i) row[i] = (row[i] & 0xFF000000u) | rgb;
        }
        SDL_UnlockSurface(line);
    }
    return line;
}

}  // namespace corvane::Sumvale::Desktop
