// The browser game's entry: the page (site/sumvale-page.js) loads the preferences into
// /sumvale before main runs, then calls these functions; everything here runs on the page's
// one thread. The page runs the frames (sumvale_frame), so that it can stop asking for them
// while the picture stands still.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frontends/web/web_game.hpp"

namespace {

using corvane::Sumvale::Web::CanvasPicture;
using corvane::Sumvale::Web::WebGame;

// The pointers are byte addresses in WebAssembly memory, so shifting right by 2 turns them into
// indices of 4-byte elements: address 4096 is index 1024. The subarrays are views of that memory,
// not copies, so the page has to use or copy them before the call returns. `count` is in floats,
// but `rectCount` is in rectangles of four ints each: 3 rectangles read 12 ints.
EM_JS(void, page_paint,
      (const float* numbers, int count, const char* texts, int textBytes, const int* rects, int rectCount,
       const int* area, float r, float g, float b),
      {
          Module.sumvalePaint(HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count), UTF8ToString(texts, textBytes),
                              HEAP32.subarray(rects >> 2, (rects >> 2) + rectCount * 4),
                              HEAP32.subarray(area >> 2, (area >> 2) + 4), [ r, g, b ]);
      });

EM_JS(void, page_save_preferences, (const char* file, const char* changes),
      { Module.sumvaleSavePreferences(UTF8ToString(file), UTF8ToString(changes)); });

EM_JS(void, page_open_url, (const char* url), { Module.sumvaleOpenUrl(UTF8ToString(url)); });

EM_JS(void, page_vibrate, (int milliseconds), { Module.sumvaleVibrate(milliseconds); });

EM_JS(void, page_language, (const char* code), { Module.sumvaleLanguage(UTF8ToString(code)); });

// Hands each request of the game straight to the page's script as raw pointers, valid only while
// the call runs.
struct Page : corvane::Sumvale::Web::PageCalls {
    void paint(const CanvasPicture& picture, const corvane::Sumvale::Frontend::PixelRect& area,
               engine::Color backdrop) override {
        // Flattened to x0, y0, x1, y1 per rectangle, the layout page_paint reads. The vector is a
        // member so that its storage is reused from one paint to the next.
        rects.clear();
        for (const auto& rect : picture.rects()) rects.insert(rects.end(), {rect.x0, rect.y0, rect.x1, rect.y1});
        const int box[4] = {area.x0, area.y0, area.x1, area.y1};
        // The rectangle count comes from the picture, not from `rects`, which is four times as
        // long.
        page_paint(picture.numbers().data(), static_cast<int>(picture.numbers().size()), picture.texts().data(),
                   static_cast<int>(picture.texts().size()), rects.data(), static_cast<int>(picture.rects().size()),
                   box, backdrop.r, backdrop.g, backdrop.b);
    }
    void savePreferences(const std::string& file, const std::string& changes) override {
        page_save_preferences(file.c_str(), changes.c_str());
    }
    void openUrl(const std::string& url) override { page_open_url(url.c_str()); }
    void vibrate(int milliseconds) override { page_vibrate(milliseconds); }
    void language(const std::string& code) override { page_language(code.c_str()); }
    std::vector<int> rects;
};

// Declared before `game`, which keeps a reference to it, so it is destroyed after it.
Page page;
// Null until main creates it; the exported functions use it directly, so the page may call them
// only after main has.
std::unique_ptr<WebGame> game;
std::string reply;
double lastFrame = 0;

// Turns the page's milliseconds into the seconds since the last frame: 1016 after 1000 gives
// 0.016. The subtraction is done in double, because a float would lose the fine part of a large
// clock value.
bool Frame(double now) {
    const bool painted = game->frame(static_cast<float>((now - lastFrame) / 1000.0));
    lastFrame = now;
    return painted;
}

// Keeps the text alive after the exported function returns. The functions that return text share
// this one buffer, so the page must copy a reply before it asks for another.
const char* Kept(std::string text) {
    reply = std::move(text);
    return reply.c_str();
}

}  // namespace

