#include "frontends/desktop/desktop_game.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "driver/script_driver.hpp"
#include "engine/platform.hpp"
#include "engine/world.hpp"
#include "frontends/common/png_file.hpp"
#include "frontends/desktop/app_icon.hpp"
#include "frontends/desktop/desktop_input.hpp"
#include "frontends/desktop/frame_pacer.hpp"
#include "frontends/desktop/renderer_choice.hpp"
#include "frontends/desktop/sdl_audio_device.hpp"
#include "frontends/desktop/text_faces.hpp"
#include "scene/game_app.hpp"

namespace corvane::Sumvale::Desktop {

namespace {

constexpr engine::Color kBackdrop = engine::Color::hex(0x05061a);
constexpr int kDefaultFrameRate = 60;
// A stall (a dragged window, a debugger) must not fling the game forward.
constexpr float kLongestFrame = 0.1f;

}  // namespace

DesktopGame::DesktopGame(DesktopOptions options)
    : options_(std::move(options)), fit_(options_.game.screenWidth, options_.game.screenHeight) {
    scripted_ = !options_.scriptPath.empty();
}

DesktopGame::~DesktopGame() {
    // The audio thread reads the mixer, so it stops before the world goes.
    if (audio_) audio_->stop();
    silentAudio_.stop();
    if (app_) app_->flush();
    if (app_) app_->world().platform().setVibrator(nullptr);  // it rumbles through the input
    input_.reset();
    app_.reset();
    picture_.reset();
    faces_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool DesktopGame::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        (void)std::fprintf(stderr, "sumvale: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Controllers are a way in of their own: without one (or without the subsystem) the
    // keyboard and the mouse still play.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Touch screens deliver fingers; the mouse events SDL makes up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int width = options_.game.screenWidth, height = options_.game.screenHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h) {
        // A short display still gets the whole picture, in the screen's shape.
        height = usable.h;
        width =
            static_cast<int>(static_cast<long long>(height) * options_.game.screenWidth / options_.game.screenHeight);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect screen;
    if (options_.fullscreen && SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
        // Without a window manager nobody else makes a fullscreen window as big as the screen.
        x = screen.x;
        y = screen.y;
        width = screen.w;
        height = screen.h;
    }
    window_ = SDL_CreateWindow("Sumvale", x, y, width, height, flags);
    if (!window_) {
        (void)std::fprintf(stderr, "sumvale: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    std::vector<uint8_t> icon = AppIcon::Render(64);
    if (!icon.empty()) {
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window_, s);
            SDL_FreeSurface(s);
        }
    }

    faces_ = std::make_unique<TextFaces>();
    std::string error;
    if (!faces_->open(FontFiles::Find(), error)) {
        (void)std::fprintf(stderr, "sumvale: %s\n", error.c_str());
        return false;
    }
    picture_ = CreateWindowPicture(window_, faces_.get());
    if (!picture_) {
        (void)std::fprintf(stderr, "sumvale: cannot draw into the window: %s\n", SDL_GetError());
        return false;
    }

    app_ = std::make_unique<Scene::GameApp>(options_.game);
    // Errors reach the terminal, from the first one on (a preference file kept aside is
    // logged before this line runs and handed on to the sink).
    app_->world().log().addSink(engine::Log::stderrSink(false));
    // Scripted runs list the links they would open; only a person gets a browser.
    if (!scripted_) app_->world().platform().setUrlOpener(std::make_unique<engine::DesktopUrlOpener>());
    input_ = std::make_unique<DesktopInput>(window_, *app_, fit_, scripted_);
    if (!scripted_) app_->world().platform().setVibrator([this](int milliseconds) { input_->rumble(milliseconds); });
    refit();

    audio_ = std::make_unique<SdlAudioDevice>();
    audio_->stepWhenRecording(scripted_ && !options_.scriptRealtime);
    if (!audio_->start(app_->world().audio())) {
        (void)std::fprintf(stderr, "sumvale: no sound (%s); playing silently\n", audio_->error().c_str());
        audio_.reset();
        // Nothing pulls the mixer now, so clips are moved on by the frame loop instead.
        silent_ = true;
        silentAudio_.start(app_->world().audio());
    }
    return true;
}

int DesktopGame::run() {
    // A person's game draws a new seed each launch; written the way a script takes it back.
    if (!scripted_) (void)std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(options_.game.seed));
    if (!open()) return 1;
    app_->start();
    return scripted_ ? playScript() : playInteractive();
}

void DesktopGame::refit() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    fit_.setWindowSize(w, h);
    picture_->invalidate();
    if (!app_) return;
    app_->setScreenSize(fit_.width(), fit_.height());
    app_->setWindowBeyond(fit_.x(), fit_.y(), fit_.beyondRight(), fit_.beyondBottom());
}

