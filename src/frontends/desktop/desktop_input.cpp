/*
 * Turns each SDL event into a call on the game's pointer, a way back, or a Request that the caller
 * carries out on the window. handle() takes window and key events first, so closing, resizing and
 * F11 work in a scripted run too; mouse and finger events are reached only when a person plays.
 * Their positions go through toOutput() before the pointer gets them, so the pointer works in the
 * window's pixels, not its points.
 */
#include "frontends/desktop/desktop_input.hpp"

#include "engine/world.hpp"
#include "scene/game_app.hpp"

namespace corvane::Sumvale::Desktop {

// Neither the window nor the app is owned, and both are used by later events, so both must outlive
// this object.
DesktopInput::DesktopInput(SDL_Window* window, Scene::GameApp& app,
                           const Frontend::ScreenFit& fit, bool scripted)
    : window_(window), app_(app), scripted_(scripted), pointer_(app.world().input(), fit) {}

// Each axis is scaled by pixels over points: in a 540x960 window backed by 1080x1920 pixels, (100,
// 200) becomes (200, 400). The sizes are asked for on every call, so nothing has to be updated
// after a resize.
engine::Vec2 DesktopInput::toOutput(engine::Vec2 window) const {
    int ww = 1, wh = 1, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &ow, &oh);
    // A zero window size would divide by zero, and a zero pixel size would pull every point to the
    // corner; the point is passed on unscaled instead.
    if (ow <= 0 || oh <= 0 || ww <= 0 || wh <= 0) return window;
    return {window.x * ow / ww, window.y * oh / wh};
}

// The fractions become window points first: a finger at (0.5, 0.5) of a 540x960 window is at (270,
// 480).
engine::Vec2 DesktopInput::touchToOutput(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return toOutput({x * static_cast<float>(w), y * static_cast<float>(h)});
}

engine::Vec2 DesktopInput::mouseToOutput(int x, int y) const {
    return toOutput({static_cast<float>(x), static_cast<float>(y)});
}

void DesktopInput::pressWayBack() {
    // A held pointer owns the press; a second one would be lost in the middle of it.
    if (pointer_.held()) return;
    app_.pressWayBack();
}

DesktopInput::Request DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
        // SDL turns SIGTERM and SIGINT into SDL_QUIT as well.
        case SDL_QUIT: return Request::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Request::Refit;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Request::Quit;
            // What was on screen may be gone (covered, minimized, moved to another display).
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                return Request::Redraw;
            return Request::None;
        case SDL_KEYDOWN:
            // A held key sends repeats, which would flip fullscreen back and forth or go back
            // several steps.
            if (e.key.repeat) return Request::None;
            if (e.key.keysym.sym == SDLK_F11) return Request::ToggleFullscreen;
            if (e.key.keysym.sym == SDLK_ESCAPE && !scripted_) pressWayBack();
            return Request::None;
        default: break;
    }
    if (scripted_) return Request::None;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events from touches, marked with this id. The finger cases
            // below handle those touches, so taking both would report one tap twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_.mouseDown(mouseToOutput(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) pointer_.mouseMove(mouseToOutput(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_.mouseUp(mouseToOutput(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN: pointer_.fingerDown(e.tfinger.fingerId, touchToOutput(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: pointer_.fingerMove(e.tfinger.fingerId, touchToOutput(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP: pointer_.fingerUp(e.tfinger.fingerId, touchToOutput(e.tfinger.x, e.tfinger.y)); break;
        default: break;
    }
    return Request::None;
}

}  // namespace corvane::Sumvale::Desktop
