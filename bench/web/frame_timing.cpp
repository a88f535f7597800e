// A frame of game logic during play (the frame loop with its draw list, as the browser runs
// it), timed the same way natively and in the browser's wasm under node: `scripts/web bench`
// runs both and prints how much slower the wasm is. Not a Google Benchmark: that library is
// not there for emcc.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/script_driver.hpp"
#include "engine/audio.hpp"
#include "scene/game_app.hpp"

namespace {

namespace Scene = corvane::Sumvale::Scene;
using corvane::Sumvale::Driver::ScriptDriver;

void EnterLevel(ScriptDriver& driver) {
    for (const char* line :
         {"click popupHome/btnPlay", "wait 1", "click popupSelectingGrade/btnGrade1", "wait 1",
          "click popupSelectingLevel/btnLevel1", "wait 1", "click popupSelectMode/btnNormal", "wait 2"})
        driver.runLine(line);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    char pattern[] = "/tmp/sumvale-frame-timing-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    std::vector<double> batches;  // microseconds a frame, per 30 frames
    {
        Scene::GameOptions options;
        options.seed = 5;
        options.dataDirectory = pattern;
        options.screenWidth = 1080;
        options.screenHeight = 1920;
        Scene::GameApp app(options);
        app.start();
        std::ostringstream replies;
        ScriptDriver driver(app, replies);
        engine::NullAudioDevice audio;
        audio.start(app.world().audio());
        driver.setFrameHook([&audio] { audio.advance(ScriptDriver::kFrameTime); });
        driver.runLine("wait 3");
        EnterLevel(driver);
        for (int done = 0; done < frames;) {
            replies.str("");
            driver.runLine("state");
            const auto state = nlohmann::json::parse(replies.str());
            if (state["gameState"] != "PLAYING") {
                for (const char* home : {"click popupEndgameWin/btnHome", "click popupEndgameLose/btnHome", "wait 1"})
                    driver.runLine(home);
                EnterLevel(driver);
                continue;
            }
            if (state["allowToFire"] == true && done % 120 == 0)
                driver.runLine("answer " + std::to_string(state["lastQuest"]["result"].get<int>()));
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 30; ++i) {
                app.frame(ScriptDriver::kFrameTime);
                audio.advance(ScriptDriver::kFrameTime);
            }
            batches.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e6 /
                              30);
            done += 30;
        }
        // The median batch: other work on the machine only stretches some of them.
        std::nth_element(batches.begin(), batches.begin() + batches.size() / 2, batches.end());
        std::printf("frame of game logic during play: %.1f us (median of %zu batches of 30 frames)\n",
                    batches[batches.size() / 2], batches.size());
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return 0;
}
