// Drawing cost of the desktop game at the default 540x960: turning a frame's draw list into
// triangles, and recorded frames of the home screen and of a level drawn by each backend.
#include <benchmark/benchmark.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "driver/script_driver.hpp"
#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"
#include "frontends/desktop/cairo_backend.hpp"
#include "frontends/desktop/cairo_text.hpp"
#include "frontends/desktop/font_files.hpp"
#include "frontends/desktop/sdl_text.hpp"
#include "frontends/desktop/text_faces.hpp"
#include "frontends/common/tessellator.hpp"
#include "scene/game_app.hpp"

namespace {

using corvane::Sumvale::Desktop::CairoBackend;
using corvane::Sumvale::Desktop::CairoText;
using corvane::Sumvale::Desktop::FontFiles;
using corvane::Sumvale::Desktop::SdlRendererBackend;
using corvane::Sumvale::Desktop::SdlText;
using corvane::Sumvale::Desktop::TextFaces;
using corvane::Sumvale::Frontend::Tessellator;

// The real game on a given screen, moved on by driver commands.
struct Game {
    explicit Game(const char* commands) {
        // mkdtemp writes the finished name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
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
        // The commands go to the driver one line at a time, so the game has reached its screen by
        // the time the constructor returns.
        for (std::string line; std::getline(in, line);) driver->runLine(line);
    }
    std::string dir;
    std::ostringstream out;
    // Members are destroyed in reverse order: the driver goes before the app and the stream it was
    // given references to. Keep it declared last.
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
    // Read once, before timing: the world is not advanced in the loop, so one matrix fits every
    // pass.
    const engine::Affine2 m = world.camera().worldToScreenMatrix();
    Tessellator t;
    for (auto _ : state) {
        // Without this, triangles would pile up from pass to pass, and the counters below would no
        // longer describe a single frame.
        t.clear();
        for (const engine::Primitive* p : world.drawList().sorted()) t.add(*p, m);
        benchmark::DoNotOptimize(t.indices().data());
    }
    state.counters["primitives"] = static_cast<double>(world.drawList().size());
    // Three indices make one triangle, so 600 indices count as 200.
    state.counters["triangles"] = static_cast<double>(t.indices().size() / 3);
}

// Four seconds of the game's frames, recorded once, so every backend draws the very same
// pictures; a draw follows its frame's predecessor as in the window.
struct Recording {
    static constexpr int kFrames = 240;
    explicit Recording(const char* commands) {
        Game game(commands);
        // One matrix serves all the recorded frames, so a recorded screen must keep its camera
        // still.
        matrix = game.app->world().camera().worldToScreenMatrix();
        for (int i = 0; i < kFrames; ++i) {
            game.app->frame(1.0f / 60);
            // The list is stored by value because the game is gone once this constructor ends.
            frames.push_back(game.app->world().drawList());
        }
    }
    // Wraps round, so a benchmark may ask for any number of frames: 239 is the last picture, 240
    // gives frame 0 again. At that step the picture jumps from the end of the recording to its
    // start.
    const engine::DrawList& frame(size_t i) const { return frames[i % frames.size()]; }
    std::vector<engine::DrawList> frames;
    engine::Affine2 matrix;
};

// The library may call a benchmark function several times while it settles on an iteration count;
// the static map keeps the game from being played again each time. Keys compare by address, not by
// text, so callers must pass the same constant to share a recording.
const Recording& Recorded(const char* commands) {
    static std::map<const char*, std::unique_ptr<Recording>> recorded;
    auto& r = recorded[commands];
    if (!r) r = std::make_unique<Recording>(commands);
    return *r;
}

// The fonts are opened on the first call only, and the outcome is kept. After a failure each
// caller gets null and its run is marked as skipped, which keeps its timed loop from running.
TextFaces* Faces(benchmark::State& state) {
    static TextFaces faces;
    static std::string error;
    static const bool opened = faces.open(FontFiles::Find(), error);
    if (!opened) state.SkipWithError(error.c_str());
    return opened ? &faces : nullptr;
}

// SDL's renderer backend on its software rasterizer; with `kept` the last picture is kept
// and only the parts that changed are drawn again.
void SdlSoftware(benchmark::State& state, const char* commands, bool kept) {
    const Recording& recording = Recorded(commands);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the backend and the text before the renderer they were built on is
        // destroyed; the surface, which the renderer draws into, goes last.
        SdlText text(renderer, Faces(state));
        SdlRendererBackend backend(renderer, &text);
        backend.setCaching(kept);
        size_t frame = 0;
        double redrawn = 0;
        for (auto _ : state) {
            backend.clear(engine::Color{});
            backend.draw(recording.frame(frame++), recording.matrix, SDL_Rect{0, 0, 540, 960});
            redrawn += backend.redrawnShare();
        }
        // The mean share per draw: shares of 1.0, 0.2 and 0.3 over three frames give 0.5.
        state.counters["redrawn"] = redrawn / static_cast<double>(frame);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// cairo into a kept 32-bit picture, as a window without a GPU draws; with `kept` off every
// frame is painted whole.
void Cairo(benchmark::State& state, const char* commands, bool kept) {
    const Recording& recording = Recorded(commands);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    {
        CairoText text(Faces(state));
        CairoBackend backend(&text);
        // The backend paints straight into the surface's memory; the pitch is the length of a row
        // in bytes, which may exceed width times four.
        backend.setTarget(surface->pixels, 540, 960, surface->pitch);
        size_t frame = 0;
        double redrawn = 0;
        for (auto _ : state) {
            // Dropping the kept picture before each draw is what forces a whole repaint, and it is
            // timed along with the draw.
            if (!kept) backend.forget();
            backend.draw(recording.frame(frame++), recording.matrix, SDL_Rect{0, 0, 540, 960}, engine::Color{});
            redrawn += backend.redrawnShare();
        }
        state.counters["redrawn"] = redrawn / static_cast<double>(frame);
        // Detaches the backend from the pixels while they still exist, as the surface is freed
        // below.
        backend.setTarget(nullptr, 0, 0, 0);
    }
    SDL_FreeSurface(surface);
}

// What a kept picture pushes to the window against what really changed: over the recorded
// frames, the pixels of the rectangles a draw hands over to be shown, and the pixels that differ
// from the picture before it (a pushed pixel that did not change is work for nothing); and how
// many rectangles that takes, each one a request to the display.
void CairoPushedAgainstChanged(benchmark::State& state, const char* commands) {
    const Recording& recording = Recorded(commands);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    {
        CairoText text(Faces(state));
        CairoBackend backend(&text);
        backend.setTarget(surface->pixels, 540, 960, surface->pitch);
        backend.draw(recording.frame(0), recording.matrix, SDL_Rect{0, 0, 540, 960}, engine::Color{});
        std::vector<uint32_t> last(540 * 960);
        auto row = [&](int y) { return static_cast<const uint32_t*>(surface->pixels) + y * surface->pitch / 4; };
        auto keep = [&] {
            for (int y = 0; y < 960; ++y) std::copy(row(y), row(y) + 540, last.begin() + y * 540);
        };
        keep();
        double pushed = 0, changed = 0, pushes = 0;
        size_t frame = 1;
        for (auto _ : state) {
            for (const auto& r :
                 backend.draw(recording.frame(frame++), recording.matrix, SDL_Rect{0, 0, 540, 960}, engine::Color{})) {
                pushed += static_cast<double>(r.area());
                ++pushes;
            }
            for (int y = 0; y < 960; ++y)
                for (int x = 0; x < 540; ++x) changed += row(y)[x] != last[y * 540 + x] ? 1 : 0;
            keep();
        }
        const double frames = static_cast<double>(frame - 1);
        state.counters["pushed_px_per_frame"] = pushed / frames;
        state.counters["changed_px_per_frame"] = changed / frames;
        state.counters["pushed_per_changed"] = changed > 0 ? pushed / changed : 0;
        state.counters["pushes_per_frame"] = pushes / frames;
        backend.setTarget(nullptr, 0, 0, 0);
    }
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK_CAPTURE(Tessellate, home, kHome)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tessellate, playing, kPlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlSoftware, home_whole, kHome, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SdlSoftware, playing_whole, kPlaying, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SdlSoftware, home_kept, kHome, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SdlSoftware, playing_kept, kPlaying, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cairo, home_whole, kHome, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cairo, playing_whole, kPlaying, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cairo, home_kept, kHome, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cairo, playing_kept, kPlaying, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CairoPushedAgainstChanged, home, kHome)->Unit(benchmark::kMillisecond)->Iterations(239);
BENCHMARK_CAPTURE(CairoPushedAgainstChanged, playing, kPlaying)->Unit(benchmark::kMillisecond)->Iterations(239);

#endif
