// sumvale-sim: the real game, headless, driven by commands on standard input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "driver/script_driver.hpp"
#include "engine/audio.hpp"
#include "frontends/common/game_options_parser.hpp"
#include "scene/game_app.hpp"

namespace {

// 2026-03-02T16:00:00Z, a Monday afternoon.
constexpr int64_t kSimClockStartMs = 1772467200000;

void Usage() {
    (void)std::fprintf(stderr,
                       "usage: sumvale-sim [--seed N] [--data-dir DIR] [--platform desktop|android|ios|web]\n"
                       "                   [--screen WxH] [--remote-config FILE-OR-URL] [--product-name S]\n"
                       "                   [--device-model S] [--os S] [--now YYYY-MM-DDTHH:MM:SSZ]\n"
                       "                   [--lang en|es|fr|de|it|pt-BR|nl|pl|ar|zh-Hans|qps]\n"
                       "Reads driver commands on standard input and answers with JSON lines.\n");
}

}  // namespace

int main(int argc, char** argv) {
    using corvane::Sumvale::Frontend::GameOptionsParser;
    corvane::Sumvale::Scene::GameOptions options;
    const GameOptionsParser::Outcome parsed = GameOptionsParser::Parse(argc, argv, options);
    switch (parsed.kind) {
        case GameOptionsParser::Outcome::Kind::Run: break;
        case GameOptionsParser::Outcome::Kind::Help: Usage(); return 0;
        case GameOptionsParser::Outcome::Kind::BadValue: Usage(); return 2;
        case GameOptionsParser::Outcome::Kind::BadOption:
        case GameOptionsParser::Outcome::Kind::Final:  // the sim has no options of its own
            (void)std::fprintf(stderr, "sumvale-sim: bad option %s\n", parsed.option.c_str());
            Usage();
            return 2;
    }
    // The records' clock: a fixed instant unless told, so the same commands give the same replies.
    if (options.fixedClockStartMs < 0) options.fixedClockStartMs = kSimClockStartMs;
    std::filesystem::path tempDir;
    if (options.dataDirectory.empty()) {
        char pattern[] = "/tmp/sumvale-sim-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("sumvale-sim: temporary data directory");
            return 2;
        }
        tempDir = pattern;
        options.dataDirectory = tempDir.string();
    }
    bool rejected = false;
    {
        corvane::Sumvale::Scene::GameApp app(options);
        // Nobody looks at the picture here; the draw phase is most of a frame's cost.
        app.world().setDrawingEnabled(false);
        app.start();
        corvane::Sumvale::Driver::ScriptDriver driver(app, std::cout);
        // No sound card: voices still move on with unscaled time, so clips end on time.
        engine::NullAudioDevice audio;
        audio.start(app.world().audio());
        driver.setFrameHook([&audio] { audio.advance(corvane::Sumvale::Driver::ScriptDriver::kFrameTime); });
        driver.runAll(std::cin);
        audio.stop();
        rejected = driver.anyRejected();
    }
    if (!tempDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(tempDir, ignored);
    }
    return rejected ? 1 : 0;
}
