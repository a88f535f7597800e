// The picture a window without a GPU shows (cairo) against the one SDL's renderer backend
// draws from the same frame (the GPU's way, here on SDL's software rasterizer): every screen
// the same within a small tolerance, so the two ways of drawing the window look alike.
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/bot.hpp"
#include "support/in_process_game.hpp"
#include "support/software_canvas.hpp"

namespace {

using simtest::Json;

// Edges come out smoother with cairo than with SDL's rasterizer, so a pixel beside an edge
// of the reference may differ a lot; away from edges shapes, colours and layout may not.
constexpr double kMeanDifference = 2.5;   // levels per channel, over the whole picture
constexpr int kFar = 48;                  // levels in a channel that make a pixel differ
constexpr double kOffEdgeShare = 0.0005;  // of the pixels may differ away from every edge

struct Difference {
    double mean = 0;
    double farShare = 0;      // pixels that differ
    double offEdgeShare = 0;  // pixels that differ with no edge of the reference beside them
    int largest = 0;
};

int Step(const std::vector<uint8_t>& a, size_t i, const std::vector<uint8_t>& b, size_t j) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[i + c] - b[j + c]));
    return most;
}

Difference Compare(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& reference) {
    const int w = simtest::kCanvasWidth, h = simtest::kCanvasHeight;
    Difference d;
    long long sum = 0, far = 0, offEdge = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(picture[i + c] - reference[i + c]);
            const int step = Step(picture, i, reference, i);
            d.largest = std::max(d.largest, step);
            if (step <= kFar) continue;
            ++far;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                    edge = Step(reference, i, reference, (static_cast<size_t>(ny) * w + nx) * 4) > kFar;
                }
            offEdge += !edge;
        }
    const double pixels = static_cast<double>(w) * h;
    d.mean = static_cast<double>(sum) / (3 * pixels);
    d.farShare = static_cast<double>(far) / pixels;
    d.offEdgeShare = static_cast<double>(offEdge) / pixels;
    return d;
}

void ExpectAlike(const std::vector<uint8_t>& cairo, const std::vector<uint8_t>& reference, const std::string& screen) {
    const Difference d = Compare(cairo, reference);
    std::printf("%-10s mean %.3f  differing %.3f %%, away from edges %.4f %%  largest %d\n", screen.c_str(), d.mean,
                d.farShare * 100, d.offEdgeShare * 100, d.largest);
    EXPECT_LE(d.mean, kMeanDifference) << screen;
    EXPECT_LE(d.offEdgeShare, kOffEdgeShare) << screen;
}

class DesktopPictureTest : public simtest::InProcessGameTest {
protected:
    void SetUp() override {
        simtest::InProcessGameTest::SetUp();
        if (!cairo.hasText || !reference.hasText) GTEST_SKIP() << "no font to draw text with";
    }

    void expectAlike(const std::string& screen) {
        ExpectAlike(cairo.draw(app->world()), reference.draw(app->world()), screen);
    }

    void enterLevel(int grade, int level, const std::string& mode) {
        run("click popupSelectingGrade/btnGrade" + std::to_string(grade));
        run("click popupSelectingLevel/btnLevel" + std::to_string(level));
        run("click " + simtest::ModeButton(mode));
        playRightUntil([](const Json& s) { return simtest::CanFire(s) && simtest::RightAnswerOnField(s) >= 0; }, 600);
        run("wait 0.6");
    }

    simtest::SoftwareCanvas cairo;
    simtest::RendererCanvas reference;
};

TEST(DesktopPicture, TheLoadingScreenLooksAsSdlDrawsIt) {
    simtest::SoftwareCanvas cairo;
    simtest::RendererCanvas reference;
    if (!cairo.hasText || !reference.hasText) GTEST_SKIP() << "no font to draw text with";
    simtest::TempDir dir;
    corvane::Sumvale::Scene::GameOptions options;
    options.dataDirectory = dir.path();
    options.screenWidth = simtest::kCanvasWidth;
    options.screenHeight = simtest::kCanvasHeight;
    corvane::Sumvale::Scene::GameApp app(options);
    app.start();
    std::ostringstream out;
    corvane::Sumvale::Driver::ScriptDriver driver(app, out);
    driver.runLine("step 4");
    ExpectAlike(cairo.draw(app.world()), reference.draw(app.world()), "loading");
}

TEST_F(DesktopPictureTest, EveryScreenLooksAsSdlDrawsIt) {
    expectAlike("home");
    run("click popupHome/btnSetting");
    run("wait 1");
    expectAlike("settings");
    run("click popupSetting/btnBack");
    run("wait 0.5");
    run("click popupHome/btnFeedback");
    run("wait 1");
    expectAlike("feedback");
    run("click popupFeedback/btnClose");
    run("click popupHome/btnPlay");
    run("wait 1");
    expectAlike("grade");
    run("click popupSelectingGrade/btnGrade1");
    run("wait 1");
    expectAlike("levels");
    run("click popupSelectingLevel/btnBack");
    run("wait 0.5");
    run("click popupSelectingGrade/btnGrade1");
    run("click popupSelectingLevel/btnLevel1");
    run("wait 1");
    expectAlike("mode");
    run("click popupSelectMode/btnBack");
    run("wait 0.5");
    run("click popupSelectingLevel/btnBack");
    run("wait 0.5");
    enterLevel(1, 1, "NORMAL");
    expectAlike("play");
    run("click popupInGame/btnPause");
    run("wait 1");
    expectAlike("pause");
    run("click popupPause/btnContinue");
    Json s = playRightUntil(simtest::LevelOver, 60 * 120);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << s.dump();
    run("wait 1.5");
    expectAlike("win");
    run("click popupEndgameWin/btnHome");
    run("wait 1.5");
    run("click popupHome/btnPlay");
    enterLevel(1, 1, "HARD");
    // Nobody touches the screen: the saucers wreck the town.
    for (int second = 0; second < 120 && !simtest::LevelOver(s = state()); ++second) run("wait 1");
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameLose")) << s.dump();
    run("wait 1.5");
    expectAlike("lose");
    run("click popupEndgameLose/btnHome");
    run("wait 1.5");
    run("click popupHome/btnPlay");
    enterLevel(-1, 5, "EASY");
    s = playRightUntil(
        [](const Json& st) {
            return !st["boss"].is_null() && simtest::CanFire(st) && simtest::RightAnswerOnField(st) >= 0;
        },
        60 * 300);
    ASSERT_FALSE(s["boss"].is_null()) << s.dump();
    run("wait 1");
    expectAlike("boss");
}

}  // namespace

#endif