// The game's sky and ground fill the window, beyond the game area too.
SDL_Rect DesktopGame::windowArea() const { return SDL_Rect{0, 0, fit_.windowWidth(), fit_.windowHeight()}; }

void DesktopGame::render() {
    const engine::Camera& camera = app_->world().camera();
    engine::Affine2 m = engine::Affine2::translation({static_cast<float>(fit_.x()), static_cast<float>(fit_.y())}) *
                        camera.worldToScreenMatrix();
    picture_->draw(app_->world().drawList(), m, windowArea(), kBackdrop);
}

void DesktopGame::present() {
    render();
    picture_->show();
}

void DesktopGame::applyPlatformRequests() {
    int timeout = app_->world().platform().sleepTimeout();
    if (sleepApplied_ && timeout == sleepTimeout_) return;
    sleepTimeout_ = timeout;
    sleepApplied_ = true;
    if (timeout == engine::Platform::kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void DesktopGame::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect screen;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window manager the window keeps whatever size it is given: the screen's, then
    // its own again.
    if (!full && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    } else if (full && windowed_.w > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    refit();
}

void DesktopGame::pumpEvents() {
    for (SDL_Event e; SDL_PollEvent(&e);) {
        switch (input_->handle(e)) {
            case DesktopInput::Request::None: break;
            case DesktopInput::Request::Quit: quitRequested_ = true; break;
            case DesktopInput::Request::Refit: refit(); break;
            case DesktopInput::Request::Redraw: picture_->invalidate(); break;
            case DesktopInput::Request::ToggleFullscreen: toggleFullscreen(); break;
        }
    }
}

int DesktopGame::playInteractive() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacer pacer;
    float delta = 1.0f / kDefaultFrameRate;
    for (long long frame = 0; !quitRequested_ && (options_.frames < 0 || frame < options_.frames); ++frame) {
        pumpEvents();
        if (quitRequested_) break;
        app_->frame(delta);
        if (silent_) silentAudio_.advance(delta);
        present();
        applyPlatformRequests();

        const int rate = app_->world().platform().targetFrameRate();
        pacer.waitForNextFrame(rate > 0 ? rate : kDefaultFrameRate);
        const Uint64 now = SDL_GetPerformanceCounter();
        delta = std::min(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)),
                         kLongestFrame);
        last = now;
    }
    app_->flush();
    return 0;
}

std::string DesktopGame::screenshot(const std::vector<std::string>& args) {
    if (args.size() != 1) return "screenshot takes a file path";
    // The latest frame, read back before it is shown.
    render();
    SDL_Rect area = windowArea();
    std::vector<uint8_t> rgba;
    bool read = picture_->readPixels(area, rgba);
    picture_->show();
    if (!read) return std::string("cannot read the picture: ") + SDL_GetError();
    if (!Frontend::PngFile::Write(args[0], area.w, area.h, rgba)) return "cannot write " + args[0];
    return "";
}

int DesktopGame::playScript() {
    std::ifstream in(options_.scriptPath);
    if (!in) {
        (void)std::fprintf(stderr, "sumvale: cannot read the script %s\n", options_.scriptPath.c_str());
        return 2;
    }
    Driver::ScriptDriver driver(*app_, std::cout);
    driver.addCommand("screenshot", [this](const std::vector<std::string>& args) { return screenshot(args); });
    // Paced runs keep to 60 frames a second of wall time, each frame drawn and shown, with
    // the interactive loop's rule: a late frame moves the deadline on, never a burst.
    FramePacer pacer;
    driver.setFrameHook([&] {
        // A long `wait` still hears the window close and SIGTERM between its frames.
        pumpEvents();
        if (quitRequested_) {
            driver.stop();
            return;
        }
        if (silent_) silentAudio_.advance(Driver::ScriptDriver::kFrameTime);
        // A recorded run's sound keeps to the frames, one frame's worth at a time.
        if (audio_) audio_->release(SdlAudioDevice::kSampleRate / 60);
        present();
        applyPlatformRequests();
        if (options_.scriptRealtime) pacer.waitForNextFrame(kDefaultFrameRate);
    });
    bool running = true;
    for (std::string line; running && std::getline(in, line);) {
        // Lines that run no frame (a long run of queries) still notice a quit.
        pumpEvents();
        if (quitRequested_) driver.stop();
        running = driver.runLine(line);
    }
    if (running) driver.runLine("quit");
    return driver.anyRejected() ? 1 : 0;
}

}  // namespace corvane::Sumvale::Desktop
