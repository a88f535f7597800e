// The keys' focus ring as the window shows it: round the button the focus names on every
// screen the keys reach, wide enough to see, and standing out from the button it rings
// and from whatever lies round it (a menu's backdrop, its panel, a neighbouring button).
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "engine/draw_list.hpp"
#include "engine/ui.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"
#include "support/software_canvas.hpp"
#include "ui/keyboard_control.hpp"
#include "ui/popup_parent_gate.hpp"
#include "ui/ui_manager.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
namespace UI = corvane::Sumvale::UI;
using engine::Vec2;

constexpr int kLooked = 40;        // pixels looked at beyond each side of the button
constexpr int kChanged = 40;       // levels in a channel that the ring must change a pixel by
constexpr double kContrast = 3.0;  // against the button and against what the ring covers
constexpr int kWidestPixels = 4;   // the ring's width that stands out from what it covers

struct Rgb {
    int r, g, b;
};

Rgb At(const std::vector<uint8_t>& rgba, Vec2 p) {
    const int x = std::clamp(static_cast<int>(std::lround(p.x)), 0, simtest::kCanvasWidth - 1);
    const int y = std::clamp(static_cast<int>(std::lround(p.y)), 0, simtest::kCanvasHeight - 1);
    const size_t i = (static_cast<size_t>(y) * simtest::kCanvasWidth + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

double Luminance(Rgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Changed(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kChanged;
}

// What the ring looks like beyond the middle of one side of the button, out along `out`
// (a screen direction of one pixel), from the picture with the ring and the one without.
// The ring may match what it covers in places (its dark gap over a night sky), so it spans
// from the first pixel it changes to the last.
struct SideLook {
    int first = -1, last = -1;  // pixels from the button's edge
    int standingOut = 0;        // pixels of the span 3:1 against what they cover
    double againstButton = 0;   // the pixel next to the button against the button's face
};

SideLook LookBeyond(const std::vector<uint8_t>& ringed, const std::vector<uint8_t>& plain, Vec2 edge, Vec2 out) {
    SideLook look;
    auto at = [&](const std::vector<uint8_t>& picture, int d) {
        return At(picture, edge + out * static_cast<float>(d));
    };
    for (int d = 0; d <= kLooked; ++d)
        if (Changed(at(ringed, d), at(plain, d))) {
            if (look.first < 0) look.first = d;
            look.last = d;
        }
    if (look.first < 0) return look;
    for (int d = look.first; d <= look.last; ++d)
        look.standingOut += Contrast(at(ringed, d), at(plain, d)) >= kContrast;
    // The pixel at the edge is partly the button's; the one after it is the ring's own.
    look.againstButton = Contrast(at(ringed, 1), at(plain, -4));
    return look;
}

struct RingCase {
    const char* name;
    std::vector<std::string> lines;  // driver lines from the home screen
    const char* focus;
};
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class FocusRingTest : public simtest::InProcessGameTest {
protected:
    void SetUp() override {
        simtest::InProcessGameTest::SetUp();
        if (!canvas.hasText) GTEST_SKIP() << "no font to draw text with";
    }

    void expectRingRound(const std::string& focus) {
        ASSERT_EQ(state()["focus"], focus);
        auto* keys = GameManager::Instance->uiManager->keyboard;
        ASSERT_TRUE(keys->RingShown());
        const engine::Button* button = keys->FocusedButton();
        const engine::Image* face = button->targetImage.get();
        ASSERT_NE(face, nullptr);

        // The same frame again without the ring: a frame of no time moves nothing else.
        const std::vector<uint8_t> ringed = canvas.draw(app->world());
        auto* ring = keys->node().getComponent<engine::Visual>();
        ASSERT_NE(ring, nullptr);
        ring->setEnabled(false);
        app->world().runFrame(0);
        const std::vector<uint8_t> plain = canvas.draw(app->world());
        ring->setEnabled(true);

        const engine::Affine2 toScreen = app->world().camera().worldToScreenMatrix() * button->node().worldMatrix();
        const Vec2 half = face->size * 0.5f;
        const struct {
            const char* name;
            Vec2 edge, outward;
        } sides[] = {{"left", {-half.x, 0}, {-1, 0}},
                     {"right", {half.x, 0}, {1, 0}},
                     {"top", {0, half.y}, {0, 1}},
                     {"bottom", {0, -half.y}, {0, -1}}};
        for (const auto& side : sides) {
            const Vec2 edge = toScreen.apply(side.edge);
            Vec2 out = toScreen.applyVector(side.outward);
            out = out * (1 / std::hypot(out.x, out.y));
            const SideLook look = LookBeyond(ringed, plain, edge, out);
            SCOPED_TRACE(side.name);
            ASSERT_GE(look.first, 0) << "no ring";
            EXPECT_GE(look.standingOut, kWidestPixels) << "of " << look.last - look.first + 1 << " pixels";
            EXPECT_GE(look.againstButton, kContrast);
        }
    }

    simtest::SoftwareCanvas canvas;
};

class FocusRingPicture : public FocusRingTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(FocusRingPicture, TheRingShowsRoundTheFocusedButton) {
    for (const std::string& line : GetParam().lines) run(line);
    expectRingRound(GetParam().focus);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FocusRingPicture,
    ::testing::Values(
        RingCase{"Home", {"key Tab", "key ShiftTab", "wait 0.5"}, "popupHome/btnPlay"},
        RingCase{"Grades", {"key Enter", "wait 1", "key Down"}, "popupSelectingGrade/btnGrade0"},
        RingCase{
            "Levels", {"key Enter", "wait 1", "key Enter", "wait 1", "key Right"}, "popupSelectingLevel/btnLevel2"},
        RingCase{"ClosedGrade",
                 {"key Enter", "wait 1", "key Up", "key Up", "key Enter", "wait 1"},
                 "popupSelectingLevel/btnBack"},
        RingCase{
            "Modes", {"key Enter", "wait 1", "key Enter", "wait 1", "key Enter", "wait 1"}, "popupSelectMode/btnEasy"},
        RingCase{"Practice", {"key Tab", "key Enter", "wait 1"}, "popupPractice/btnGrade-1"},
        RingCase{"Settings", {"key Tab", "key Tab", "key Enter", "wait 1"}, "popupSetting/btnBgSound"},
        RingCase{"Feedback", {"key Tab", "key Tab", "key Tab", "key Enter", "wait 1"}, "popupFeedback/btnEmail"},
        RingCase{"ParentGate", {"key ShiftTab", "key Enter", "wait 1"}, "popupParentGate/btnClose"},
        RingCase{"ChildrensPicker", {"key ShiftTab", "key ShiftTab", "key Enter", "wait 1"}, "popupProfiles/btnClose"},
        RingCase{"Pause",
                 {"key Enter", "wait 1", "key Enter", "wait 1", "key Enter", "wait 1", "key Enter", "wait 3", "key Esc",
                  "wait 1"},
                 "popupPause/btnContinue"},
        RingCase{"LoseBox",
                 {"key Enter", "wait 1", "key Enter", "wait 1", "key Enter", "wait 1", "key Down", "key Down",
                  "key Enter", "wait 60"},
                 "popupEndgameLose/btnContinue"}),
    [](const auto& info) { return std::string(info.param.name); });

// Behind the gate, which a grown-up passes with a finger held down and an answer tapped.
TEST_F(FocusRingTest, TheParentsCornerRingsItsButtons) {
    run("key ShiftTab");
    run("key Enter");
    run("wait 1");
    auto* gate = GameManager::Instance->uiManager->popupParentGate;
    const simtest::Json shown = state();
    for (const auto& b : shown["buttons"])
        if (b["name"] == "popupParentGate/btnHold") run("press " + b["x"].dump() + " " + b["y"].dump());
    run("wait " + std::to_string(UI::PopupParentGate::kHoldSeconds + 0.1f));
    run("release");
    ASSERT_TRUE(gate->asking());
    for (size_t i = 0; i < gate->choices().size(); ++i)
        if (gate->choices()[i] == gate->answer()) run("click popupParentGate/btnChoice" + std::to_string(i + 1));
    run("wait 1");
    ASSERT_EQ(state()["popups"].back(), "popupParents");
    run("key Tab");
    run("key ShiftTab");
    expectRingRound(state()["focus"].get<std::string>());
}

}  // namespace

#endif
