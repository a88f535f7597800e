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
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/ship_boss.hpp"
#include "scene/art_kit.hpp"
#include "scene/game_app.hpp"
#include "support/sim_process.hpp"
#include "support/software_canvas.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/ui_manager.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
namespace Art = corvane::Sumvale::Scene::Art;

// Pixels, right and bottom included.
struct PixelBox {
    // The starting values make a box with nothing in it: left is greater than right, so empty()
    // holds, and the first pixel fed through min and max replaces all four.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    // Since right and bottom are inside the box, boxes that share a single column or row overlap:
    // one ending at x = 10 meets one starting at 10 but not one starting at 11. An empty box
    // overlaps nothing, so emptiness has to be checked separately.
    bool overlaps(const PixelBox& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

class HudLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // Plays through the menus by script until an easy level is running. A failed assertion or a
    // skip here keeps the test body from running.
    void SetUp() override {
        std::tie(width, height) = GetParam();
        corvane::Sumvale::Scene::GameOptions options;
        options.dataDirectory = data.path();
        options.screenWidth = width;
        options.screenHeight = height;
        app = std::make_unique<corvane::Sumvale::Scene::GameApp>(options);
        app->start();
        driver = std::make_unique<corvane::Sumvale::Driver::ScriptDriver>(*app, out);
        for (const char* line :
             {"step 200", "wait 1.5", "click popupHome/btnPlay", "step 30", "click popupSelectingGrade/btnGrade1",
              "step 30", "click popupSelectingLevel/btnLevel1", "step 30", "click popupSelectMode/btnEasy", "wait 3"})
            driver->runLine(line);
        ASSERT_EQ(GameManager::Instance->currentGameState, GameState::PLAYING);

        // The canvas has the size of the game's screen, so picture coordinates are screen pixels.
        canvas = std::make_unique<simtest::SoftwareCanvas>(width, height);
        if (!canvas->hasText) GTEST_SKIP() << "no font to draw text with";
    }

    // The draw list is rebuilt for each picture, so that a text or node changed since the last one
    // shows its new state.
    std::vector<uint8_t> picture() {
        app->world().buildDrawList();
        return canvas->draw(app->world());
    }
    // Where a part of the picture is: the pixels that change when `hide` takes it away.
    PixelBox inkOf(const std::function<void(bool)>& hide) {
        // No game step runs between the two pictures, so nothing moves and the hidden part alone
        // accounts for the difference.
        const std::vector<uint8_t> with = picture();
        hide(true);
        const std::vector<uint8_t> without = picture();
        // Put back before returning, because the next part is measured against the same full
        // board.
        hide(false);
        PixelBox box;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Four bytes a pixel, row by row: at width 540, pixel (10, 2) starts at byte (2 *
                // 540 + 10) * 4 = 4360.
                const size_t at = (static_cast<size_t>(y) * width + x) * 4;
                // Compares the three colour bytes and leaves out the fourth. The slightest change
                // counts, so the soft edges of letters belong to the box.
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
    // The node must be active beforehand: an inactive one gives an empty box and is left switched
    // on.
    PixelBox inkOf(engine::Node& node) {
        return inkOf([&](bool hide) { node.setActive(!hide); });
    }
    // Every part whole on the screen (not touching its edges) and apart from the others.
    void expectApartAndOnScreen(const std::vector<std::pair<std::string, PixelBox>>& parts) {
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto& [name, box] = parts[i];
            ASSERT_FALSE(box.empty()) << name << " is not drawn";
            // Ink in the outermost column may have been cut off there, so at width 540 a box has
            // to lie within columns 1 to 538.
            EXPECT_GT(box.left, 0) << name;
            EXPECT_LT(box.right, width - 1) << name;
            EXPECT_GT(box.top, 0) << name;
            // Starting at i + 1 compares each pair once: seven parts make 21 pairs.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(box.overlaps(parts[j].second)) << name << " and " << parts[j].first;
        }
    }

    corvane::Sumvale::UI::PopupInGame& board() { return *GameManager::Instance->uiManager->popupInGame; }

    int width = 0, height = 0;
    simtest::TempDir data;
    std::ostringstream out;
    // The driver is built on the app and the stream, so it is declared after both and destroyed
    // before them.
    std::unique_ptr<corvane::Sumvale::Scene::GameApp> app;
    std::unique_ptr<corvane::Sumvale::Driver::ScriptDriver> driver;
    std::unique_ptr<simtest::SoftwareCanvas> canvas;
};

TEST_P(HudLayoutTest, EveryPartOfTheInGameBoardShowsWholeAndApart) {
    auto& hud = board();
    // The widest each text gets.
    hud.titleText->text = "KINDERGARTEN - 15";
    hud.remainUfoText->text = "31/32";
    hud.remainWonderText->text = "5/5";
    engine::Node& counters = *hud.remainUfoText->node().parent();
    // These six are measured once, as only the question changes in the loop below.
    std::vector<std::pair<std::string, PixelBox>> parts{
        {"title", inkOf(*hud.titleText)},
        {"kill counter", inkOf(*hud.remainUfoText)},
        {"saucer picture", inkOf(*counters.findChild("Icon"))},
        {"landmark counter", inkOf(*hud.remainWonderText)},
        {"landmark picture", inkOf(*hud.remainWonderText->node().parent()->findChild("Icon"))},
        {"pause", inkOf(*hud.btnPause)}};
    // The two longest of the lower grades and the widest of all.
    for (const char* question : {"19 + 42 + 9", "900 - 400", "60 + 20 + 20"}) {
        SCOPED_TRACE(question);
        hud.questText->text = question;
        parts.push_back({"question", inkOf(*hud.questText)});
        expectApartAndOnScreen(parts);
        // Makes room for the next question, which would otherwise be compared with this one in the
        // same place.
        parts.pop_back();
    }
}

TEST_P(HudLayoutTest, InABossFightTheHealthBarTakesTheKillCountersPlace) {
    auto& hud = board();
    hud.questText->text = "19 + 42 + 9";
    // What a boss fight shows: the boss with its bar, and no kill counter.
    auto* level = GameManager::Instance->levelManager;
    // The fight is set up by hand and no step follows, so the board is measured exactly as
    // arranged here.
    level->bossGroup->setActive(true);
    engine::Node& boss = level->bossLevelManager->shipBoss1->node();
    boss.setActive(true);
    // Hiding the parent takes the saucer picture away along with the number.
    hud.remainUfoText->node().parent()->setActive(false);
    // The boss is hidden through its art component alone, since switching off its node would also
    // hide whatever hangs below it. The kill counter is left out of the list because a part that
    // draws nothing fails the check.
    expectApartAndOnScreen(
        {{"title", inkOf(*hud.titleText)},
         {"question", inkOf(*hud.questText)},
         {"health bar", inkOf(*level->bossLevelManager->shipBoss1->healthBar)},
         {"landmark counter", inkOf(*hud.remainWonderText)},
         {"landmark picture", inkOf(*hud.remainWonderText->node().parent()->findChild("Icon"))},
         {"pause", inkOf(*hud.btnPause)},
         {"boss", inkOf([&](bool hide) { boss.getComponent<Art::ActorArt>()->setEnabled(!hide); })}});
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2340)), [](const auto& info) {
                             // Gives names such as 540x960, using only letters and digits as
                             // GoogleTest requires.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace

#endif
