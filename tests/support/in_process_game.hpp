#pragma once
// The real game in this process at the desktop's 540x960, moved on by driver commands and
// already on its home screen when a test starts.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/texts.hpp"
#include "driver/script_driver.hpp"
#include "scene/game_app.hpp"
#include "support/bot.hpp"
#include "support/sim_process.hpp"

namespace simtest {

class InProcessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        corvane::Sumvale::Scene::GameOptions options;
        options.dataDirectory = data.path();
        options.screenWidth = 540;
        options.screenHeight = 960;
        options.language = language;
        app = std::make_unique<corvane::Sumvale::Scene::GameApp>(options);
        app->start();
        driver = std::make_unique<corvane::Sumvale::Driver::ScriptDriver>(*app, out);
        run("step 200");
        run("wait 1.5");
    }
    void run(const std::string& line) {
        out.str("");
        driver->runLine(line);
        ASSERT_EQ(out.str().find("error"), std::string::npos) << line << ": " << out.str();
    }
    Json state() {
        out.str("");
        driver->runLine("state");
        return Json::parse(out.str());
    }

    // Plays right answers until `done` holds, waiting for the field to show after each fade.
    template <class Done>
    Json playRightUntil(Done done, int maxFrames) {
        Json s = state();
        for (int frame = 0; frame < maxFrames && !done(s); ++frame) {
            const int n = CanFire(s) ? RightAnswerOnField(s) : -1;
            run(n >= 0 ? "answer " + std::to_string(n) : "step");
            s = state();
        }
        return s;
    }

    // The run's language, as --lang gives it; set before SetUp. The texts go back to the
    // language before it afterwards, for the tests that follow in this process.
    std::string language;
    struct KeepLanguage {
        Language before = Texts::InUse();
        ~KeepLanguage() { Texts::Use(before); }
    } keepLanguage;
    TempDir data;
    std::ostringstream out;
    std::unique_ptr<corvane::Sumvale::Scene::GameApp> app;
    std::unique_ptr<corvane::Sumvale::Driver::ScriptDriver> driver;
};

}  // namespace simtest
