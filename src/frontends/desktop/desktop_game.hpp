#pragma once
// The desktop game: an SDL window showing the game in its 9:16 area, mouse and touch as
// the pointer, Esc as the way back, F11 for fullscreen, sound through SDL, and the frame
// loop paced to the rate the game asks for. With a script it plays the driver's commands
// instead of a person and can take screenshots.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "frontends/common/screen_fit.hpp"
#include "frontends/desktop/desktop_options.hpp"

namespace corvane::Sumvale::Scene {
class GameApp;
}

namespace corvane::Sumvale::Desktop {

class SdlText;
class SdlRendererBackend;
class SdlAudioDevice;

class DesktopGame {
public:
    static constexpr const char* kFontRoot = "/usr/share/fonts";

    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Opens the window and plays until it is closed (or the script ends); the exit status.
    int run();

private:
    bool open();
    int playInteractive();
    int playScript();
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    engine::Vec2 toOutput(engine::Vec2 window) const;
    // False when the press lands outside the game area and is dropped.
    bool pointerDown(engine::Vec2 window);
    void pointerMove(engine::Vec2 window);
    void pointerUp(engine::Vec2 window);
    engine::Vec2 touchToWindow(float x, float y) const;
    void pressBack();
    void toggleFullscreen();
    void refit();
    SDL_Rect gameArea() const;
    void render();
    void present();
    void applyPlatformRequests();
    std::string screenshot(const std::vector<std::string>& args);

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlRendererBackend> backend_;
    std::unique_ptr<Scene::GameApp> app_;
    std::unique_ptr<SdlAudioDevice> audio_;
    engine::NullAudioDevice silentAudio_;
    bool silent_ = false;
    Frontend::ScreenFit fit_;
    bool quitRequested_ = false;
    bool scripted_ = false;
    // The primary pointer: the left mouse button or the first finger, never both.
    enum class Pointer { None, Mouse, Finger } pointer_ = Pointer::None;
    SDL_FingerID finger_ = 0;
    int sleepTimeout_ = 0;
    bool sleepApplied_ = false;
};

}  // namespace corvane::Sumvale::Desktop
