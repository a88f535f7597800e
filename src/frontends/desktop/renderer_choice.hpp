#pragma once
// How the window is drawn: by the GPU through SDL's accelerated renderer when there is
// one, else by cairo straight into the window's own surface, repainting and showing only
// what changed (SDL's software renderer and OpenGL emulated on the CPU both cost a core).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/draw_list.hpp"

namespace corvane::Sumvale::Desktop {

class TextFaces;

class WindowPicture {
public:
    virtual ~WindowPicture() = default;
    // Draws the frame: `area` of the window shows the list, the rest the backdrop.
    virtual void draw(const engine::DrawList& list, const engine::Affine2& worldToScreen, const SDL_Rect& area,
                      engine::Color backdrop) = 0;
    // Puts what the last draw made on screen.
    virtual void show() = 0;
    // The window's picture was lost or changed size (exposed, resized, fullscreen): the
    // next draw paints all of it.
    virtual void invalidate() = 0;
    // The pixels of `area` after the last draw, RGBA, rows top to bottom, opaque.
    virtual bool readPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) = 0;
    // "gpu" or "cairo", for the log.
    virtual const char* kind() const = 0;
};

// Null (with SDL_GetError) when the window cannot be drawn at all. `faces` may be null (no
// text) and must outlive the picture.
std::unique_ptr<WindowPicture> CreateWindowPicture(SDL_Window* window, TextFaces* faces);

}  // namespace corvane::Sumvale::Desktop
