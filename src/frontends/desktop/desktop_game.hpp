#pragma once
// The desktop game: an SDL window showing the game in its play area, sound through SDL,
// and the frame loop paced to the rate the game asks for. With a script it plays the
// driver's commands instead of a person and can take screenshots.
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

class DesktopInput;
class TextFaces;
class WindowPicture;
class SdlAudioDevice;

class DesktopGame {
public:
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
    void toggleFullscreen();
    void refit();
    SDL_Rect windowArea() const;
    void render();
    void present();
    void applyPlatformRequests();
    std::string screenshot(const std::vector<std::string>& args);

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    bool sdlStarted_ = false;
    std::unique_ptr<TextFaces> faces_;
    std::unique_ptr<WindowPicture> picture_;
    std::unique_ptr<Scene::GameApp> app_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<SdlAudioDevice> audio_;
    engine::NullAudioDevice silentAudio_;
    bool silent_ = false;
    Frontend::ScreenFit fit_;
    bool quitRequested_ = false;
    bool scripted_ = false;
    int sleepTimeout_ = 0;
    bool sleepApplied_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before it went fullscreen
};

}  // namespace corvane::Sumvale::Desktop