extern "C" {

// One frame at `now` (the page's clock, in ms); 1 when it changed the picture.
EMSCRIPTEN_KEEPALIVE int sumvale_frame(double now) { return Frame(now) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void sumvale_resize(int width, int height) { game->resize(width, height); }

EMSCRIPTEN_KEEPALIVE void sumvale_repaint() { game->repaint(); }

// `phase` must be a PointerPhase value: 0 down, 1 move, 2 up.
EMSCRIPTEN_KEEPALIVE void sumvale_pointer(int phase, int mouse, int id, float x, float y) {
    game->pointer(static_cast<WebGame::PointerPhase>(phase), mouse != 0, id, {x, y});
}

EMSCRIPTEN_KEEPALIVE int sumvale_way_back() { return game->wayBack() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int sumvale_key(const char* name) { return game->key(name) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int sumvale_type_text(const char* text) { return game->typeText(text) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int sumvale_wants_text() { return game->wantsText() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* sumvale_command(const char* line) { return Kept(game->command(line)); }

EMSCRIPTEN_KEEPALIVE const char* sumvale_state() { return Kept(game->state()); }

EMSCRIPTEN_KEEPALIVE const char* sumvale_button_boxes() { return Kept(game->buttonBoxes()); }

// One number comes back per call, so the page asks twice for a point: axis 0 gives x, any other
// value y.
EMSCRIPTEN_KEEPALIVE float sumvale_world_to_canvas(float x, float y, int axis) {
    const engine::Vec2 p = game->worldToCanvas({x, y});
    return axis == 0 ? p.x : p.y;
}

// `out` needs room for two floats per frame: 128 frames fill 256.
EMSCRIPTEN_KEEPALIVE void sumvale_mix_audio(float* out, int frames, int sampleRate) {
    game->mixAudio(out, frames, sampleRate);
}

EMSCRIPTEN_KEEPALIVE void sumvale_audio_running(int running) { game->setAudioRunning(running != 0); }

EMSCRIPTEN_KEEPALIVE int sumvale_keep_awake() { return game->keepAwake() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void sumvale_flush() { game->flush(); }

EMSCRIPTEN_KEEPALIVE int sumvale_preferences_from_elsewhere(const char* file, const char* changes) {
    return game->takePreferencesFromElsewhere(file, changes) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void sumvale_storage_problem(const char* problem) { game->reportStorageProblem(problem); }

}  // extern "C"

// argv: the seed, the canvas's size in device pixels, the parent gate's seed, the browser's
// languages (navigator.languages, comma-separated) and the page's ?lang= (this visit only).
int main(int argc, char** argv) {
    corvane::Sumvale::Scene::GameOptions options;
    options.platform = "web";
    options.dataDirectory = "/sumvale";
    options.recordOpenedUrls = false;
    options.screenWidth = 540;
    options.screenHeight = 960;
    // Each argument is read only if present, so a shorter argv leaves the later options at their
    // defaults.
    if (argc > 1) options.seed = std::strtoull(argv[1], nullptr, 10);
    if (argc > 4) options.gateSeed = std::strtoull(argv[4], nullptr, 10);
    if (argc > 5)
        for (std::string rest = argv[5]; !rest.empty();) {
            // "ar,en-US" adds "ar" and leaves "en-US"; the next pass finds no comma, takes the
            // whole rest and empties it, which ends the loop. An empty argument adds nothing.
            const size_t comma = rest.find(',');
            options.systemLanguages.push_back(rest.substr(0, comma));
            rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        }
    // A code the game does not know leaves the language option unset here.
    if (argc > 6 && corvane::Sumvale::Scene::GameApp::IsLanguageCode(argv[6])) options.language = argv[6];
    game = std::make_unique<WebGame>(options, page);
    // The size is taken only when both width and height were passed.
    game->resize(argc > 3 ? std::atoi(argv[2]) : 540, argc > 3 ? std::atoi(argv[3]) : 960);
    // Set before the first Frame, which then advances the game by zero seconds; from the initial 0
    // it would count all the time on the page's clock as one step.
    lastFrame = emscripten_get_now();
    Frame(lastFrame);  // the first picture before the page's first animation frame
    return 0;
}
