#pragma once
// How the window is drawn: by the GPU when there is one, else by SDL's own software
// rasterizer, which draws this picture faster than OpenGL emulated on the CPU.
#include <SDL.h>

namespace corvane::Sumvale::Desktop {

// Null (with SDL_GetError) when no renderer can be made for the window.
SDL_Renderer* CreateRenderer(SDL_Window* window);

}  // namespace corvane::Sumvale::Desktop
