#pragma once
// The game's faces opened with SDL2_ttf (Latin bold and regular, Arabic bold and regular,
// Chinese), and where a text primitive lands on screen: what both ways of drawing the
// window share about text. A line of several scripts or directions is drawn run by run.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/draw_list.hpp"
#include "frontends/desktop/font_files.hpp"
#include "frontends/desktop/text_runs.hpp"

namespace corvane::Sumvale::Desktop {

// A text primitive in screen pixels.
struct TextSpot {
    int pixelHeight = 0;  // of one line
    SDL_Color color{};    // opaque; the alpha is apart
    uint8_t alpha = 255;
    engine::Vec2 centre{};
    double degrees = 0;  // clockwise turn on screen
    bool bold = false;
    bool rightToLeft = false;
    // A key naming the rendered line: same text, size, face, direction and colour.
    std::string key(const std::string& text) const;
};

class TextFaces {
public:
    TextFaces() = default;
    ~TextFaces();
    TextFaces(const TextFaces&) = delete;
    TextFaces& operator=(const TextFaces&) = delete;

    // False with `error` set when TTF cannot start or no usable font is installed.
    bool open(const FontFiles& files, std::string& error);
    const FontFiles& files() const { return files_; }

    // False when the primitive shows nothing (empty, clear, too small or too big).
    static bool Place(const engine::Primitive& p, const engine::Affine2& worldToScreen, TextSpot& spot);
    // The line as an ARGB8888 surface with straight alpha, or null.
    SDL_Surface* render(const std::string& text, const TextSpot& spot);

private:
    struct Face {
        TTF_Font* font = nullptr;
        float heightPerPoint = 1;  // line height in pixels for one point of size
        bool owned = false;        // closed by this face (another may share the font)
        bool emboldened = false;   // drawn bold by the font library: the face has no bold
    };
    bool openFace(Face& face, const std::string& path, std::string& error);
    // The face of a run; the Latin one when the script has none installed.
    Face& faceFor(Script script, bool bold);
    SDL_Surface* renderRun(const TextRun& run, bool bold, int points);

    bool ttfStarted_ = false;
    Face bold_, regular_, arabicBold_, arabicRegular_, han_, hanBold_;
    FontFiles files_;
};

}  // namespace corvane::Sumvale::Desktop
