#pragma once
// The window's events for the game: mouse and touch as the game's one pointer, the keys
// and a game controller's D-pad, A and B as the game's keys (Esc and B the way back), and
// what the game loop must do about the window (quit, fit the picture again, draw it whole
// again, switch fullscreen).
#include <SDL.h>

#include <vector>

#include "engine/input.hpp"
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
    DesktopInput(SDL_Window* window, Scene::GameApp& app, const Frontend::ScreenFit& fit, bool scripted);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    Request handle(const SDL_Event& event);

    // The game's key for a keyboard key (digits and keypad digits alike) or a controller
    // button (the D-pad as the arrows, A as Enter, B as Esc); false for the others.
    static bool KeyOf(const SDL_Keysym& keysym, engine::Key& key);
    static bool ControllerKeyOf(Uint8 button, engine::Key& key);

    // Rumbles every open controller that can (the others ignore it).
    void rumble(int milliseconds);

private:
    // Window points to picture pixels: with a high-density display they differ.
    engine::Vec2 toOutput(engine::Vec2 window) const;
    // SDL gives finger positions as fractions of the window.
    engine::Vec2 touchToOutput(float x, float y) const;
    engine::Vec2 mouseToOutput(int x, int y) const;
    void pressKey(engine::Key key);
    // Opened as they are plugged in; SDL sends their buttons only while they are open.
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);

    SDL_Window* window_;
    Scene::GameApp& app_;
    bool scripted_;
    Frontend::PrimaryPointer pointer_;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace corvane::Sumvale::Desktop
