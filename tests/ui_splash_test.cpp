// The loading screen: the bar and its label as the game scene loads, then the hand-over.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scene/layout.hpp"
#include "scene/ui_builder.hpp"
#include "ui/splash.hpp"

namespace {

using corvane::Sumvale::UI::Splash;

// One row of the table below: how far the scene load has got, the fill the bar must show for it,
// and the exact text of the label. Load 0 already fills 0.1, while loads of 0.9 and 1 both fill
// 0.9.
struct ProgressCase {
    float load;
    float bar;
    const char* label;
};

class SplashProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(SplashProgress, BarAndLabelFollowTheLoad) {
    const ProgressCase c = GetParam();
    const float bar = Splash::LoadingBarValue(c.load);
    EXPECT_NEAR(bar, c.bar, 1e-6f);
    // The label is made from the value just computed, not from c.bar, because its whole percent
    // can turn on the last bits of the float.
    EXPECT_EQ(Splash::ProgressLabel(bar), c.label);
}

// 0.45 lands just below 0.6 in 32-bit arithmetic, so the label says 59.
INSTANTIATE_TEST_SUITE_P(Loads, SplashProgress,
                         ::testing::Values(ProgressCase{0.0f, 0.1f, "Loading... 10%"},
                                           ProgressCase{0.45f, 0.6f, "Loading... 59%"},
                                           ProgressCase{0.9f, 0.9f, "Loading... 90%"},
                                           ProgressCase{1.0f, 0.9f, "Loading... 90%"}));

TEST(SplashRoutine, LoadsTheGameSceneHoldsThenFadesOutOfTheWay) {
    constexpr float kFrame = 1.0f / 60;
    constexpr int kSteps = 10;
    engine::World world;
    world.camera().setPosition(corvane::Sumvale::Scene::Layout::kCameraPosition);
    auto& scenes = world.sceneManager();
    // Ten steps that build nothing: the load has to be spread out for the bar to be watched before
    // the hand-over.
    scenes.registerScene({"GamePlay", kSteps, [](engine::Scene&, int) {}, false});
    scenes.registerScene(
        {"Loading", 1, [](engine::Scene& scene, int) { corvane::Sumvale::Scene::BuildLoadingCanvas(scene); }, false});
    engine::Scene& loading = scenes.loadNow("Loading");
    Splash* splash = loading.root(0)->getComponent<Splash>();
    ASSERT_NE(splash, nullptr);
    // The text the scene was built with, kept so that the loop below knows the first loading frame
    // by the label changing.
    const std::string sceneText = splash->progressText->text;

    world.runFrame(kFrame);
    EXPECT_EQ(world.platform().sleepTimeout(), engine::Platform::kNeverSleep);
    // Starts at 1 for the frame already run above. The cap of 120 frames, two seconds, ends the
    // loop if the label never changes, and the time check then fails. Around a half-second intro,
    // 28 to 32 frames pass.
    int frames = 1;
    while (splash->progressText->text == sceneText && frames < 120) world.runFrame(kFrame), ++frames;
    // The intro takes half a second, then the first loading frame drops the bar to 0.1.
    EXPECT_NEAR(frames * kFrame, Splash::kIntroTime, 2.5f * kFrame);
    EXPECT_EQ(splash->progressText->text, "Loading... 10%");
    EXPECT_FLOAT_EQ(splash->loadingProgress->fillAmount, 0.1f);

    // Two frames more than the load has steps, enough for the game scene to exist while the
    // loading scene is still the active one.
    for (int i = 0; i < kSteps + 2; ++i) world.runFrame(kFrame);
    ASSERT_NE(world.scene("GamePlay"), nullptr);
    EXPECT_EQ(splash->progressText->text, "Loading... 90%");
    EXPECT_EQ(world.activeScene(), &loading);  // still holding

    // One second outlasts the hold, so the game scene is active; the fade has to be over within
    // the next quarter second.
    for (int i = 0; i < 60; ++i) world.runFrame(kFrame);
    EXPECT_EQ(world.activeScene(), world.scene("GamePlay"));
    for (int i = 0; i < 15; ++i) world.runFrame(kFrame);
    EXPECT_FLOAT_EQ(splash->canvasGroup->alpha, 0.0f);
    // The see-through canvas stays, but presses go past it.
    EXPECT_EQ(world.ui().hitTest(corvane::Sumvale::Scene::Layout::kPopupAnchor.xy()), nullptr);
}

// Moves and zooms the camera as it wakes, as the game scene does.
class CameraMover : public engine::Component {
public:
    // Position and zoom change in separate hooks, so a canvas that made up for only one of them
    // would still shift or change size on the screen.
    void onCreated() override { world().camera().setPosition({0, 3}); }
    void onSetUp() override { world().camera().setOrthographicSize(5.8f); }
};

// Where a node of the canvas is on the screen: its centre and its height there.
struct OnScreen {
    engine::Vec2 at;
    float height;
};

// The height is passed in the node's own units, a font size or an image's height, and scaled by
// the node and the camera: 0.5 at scale 2 and 100 pixels a unit gives 100 pixels. The camera is
// read at the call, so the result holds for the current frame only.
OnScreen Place(engine::World& world, const engine::Node& node, float height) {
    const engine::Camera& camera = world.camera();
    return {camera.worldToScreen(node.position().xy()), height * node.worldMatrix().scaleY() * camera.pixelsPerUnit()};
}

TEST(SplashRoutine, NothingMovesOnTheScreenWhileTheGameSceneTakesOver) {
    constexpr float kFrame = 1.0f / 60;
    engine::World world;
    // Fixes the middle of the screen at y 480, which the checks below rely on.
    world.camera().setScreenSize(540, 960);
    auto& scenes = world.sceneManager();
    scenes.registerScene({"GamePlay", 10,
                          [](engine::Scene& scene, int step) {
                              // The builder runs once for each of the ten steps; without this test
                              // each would add another camera mover.
                              if (step == 0) scene.createNode("Camera").addComponent<CameraMover>();
                          },
                          false});
    scenes.registerScene(
        {"Loading", 1, [](engine::Scene& scene, int) { corvane::Sumvale::Scene::BuildLoadingCanvas(scene); }, false});
    engine::Node& canvas = *scenes.loadNow("Loading").root(0);
    Splash& splash = *canvas.getComponent<Splash>();
    const engine::Text& title = *canvas.findChild("Title")->getComponent<engine::Text>();
    const engine::Image& bar = *canvas.findChild("BarBack")->getComponent<engine::Image>();

    world.runFrame(kFrame);
    // The places after the first frame are the reference that each later frame is held against.
    const OnScreen titleFirst = Place(world, title.node(), title.fontSize);
    const OnScreen barFirst = Place(world, bar.node(), bar.size.y);
    // Round the middle of the screen, the title above it and the bar below.
    EXPECT_NEAR((titleFirst.at.y + barFirst.at.y) / 2, 480, 960 * 0.1f);
    // Screen y grows downwards, so the title's must be the smaller. The average above would also
    // accept the two swapped.
    EXPECT_LT(titleFirst.at.y, 480);
    EXPECT_GT(barFirst.at.y, 480);
    int frames = 1;
    // Alpha is tested before the frame runs, so the frame that brings it to zero is measured too.
    // The cap of 600 frames ends the loop if the fade never finishes.
    for (; splash.canvasGroup->alpha > 0 && frames < 600; ++frames) {
        world.runFrame(kFrame);
        const OnScreen t = Place(world, title.node(), title.fontSize), b = Place(world, bar.node(), bar.size.y);
        ASSERT_NEAR(t.at.x, titleFirst.at.x, 0.5f) << "frame " << frames;
        ASSERT_NEAR(t.at.y, titleFirst.at.y, 0.5f) << "frame " << frames;
        ASSERT_NEAR(t.height, titleFirst.height, 0.5f) << "frame " << frames;
        ASSERT_NEAR(b.at.y, barFirst.at.y, 0.5f) << "frame " << frames;
        ASSERT_NEAR(b.height, barFirst.height, 0.5f) << "frame " << frames;
    }
    // The game scene must have taken over during the loop, or standing still would prove nothing.
    EXPECT_EQ(world.activeScene(), world.scene("GamePlay"));
    EXPECT_FLOAT_EQ(splash.canvasGroup->alpha, 0.0f);
}

}  // namespace
