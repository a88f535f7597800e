// The scripted driver's command line against any lines at all, on a game started as
// sumvale-sim starts it (drawing off, a null audio device advanced before every frame).
// Whatever the lines, the driver must not crash, and each line must answer with nothing
// or with exactly one line of valid JSON.
//
// Starting a game makes all of its sounds, which is most of a start's cost, so one game
// serves many inputs: it is started afresh, with an empty data directory, after an input
// that quits and after every kInputsPerGame inputs. An input that would play more than
// kFramesPerInput frames is cut short there by the driver's stop(), as a closed window
// cuts a script short (a `step 2000000000` is a fine command, but not one to wait for),
// and the game starts afresh too. Each input ends once the game's background work has
// finished, so none of it is under way between inputs.
//
// A failure may come from what earlier inputs did to the game, so every input given to the
// current game is kept in driver-replay-<pid>.txt in the working directory, the failing one
// last: piped into sumvale-sim (same seed, a fresh data directory) it replays the game from
// its start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "driver/script_driver.hpp"
#include "engine/audio.hpp"
#include "engine/main_thread_queue.hpp"
#include "fuzz_check.hpp"
#include "scene/game_app.hpp"
#include "scratch_directory.hpp"
#include "services/services.hpp"

using corvane::Sumvale::Driver::ScriptDriver;
using corvane::Sumvale::Scene::GameApp;
using corvane::Sumvale::Scene::GameOptions;

namespace {

constexpr int kInputsPerGame = 100;
constexpr int kFramesPerInput = 2 * 60 * 60;  // two minutes of game time

struct Game {
    std::unique_ptr<GameApp> app;
    std::ostringstream out;
    std::unique_ptr<ScriptDriver> driver;
    engine::NullAudioDevice audio;
    int inputs = 0;
    int framesThisInput = 0;
    std::string replay;  // every input given to this game, one after another

    Game() {
        const std::string dataDirectory = fuzz::ScratchDirectory() + "/data";
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
        GameOptions options;
        options.dataDirectory = dataDirectory;
        app = std::make_unique<GameApp>(options);
        app->world().setDrawingEnabled(false);
        app->start();
        driver = std::make_unique<ScriptDriver>(*app, out);
        audio.start(app->world().audio());
        driver->setFrameHook([this] {
            if (++framesThisInput > kFramesPerInput) driver->stop();
            audio.advance(ScriptDriver::kFrameTime);
        });
    }
    ~Game() {
        audio.stop();
        driver.reset();
        app.reset();
    }
};

std::unique_ptr<Game> game;

void WriteReplay() {
    static const std::string path = "driver-replay-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << game->replay;
}

void RequireOneJsonLineOrNothing(const std::string& reply) {
    if (reply.empty()) return;
    FUZZ_REQUIRE(reply.back() == '\n');
    const std::string line = reply.substr(0, reply.size() - 1);
    FUZZ_REQUIRE(line.find('\n') == std::string::npos);
    FUZZ_REQUIRE(nlohmann::json::accept(line));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game reaches the service locator until it is gone: it must go first at exit.
    corvane::Sumvale::Utils::Services::Current();
    std::atexit([] { game.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!game) game = std::make_unique<Game>();
    game->replay += input + "\n";
    WriteReplay();
    game->framesThisInput = 0;

    bool quit = false;
    for (size_t pos = 0; pos <= input.size() && !quit;) {
        size_t end = input.find('\n', pos);
        if (end == std::string::npos) end = input.size();
        quit = !game->driver->runLine(input.substr(pos, end - pos));
        RequireOneJsonLineOrNothing(game->out.str());
        game->out.str("");
        pos = end + 1;
    }
    game->app->world().mainThread().waitIdle();
    if (quit || ++game->inputs >= kInputsPerGame) game.reset();
    return 0;
}
