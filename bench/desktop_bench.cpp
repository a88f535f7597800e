// Drawing cost of the desktop game: turning a frame's draw list into triangles, and a
// whole picture drawn by SDL's software renderer at the default 540x960.
#include <benchmark/benchmark.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <SDL.h>

#include <memory>
#include <sstream>

#include "driver/script_driver.hpp"
#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"
#include "frontends/desktop/font_files.hpp"
#include "frontends/desktop/sdl_text.hpp"
#include "frontends/desktop/text_faces.hpp"
#include "frontends/common/tessellator.hpp"
#include "scene/game_app.hpp"

namespace {

using corvane::Sumvale::Desktop::SdlRendererBackend;
using corvane::Sumvale::Desktop::FontFiles;
using corvane::Sumvale::Desktop::SdlText;
using corvane::Sumvale::Desktop::TextFaces;
using corvane::Sumvale::Frontend::Tessellator;

// The real game on a given screen, moved on by driver commands.
struct Game {
    explicit Game(const char* commands) {
        char pattern[] = "/tmp/sumvale-bench-XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "/tmp";
        corvane::Sumvale::Scene::GameOptions options;
        options.dataDirectory = dir;
        options.screenWidth = 540;
        options.screenHeight = 960;
        app = std::make_unique<corvane::Sumvale::Scene::GameApp>(options);
        app->start();
        driver = std::make_unique<corvane::Sumvale::Driver::ScriptDriver>(*app, out);
        std::istringstream in(commands);
        for (std::string line; std::getline(in, line);) driver->runLine(line);
    }
    std::string dir;
    std::ostringstream out;
    std::unique_ptr<corvane::Sumvale::Scene::GameApp> app;
    std::unique_ptr<corvane::Sumvale::Driver::ScriptDriver> driver;
};

const char* kHome = "step 200\nwait 1.5\n";
const char* kPlaying =
    "step 200\nwait 1.5\nclick popupHome/btnPlay\nwait 0.5\nclick popupSelectingGrade/btnGrade1\nwait 0.5\n"
    "click popupSelectingLevel/btnLevel1\nwait 0.5\nclick popupSelectMode/btnNormal\nwait 6\n";

void Tessellate(benchmark::State& state, const char* commands) {
    Game game(commands);
    auto& world = game.app->world();
    const engine::Affine2 m = world.camera().worldToScreenMatrix();
    Tessellator t;
    for (auto _ : state) {
        t.clear();
        for (const engine::Primitive* p : world.drawList().sorted()) t.add(*p, m);
        benchmark::DoNotOptimize(t.indices().data());
    }
    state.counters["primitives"] = static_cast<double>(world.drawList().size());
    state.counters["triangles"] = static_cast<double>(t.indices().size() / 3);
}

// A frame of the game, then its picture: with `cached` the last picture is kept and only
// the parts that changed are drawn again, as in the window.
void Draw(benchmark::State& state, const char* commands, bool cached) {
    Game game(commands);
    auto& world = game.app->world();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextFaces faces;
        std::string error;
        if (!faces.open(FontFiles::Find(), error)) state.SkipWithError(error.c_str());
        SdlText text(renderer, &faces);
        SdlRendererBackend backend(renderer, &text);
        backend.setCaching(cached);
        const engine::Affine2 m = world.camera().worldToScreenMatrix();
        for (auto _ : state) {
            state.PauseTiming();
            game.app->frame(1.0f / 60);
            state.ResumeTiming();
            backend.clear(engine::Color{});
            backend.draw(world.drawList(), m, SDL_Rect{0, 0, 540, 960});
        }
        state.counters["redrawn"] = backend.redrawnShare();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK_CAPTURE(Tessellate, home, kHome)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tessellate, playing, kPlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Draw, home, kHome, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, playing, kPlaying, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, home_kept_back, kHome, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, playing_kept_back, kPlaying, true)->Unit(benchmark::kMillisecond);

#endif
