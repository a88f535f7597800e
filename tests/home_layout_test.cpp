// The home screen on a 360x640 phone and the desktop's 540x960 window: every button a child
// presses is at least 44x44 CSS pixels and no two of them (nor the grown-ups' note, when it
// shows) overlap.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.hpp"
#include "driver/script_driver.hpp"
#include "driver/state_json.hpp"
#include "engine/ui.hpp"
#include "scene/game_app.hpp"
#include "support/sim_process.hpp"
#include "ui/popup_home.hpp"
#include "ui/ui_manager.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;

struct Box {
    std::string name;
    float left, top, right, bottom;  // screen pixels
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

class HomeLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        corvane::Sumvale::Scene::GameOptions options;
        options.dataDirectory = data.path();
        std::tie(options.screenWidth, options.screenHeight) = GetParam();
        app = std::make_unique<corvane::Sumvale::Scene::GameApp>(options);
        app->start();
        driver = std::make_unique<corvane::Sumvale::Driver::ScriptDriver>(*app, out);
        for (const char* line : {"step 200", "wait 1.5"}) driver->runLine(line);
    }
    Box onScreen(const std::string& name, engine::Vec2 a, engine::Vec2 b) const {
        const engine::Vec2 p = app->world().camera().worldToScreen(a), q = app->world().camera().worldToScreen(b);
        return {name, std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    }
    std::vector<Box> buttons() const {
        std::vector<Box> boxes;
        for (const auto& b : nlohmann::json::parse(corvane::Sumvale::Driver::ButtonBoxesJson()))
            boxes.push_back(onScreen(b["name"], {b["x0"], b["y0"]}, {b["x1"], b["y1"]}));
        return boxes;
    }

    simtest::TempDir data;
    std::ostringstream out;
    std::unique_ptr<corvane::Sumvale::Scene::GameApp> app;
    std::unique_ptr<corvane::Sumvale::Driver::ScriptDriver> driver;
};

TEST_P(HomeLayoutTest, EveryButtonIsFingertipSizedAndApart) {
    std::vector<Box> boxes = buttons();
    ASSERT_GE(boxes.size(), 6u);  // play, practice, settings, feedback, the child, parents
    // Pixels of the screen per CSS pixel of a 360 px wide phone.
    const float perCss = static_cast<float>(GetParam().first) / 360.0f;
    // The grown-ups' note, shown as it is after a problem with the saved progress.
    auto* home = GameManager::Instance->uiManager->popupHome;
    home->noticePanel->setActive(true);
    const auto& notice = *home->noticePanel->getComponent<engine::Image>();
    const engine::Vec2 centre = home->noticePanel->position().xy();
    boxes.push_back(onScreen("notice", centre - notice.size * 0.5f, centre + notice.size * 0.5f));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        if (box.name != "notice") {
            EXPECT_GE(box.right - box.left, 44 * perCss) << box.name;
            EXPECT_GE(box.bottom - box.top, 44 * perCss) << box.name;
        }
        EXPECT_GE(box.left, 0) << box.name;
        EXPECT_LE(box.right, static_cast<float>(GetParam().first)) << box.name;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(box.overlaps(boxes[j])) << box.name << " and " << boxes[j].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeLayoutTest, ::testing::Values(std::make_pair(360, 640), std::make_pair(540, 960)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
