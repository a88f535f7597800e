// sumvale-sim: the real game, headless, driven by commands on standard input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "driver/script_driver.hpp"
#include "engine/audio.hpp"
#include "scene/game_app.hpp"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: sumvale-sim [--seed N] [--data-dir DIR] [--platform desktop|android|ios|web]\n"
                 "                   [--screen WxH] [--remote-config FILE-OR-URL] [--product-name S]\n"
                 "                   [--device-model S] [--os S]\n"
                 "Reads driver commands on standard input and answers with JSON lines.\n");
}

bool ParseScreen(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
    corvane::Sumvale::Scene::GameOptions options;
    bool temporaryData = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--seed" && value(v)) {
            char* end = nullptr;
            options.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) return Usage(), 2;
        } else if (arg == "--data-dir" && value(v)) {
            options.dataDirectory = v;
            temporaryData = false;
        } else if (arg == "--platform" && value(v)) {
            if (v != "desktop" && v != "android" && v != "ios" && v != "web") return Usage(), 2;
            options.platform = v;
        } else if (arg == "--screen" && value(v)) {
            if (!ParseScreen(v, options.screenWidth, options.screenHeight)) return Usage(), 2;
        } else if (arg == "--remote-config" && value(v)) {
            options.remoteConfigSource = v;
        } else if (arg == "--product-name" && value(v)) {
            options.productName = v;
        } else if (arg == "--device-model" && value(v)) {
            options.deviceModel = v;
        } else if (arg == "--os" && value(v)) {
            options.operatingSystem = v;
        } else {
            std::fprintf(stderr, "sumvale-sim: bad option %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }
    std::filesystem::path tempDir;
    if (temporaryData) {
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
