// The in-game board as the desktop draws it, on a 540x960 window and on a 1080x2340 phone:
// with the widest texts it shows, every text and picture on it shows whole, inside the
// screen and apart from the others, and so does the boss's health bar in a boss fight.
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "driver/script_driver.hpp"
#include "engine/ui.hpp"
#include "frontends/desktop/sdl_renderer_backend.hpp"
#include "frontends/desktop/sdl_text.hpp"
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/ship_boss.hpp"
#include "scene/art_kit.hpp"
#include "scene/game_app.hpp"
#include "support/sim_process.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/ui_manager.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using corvane::Sumvale::Desktop::SdlRendererBackend;
using corvane::Sumvale::Desktop::SdlText;
namespace Art = corvane::Sumvale::Scene::Art;

// Pixels, right and bottom included.
struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    bool overlaps(const PixelBox& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

class HudLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        std::tie(width, height) = GetParam();
        corvane::Sumvale::Scene::GameOptions options;
        options.dataDirectory = data.path();
        options.screenWidth = width;
        options.screenHeight = height;
        app = std::make_unique<corvane::Sumvale::Scene::GameApp>(options);
        app->start();
        driver = std::make_unique<corvane::Sumvale::Driver::ScriptDriver>(*app, out);
        for (const char* line : {"step 200", "wait 1.5", "click popupHome/btnPlay", "step 30",
                                 "click popupSelectingGrade/btnGrade1", "step 30", "click popupSelectingLevel/btnLevel1",
                                 "step 30", "click popupSelectMode/btnEasy", "wait 3"})
            driver->runLine(line);
        ASSERT_EQ(GameManager::Instance->currentGameState, GameState::PLAYING);

        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::string error;
        text = std::make_unique<SdlText>();
        ASSERT_TRUE(text->open(renderer, "/usr/share/fonts", error)) << error;
        backend = std::make_unique<SdlRendererBackend>(renderer, text.get());
    }
    void TearDown() override {
        backend.reset();
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    std::vector<uint8_t> picture() {
        app->frame(0);  // nothing moves, the draw list is made afresh
        engine::World& world = app->world();
        backend->clear(engine::Color{});
        backend->draw(world.drawList(), world.camera().worldToScreenMatrix(), SDL_Rect{0, 0, width, height});
        std::vector<uint8_t> rgba;
        backend->readPixels(SDL_Rect{0, 0, width, height}, rgba);
        return rgba;
    }
    // Where a part of the picture is: the pixels that change when `hide` takes it away.
    PixelBox inkOf(const std::function<void(bool)>& hide) {
        const std::vector<uint8_t> with = picture();
        hide(true);
        const std::vector<uint8_t> without = picture();
        hide(false);
        PixelBox box;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t at = (static_cast<size_t>(y) * width + x) * 4;
                if (!std::equal(with.begin() + at, with.begin() + at + 3, without.begin() + at)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        return box;
    }
    PixelBox inkOf(engine::Text& shown) {
        const std::string kept = shown.text;
        return inkOf([&](bool hide) { shown.text = hide ? "" : kept; });
    }
    PixelBox inkOf(engine::Node& node) {
        return inkOf([&](bool hide) { node.setActive(!hide); });
    }
    // Every part whole on the screen (not touching its edges) and apart from the others.
    void expectApartAndOnScreen(const std::vector<std::pair<std::string, PixelBox>>& parts) {
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto& [name, box] = parts[i];
            ASSERT_FALSE(box.empty()) << name << " is not drawn";
            EXPECT_GT(box.left, 0) << name;
            EXPECT_LT(box.right, width - 1) << name;
            EXPECT_GT(box.top, 0) << name;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(box.overlaps(parts[j].second)) << name << " and " << parts[j].first;
        }
    }

    corvane::Sumvale::UI::PopupInGame& board() { return *GameManager::Instance->uiManager->popupInGame; }

    int width = 0, height = 0;
    simtest::TempDir data;
    std::ostringstream out;
    std::unique_ptr<corvane::Sumvale::Scene::GameApp> app;
    std::unique_ptr<corvane::Sumvale::Driver::ScriptDriver> driver;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlText> text;
    std::unique_ptr<SdlRendererBackend> backend;
};

TEST_P(HudLayoutTest, EveryPartOfTheInGameBoardShowsWholeAndApart) {
    auto& hud = board();
    // The widest each text gets.
    hud.titleText->text = "KINDERGARTEN - 15";
    hud.questText->text = "19 + 42 + 9";
    hud.remainUfoText->text = "31/32";
    hud.remainWonderText->text = "5/5";
    engine::Node& counters = *hud.remainUfoText->node().parent();
    expectApartAndOnScreen({{"title", inkOf(*hud.titleText)},
                            {"question", inkOf(*hud.questText)},
                            {"kill counter", inkOf(*hud.remainUfoText)},
                            {"saucer picture", inkOf(*counters.findChild("Icon"))},
                            {"landmark counter", inkOf(*hud.remainWonderText)},
                            {"landmark picture", inkOf(*hud.remainWonderText->node().parent()->findChild("Icon"))},
                            {"pause", inkOf(*hud.btnPause)}});
}

TEST_P(HudLayoutTest, InABossFightTheHealthBarTakesTheKillCountersPlace) {
    auto& hud = board();
    hud.questText->text = "19 + 42 + 9";
    // What a boss fight shows: the boss with its bar, and no kill counter.
    auto* level = GameManager::Instance->levelManager;
    level->bossGroup->setActive(true);
    engine::Node& boss = level->bossLevelManager->shipBoss1->node();
    boss.setActive(true);
    hud.remainUfoText->node().parent()->setActive(false);
    expectApartAndOnScreen({{"title", inkOf(*hud.titleText)},
                            {"question", inkOf(*hud.questText)},
                            {"health bar", inkOf(*level->bossLevelManager->shipBoss1->healthBar)},
                            {"landmark counter", inkOf(*hud.remainWonderText)},
                            {"landmark picture", inkOf(*hud.remainWonderText->node().parent()->findChild("Icon"))},
                            {"pause", inkOf(*hud.btnPause)},
                            {"boss", inkOf([&](bool hide) { boss.getComponent<Art::ActorArt>()->setEnabled(!hide); })}});
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2340)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace

#endif
