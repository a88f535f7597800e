// Every text a child reads stands out from what is behind it and shows whole, and the
// numbers are big enough to read: measured on the desktop's own picture at 540x960, by
// drawing each screen with and without one text and looking at the pixels it changes. In
// English, in German (long words) and in the pseudo-language qps (every catalogue text in
// brackets and 40 % longer: a text outside brackets missed the catalogue).
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/ui.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/ufo_start_pos.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"
#include "support/software_canvas.hpp"
#include "ui/popup_base.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/popup_parent_gate.hpp"
#include "ui/custom_button.hpp"
#include "ui/ui_manager.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using simtest::Json;
using simtest::SoftwareCanvas;

constexpr double kMinContrast = 4.5;
constexpr double kNumberHeight = 0.045 * SoftwareCanvas::kHeight;   // saucer and board numbers
constexpr double kQuestionHeight = 0.06 * SoftwareCanvas::kHeight;  // the question
constexpr double kWholeShare = 0.97;  // of a text's pixels that must show where it is drawn

// Undoes the sRGB curve, turning a byte into linear light from 0 to 1. Luminance has to be summed
// from linear values, not from the raw bytes.
double Channel(uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// Reads three bytes from p and ignores the fourth. The weights add up to 1, so white gives 1 and
// black 0.
double Luminance(const uint8_t* p) { return 0.2126 * Channel(p[0]) + 0.7152 * Channel(p[1]) + 0.0722 * Channel(p[2]); }
// Takes its own copy because nth_element reorders it. An even count yields the upper middle value:
// {1, 2, 3, 4} gives 3. An empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// What one text adds to the picture.
struct Ink {
    int pixels = 0;                                              // pixels it changes at all
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;  // box of its strong strokes
    double contrast = 0;                                         // its strokes against what lies behind them
    int height() const { return bottom - top + 1; }
};

// Both pictures must be full-size, four bytes per pixel, row by row. The first pass finds how
// strongly the text changes the picture at its peak; the second sorts pixels by their share of
// that peak, so the cutoffs adapt to pale and to strong texts.
Ink Compare(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without) {
    const int n = SoftwareCanvas::kWidth * SoftwareCanvas::kHeight;
    std::vector<int> diff(static_cast<size_t>(n));
    int most = 0;
    for (int i = 0; i < n; ++i) {
        int d = 0;
        // The largest change in one colour channel counts, so a text that differs from its
        // background mainly in hue is still found.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(with[4 * i + c] - without[4 * i + c]));
        diff[static_cast<size_t>(i)] = d;
        most = std::max(most, d);
    }
    Ink ink;
    std::vector<double> stroke, behind;
    for (int i = 0; i < n; ++i) {
        const int d = diff[static_cast<size_t>(i)];
        // With a peak change of 200, pixels changed by 50 or less are dropped; with a peak of 60
        // the floor of 24 applies. If the peak itself is 24 or less nothing counts, and the
        // contrast ends up as 0.05 / 0.05 = 1.
        if (d <= std::max(24, most / 4)) continue;
        ++ink.pixels;
        behind.push_back(Luminance(&without[4 * static_cast<size_t>(i)]));
        // At least half the peak change is needed to widen the box, 100 for a peak of 200, so soft
        // edges don't make a text look taller than its strokes.
        if (d * 2 >= most) {
            const int x = i % SoftwareCanvas::kWidth, y = i / SoftwareCanvas::kWidth;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
        // Only pixels at 80 % of the peak or more, 160 of 200, give the stroke luminance. Edge
        // pixels blend text and background and would pull the median towards the background.
        if (d * 5 >= most * 4) stroke.push_back(Luminance(&with[4 * static_cast<size_t>(i)]));
    }
    const double a = Median(stroke), b = Median(behind);
    // Lighter over darker, so light text on dark and dark text on light are judged alike. The 0.05
    // also keeps the divisor above zero on black.
    ink.contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return ink;
}

// Active, non-empty texts below `node`, leaving out the labels of disabled buttons (which
// are meant to read as switched off).
void CollectTexts(engine::Node& node, std::vector<engine::Text*>& out) {
    if (!node.activeSelf()) return;
    if (auto* button = node.getComponent<engine::Button>(); button && !button->isInteractable()) return;
    if (auto* text = node.getComponent<engine::Text>(); text && text->enabled() && !text->text.empty())
        out.push_back(text);
    for (size_t i = 0; i < node.childCount(); ++i) CollectTexts(*node.child(i), out);
}

// What is left of a text once its bracketed parts are gone: only numbers, signs and the
// buttons' icons may be. A line wrapped out of a longer text may start or end inside brackets.
bool OnlyNumbersAndSignsOutsideBrackets(const std::string& text) {
    if (text == "X" || text == "II") return true;  // close and pause
    const std::string_view signs = "0123456789 +-x/=?:%()_<>!.,;";
    std::string outside;
    int depth = 0;
    for (const char c : text) {
        if (c == '[') ++depth;
        else if (c == ']' && depth > 0) --depth;
        else if (c == ']') outside.clear();  // what came before was inside, from the line above
        else if (depth == 0) outside += c;
    }
    return outside.find_first_not_of(signs) == std::string::npos;
}

class LegibilityTest : public simtest::InProcessGameTest, public ::testing::WithParamInterface<const char*> {
protected:
    LegibilityTest() { language = GetParam(); }

    void SetUp() override {
        simtest::InProcessGameTest::SetUp();
        if (!canvas.hasText) GTEST_SKIP() << "no font to draw text with";
    }

    std::vector<uint8_t> picture() {
        // The draw list is rebuilt for each shot because measure() changes the text and its layer
        // between shots.
        app->world().buildDrawList();
        return canvas.draw(app->world());
    }

    // Measures one text, and how much of it shows where it is drawn compared with drawn on top.
    Ink measure(engine::Text& text, double& wholeShare) {
        // Three shots are taken: as drawn, with the text empty, and with the text in front.
        // Nothing here steps the game in between, and both comparisons use the same empty shot, so
        // the differences come from the text alone.
        const std::vector<uint8_t> with = picture();
        const std::string saved = text.text;
        text.text.clear();
        const std::vector<uint8_t> without = picture();
        // The words must be back before the third shot, and the layer after it, because the game
        // goes on playing with this same object.
        text.text = saved;
        const int layer = text.layer;
        text.layer = INT_MAX / 2;
        const std::vector<uint8_t> onTop = picture();
        text.layer = layer;
        const Ink ink = Compare(with, without);
        const Ink whole = Compare(onTop, without);
        // If 970 pixels show in place and 1000 in front, the share is 0.97 and just passes. A text
        // that draws nothing even in front gets 0, which avoids dividing by zero and fails the
        // check.
        wholeShare = whole.pixels ? static_cast<double>(ink.pixels) / whole.pixels : 0;
        return ink;
    }

    // Every text of the popup reads: contrast, whole, inside the screen.
    void checkPopup(const std::string& popupName, const std::string& screen) {
        // The ASSERTs leave only this helper; the calling test carries on with its next step.
        GameManager* game = GameManager::Instance;
        ASSERT_TRUE(game && game->uiManager);
        corvane::Sumvale::UI::PopupBase* popup = nullptr;
        for (const auto& named : game->uiManager->NamedPopups())
            if (popupName == named.name) popup = named.popup;
        ASSERT_TRUE(popup && popup->IsShown()) << screen << ": " << popupName << " is not shown";
        std::vector<engine::Text*> texts;
        CollectTexts(popup->node(), texts);
        // Without this, a popup with no texts would pass with nothing measured.
        ASSERT_FALSE(texts.empty()) << screen;
        for (engine::Text* text : texts) check(*text, screen);
    }

    Ink check(engine::Text& text, const std::string& screen) {
        double whole = 0;
        const Ink ink = measure(text, whole);
        const std::string what = screen + ": \"" + text.text + "\" (" + text.node().name() + ")";
        if (language == "qps")
            EXPECT_TRUE(OnlyNumbersAndSignsOutsideBrackets(text.text)) << what << " missed the catalogue";
        std::printf("%-60s height %3d px  contrast %5.2f  shows %3.0f %%\n", what.c_str(), ink.height(), ink.contrast,
                    whole * 100);
        EXPECT_GT(ink.pixels, 0) << what << " draws nothing";
        EXPECT_GE(ink.contrast, kMinContrast) << what;
        EXPECT_GE(whole, kWholeShare) << what << " is partly covered";
        EXPECT_GT(ink.left, 0) << what << " runs off the screen";
        EXPECT_LT(ink.right, SoftwareCanvas::kWidth - 1) << what << " runs off the screen";
        return ink;
    }

    void checkQuestion(const std::string& screen) {
        auto* board = GameManager::Instance->uiManager->popupInGame;
        ASSERT_TRUE(board && board->questText);
        EXPECT_GE(check(*board->questText, screen + " question").height(), kQuestionHeight);
        // The longest questions fit too.
        const std::string asked = board->questText->text;
        // The long questions are put straight into the live label and measured like the real one,
        // whatever question the level happened to ask.
        for (const char* longest : {"19 + 42 + 9", "900 - 400"}) {
            board->questText->text = longest;
            EXPECT_GE(check(*board->questText, screen + " question").height(), kQuestionHeight);
        }
        // Play continues after this check, so the label gets back the question that was really
        // asked.
        board->questText->text = asked;
    }

    // Must start from the home popup. A grade of -1, as the boss stage uses, clicks "btnGrade-1".
    void enterLevel(int grade, int level, const std::string& mode) {
        run("click popupHome/btnPlay");
        run("click popupSelectingGrade/btnGrade" + std::to_string(grade));
        run("click popupSelectingLevel/btnLevel" + std::to_string(level));
        run("click " + simtest::ModeButton(mode));
        // Until the boards have unfolded with their numbers and settled.
        playRightUntil([](const Json& s) { return simtest::CanFire(s) && simtest::RightAnswerOnField(s) >= 0; }, 600);
        run("wait 0.6");
    }

    SoftwareCanvas canvas;
};

TEST_P(LegibilityTest, EveryMenuReads) {
    struct Screen {
        const char* name;
        std::vector<std::string> lines;  // from the screen before
        const char* popup;
    };
    const std::vector<Screen> screens = {
        {"home", {}, "popupHome"},
        {"settings", {"click popupHome/btnSetting", "wait 1"}, "popupSetting"},
        {"languages", {"click popupSetting/btnLanguage", "wait 1"}, "popupLanguage"},
        {"feedback",
         {"click popupLanguage/btnBack", "wait 0.5", "click popupSetting/btnBack", "wait 0.5",
          "click popupHome/btnFeedback", "wait 1"},
         "popupFeedback"},
        {"grade", {"click popupFeedback/btnClose", "click popupHome/btnPlay", "wait 1"}, "popupSelectingGrade"},
        {"levels of GRADE 3", {"click popupSelectingGrade/btnGrade3", "wait 1"}, "popupSelectingLevel"},
        {"levels of GRADE 1",
         {"click popupSelectingLevel/btnBack", "click popupSelectingGrade/btnGrade1", "wait 1"},
         "popupSelectingLevel"},
        {"mode", {"click popupSelectingLevel/btnLevel1", "wait 1"}, "popupSelectMode"},
    };
    for (const Screen& screen : screens) {
        for (const auto& line : screen.lines) run(line);
        checkPopup(screen.popup, screen.name);
    }
}

TEST_P(LegibilityTest, ALevelItsPauseAndItsWinRead) {
    enterLevel(1, 1, "NORMAL");
    checkPopup("popupInGame", "play");
    checkQuestion("play");
    int numbers = 0;
    for (const auto& entry : GameManager::Instance->levelManager->ufoList) {
        auto* ufo = entry.get();
        if (!ufo || !ufo->node().activeInHierarchy() || !ufo->answerText ||
            !ufo->answerText->node().activeInHierarchy())
            continue;
        EXPECT_GE(check(*ufo->answerText, "saucer number").height(), kNumberHeight);
        ++numbers;
    }
    EXPECT_GE(numbers, 2);

    run("click popupInGame/btnPause");
    checkPopup("popupPause", "pause");
    run("click popupPause/btnContinue");
    const Json s = playRightUntil(simtest::LevelOver, 60 * 120);
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameWin")) << s.dump();
    run("wait 1.5");
    checkPopup("popupEndgameWin", "win");
}

TEST_P(LegibilityTest, ABossStageReads) {
    enterLevel(-1, 5, "EASY");
    Json s = playRightUntil(
        [](const Json& st) {
            return !st["boss"].is_null() && simtest::CanFire(st) && simtest::RightAnswerOnField(st) >= 0;
        },
        60 * 300);
    ASSERT_FALSE(s["boss"].is_null()) << s.dump();
    run("wait 1");
    checkPopup("popupInGame", "boss");
    checkQuestion("boss");
    int numbers = 0;
    for (const auto& slot : GameManager::Instance->levelManager->ufoStartPosList) {
        if (!slot->text || !slot->text->node().activeInHierarchy()) continue;
        EXPECT_GE(check(*slot->text, "boss board number").height(), kNumberHeight);
        ++numbers;
    }
    EXPECT_GE(numbers, 2);
}

TEST_P(LegibilityTest, ALostLevelReads) {
    enterLevel(1, 1, "HARD");
    // Nobody touches the screen: the saucers wreck the town.
    Json s = state();
    for (int second = 0; second < 120 && !simtest::LevelOver(s); ++second) {
        run("wait 1");
        s = state();
    }
    ASSERT_TRUE(simtest::Has(s["popups"], "popupEndgameLose")) << s.dump();
    run("wait 1.5");
    checkPopup("popupEndgameLose", "lose");
}

// The parents' corner, the children's picker and the gate, after a level has been played.
TEST_P(LegibilityTest, TheParentsCornerReads) {
    enterLevel(1, 1, "EASY");
    playRightUntil(simtest::LevelOver, 6000);
    run("click popupEndgameWin/btnHome");
    run("wait 1.5");
    auto* ui = GameManager::Instance->uiManager;
    run("click popupHome/btnProfile");
    run("wait 0.5");
    checkPopup("popupProfiles", "children");
    run("click popupProfiles/btnClose");
    run("click popupHome/btnParents");
    checkPopup("popupParentGate", "gate");
    const engine::Vec3 hold = ui->popupParentGate->btnHold->node().position();
    run("press " + std::to_string(hold.x) + " " + std::to_string(hold.y));
    run("wait 3.1");
    run("release");
    checkPopup("popupParentGate", "gate question");
    // A wrong pick, and the gate closed with its countdown; then a grown-up's way through.
    const size_t wrong = ui->popupParentGate->choices()[0] == ui->popupParentGate->answer() ? 2 : 1;
    run("click popupParentGate/btnChoice" + std::to_string(wrong));
    checkPopup("popupParentGate", "gate closed");
    run("wait 10");
    run("press " + std::to_string(hold.x) + " " + std::to_string(hold.y));
    run("wait 3.1");
    run("release");
    const auto choices = ui->popupParentGate->choices();
    const size_t right = std::find(choices.begin(), choices.end(), ui->popupParentGate->answer()) - choices.begin();
    run("click popupParentGate/btnChoice" + std::to_string(right + 1));
    run("wait 0.5");
    checkPopup("popupParents", "parents' corner");
    // The facts tab: the grid's heads, its key and counts, the facts being learned, the fluency line.
    run("click popupParents/btnFacts");
    checkPopup("popupParents", "facts");
}

INSTANTIATE_TEST_SUITE_P(Languages, LegibilityTest, ::testing::Values("en", "de", "qps"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

#endif
