/*
 * Turns SDL events into calls on the game and into requests that the game loop carries out itself.
 * handle() is the way in: quit, window and F11 events come back as a Request, while keys,
 * controller buttons and typed text go to the app, and mouse and finger events to the shared
 * pointer. Positions pass through toOutput() first, so the pointer is given picture pixels. The
 * list of open controllers ties the rest together: plug and unplug events change it, rumble()
 * walks it and the destructor closes what is left.
 */
#include "frontends/desktop/desktop_input.hpp"

#include "engine/world.hpp"
#include "scene/game_app.hpp"

namespace corvane::Sumvale::Desktop {

DesktopInput::DesktopInput(SDL_Window* window, Scene::GameApp& app, const Frontend::ScreenFit& fit, bool scripted)
    : window_(window), app_(app), scripted_(scripted), pointer_(app.world().input(), fit) {}

engine::Vec2 DesktopInput::toOutput(engine::Vec2 window) const {
    // Scales each axis by pixels over points: in a window 800 points wide with 1600 pixels, x =
    // 100 becomes 200. A size of zero on any side returns the point unscaled, which also keeps the
    // division away from zero.
    int ww = 1, wh = 1, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &ow, &oh);
    if (ow <= 0 || oh <= 0 || ww <= 0 || wh <= 0) return window;
    return {window.x * static_cast<float>(ow) / static_cast<float>(ww),
            window.y * static_cast<float>(oh) / static_cast<float>(wh)};
}

engine::Vec2 DesktopInput::touchToOutput(float x, float y) const {
    // The fraction becomes window points first, then pixels: 0.5 of 800 points is 400, which
    // toOutput() makes 800 when the window has 1600 pixels.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return toOutput({x * static_cast<float>(w), y * static_cast<float>(h)});
}

engine::Vec2 DesktopInput::mouseToOutput(int x, int y) const {
    return toOutput({static_cast<float>(x), static_cast<float>(y)});
}

// Controllers have to be closed while SDL is still running, so the owner must destroy this object
// before it calls SDL_Quit.
DesktopInput::~DesktopInput() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

void DesktopInput::pressKey(engine::Key key) { app_.pressKey(key); }

// Takes a device index, which is good only for opening; closeController() takes the instance id
// instead. Joysticks SDL has no controller mapping for are skipped, and a failed open is not
// stored, so the list holds no null.
void DesktopInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(controller);
}

void DesktopInput::rumble(int milliseconds) {
    // Both motors, the light one harder: a short buzz rather than a thump.
    constexpr Uint16 kHeavyMotor = 0x6000, kLightMotor = 0xC000;
    for (SDL_GameController* controller : controllers_)
        SDL_GameControllerRumble(controller, kHeavyMotor, kLightMotor, static_cast<Uint32>(milliseconds));
}

// Finds the controller by asking each open handle for its instance id. An id that was never opened
// matches nothing and changes nothing. The handle is closed before its entry is erased, and the
// return comes at once because erasing invalidates the iterator.
void DesktopInput::closeController(SDL_JoystickID id) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        controllers_.erase(it);
        return;
    }
}

// Writes `key` only when it returns true; otherwise the caller's value stays as it was.
bool DesktopInput::KeyOf(const SDL_Keysym& keysym, engine::Key& key) {
    const SDL_Keycode sym = keysym.sym;
    // Relies on Digit0 to Digit9 being consecutive in engine::Key, as SDL's codes are: SDLK_7
    // gives Digit0 + 7.
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (sym - SDLK_0));
        return true;
    }
    // SDL numbers the keypad 1 to 9 and then 0, so this range starts from Digit1 (keypad 3 gives
    // Digit1 + 2) and keypad 0 is left to the switch.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + (sym - SDLK_KP_1));
        return true;
    }
    switch (sym) {
        case SDLK_KP_0: key = engine::Key::Digit0; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = engine::Key::Enter; return true;
        case SDLK_BACKSPACE: key = engine::Key::Backspace; return true;
        case SDLK_TAB: key = (keysym.mod & KMOD_SHIFT) ? engine::Key::ShiftTab : engine::Key::Tab; return true;
        case SDLK_UP: key = engine::Key::Up; return true;
        case SDLK_DOWN: key = engine::Key::Down; return true;
        case SDLK_LEFT: key = engine::Key::Left; return true;
        case SDLK_RIGHT: key = engine::Key::Right; return true;
        case SDLK_SPACE: key = engine::Key::Space; return true;
        case SDLK_ESCAPE: key = engine::Key::Esc; return true;
        default: return false;
    }
}

bool DesktopInput::ControllerKeyOf(Uint8 button, engine::Key& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = engine::Key::Up; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = engine::Key::Down; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = engine::Key::Left; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = engine::Key::Right; return true;
        case SDL_CONTROLLER_BUTTON_A: key = engine::Key::Enter; return true;
        case SDL_CONTROLLER_BUTTON_B: key = engine::Key::Esc; return true;
        default: return false;
    }
}

// Works in two stages: the first switch serves scripted and interactive runs alike, the second
// only a person's play. An event that returns from the first never reaches the second.
DesktopInput::Request DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
        // SDL turns SIGTERM and SIGINT into SDL_QUIT as well.
        case SDL_QUIT: return Request::Quit;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED also comes when the program itself resizes the window, unlike RESIZED,
            // so both kinds of change lead to a refit.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Request::Refit;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Request::Quit;
            // What was on screen may be gone (covered, minimized, moved to another display).
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                return Request::Redraw;
            return Request::None;
        case SDL_KEYDOWN: {
            // A held key counts once. Without this, holding F11 would keep flipping fullscreen.
            if (e.key.repeat) return Request::None;
            if (e.key.keysym.sym == SDLK_F11) return Request::ToggleFullscreen;
            if (scripted_) return Request::None;
            engine::Key key{};
            if (KeyOf(e.key.keysym, key)) pressKey(key);
            return Request::None;
        }
        // `which` is a device index when a controller is added but an instance id when one is
        // removed, hence the two different parameter types.
        case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); return Request::None;
        case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which); return Request::None;
        default: break;
    }
    // Controllers are opened and closed in scripted runs too, but their buttons, like the pointer
    // and typed text, stop here.
    if (scripted_) return Request::None;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches carry SDL_TOUCH_MOUSEID and are dropped,
            // since the finger events below already report the same touch.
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
        // A child's name being typed in the children's picker.
        case SDL_TEXTINPUT: app_.typeText(e.text.text); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (engine::Key key{}; ControllerKeyOf(e.cbutton.button, key)) pressKey(key);
            break;
        default: break;
    }
    return Request::None;
}

}  // namespace corvane::Sumvale::Desktop
