#pragma once
// The window's events for the game: mouse and touch as the game's one pointer, Esc as the
// way back, and what the game loop must do about the window (quit, fit the picture again,
// draw it whole again, switch fullscreen).
#include <SDL.h>

#include "engine/math.hpp"
#include "frontends/common/primary_pointer.hpp"
#include "frontends/common/screen_fit.hpp"

namespace corvane::Sumvale::Scene {
class GameApp;
}

namespace corvane::Sumvale::Desktop {

class DesktopInput {
public:
    enum class Request { None, Quit, Refit, Redraw, ToggleFullscreen };

    // `fit` is kept by reference, as the loop fits it to the window. In a scripted run the
    // script is the only player: the mouse, fingers and Esc are left alone.
    DesktopInput(SDL_Window* window, Scene::GameApp& app, const Frontend::ScreenFit& fit,
                 bool scripted);

    Request handle(const SDL_Event& event);

private:
    // Window points to picture pixels: with a high-density display they differ.
    engine::Vec2 toOutput(engine::Vec2 window) const;
    // SDL gives finger positions as fractions of the window.
    engine::Vec2 touchToOutput(float x, float y) const;
    engine::Vec2 mouseToOutput(int x, int y) const;
    void pressWayBack();

    SDL_Window* window_;
    Scene::GameApp& app_;
    bool scripted_;
    Frontend::PrimaryPointer pointer_;
};

}  // namespace corvane::Sumvale::Desktop
