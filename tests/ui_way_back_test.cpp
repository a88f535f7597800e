// The way back: Esc or a phone's back key taps the back button of the topmost popup.
#include <gtest/gtest.h>

#include <string>

#include "support/bot.hpp"
#include "support/in_process_game.hpp"
#include "ui/way_back.hpp"

namespace {

using simtest::Json;

// Drives the whole game through text commands and reads the result back as JSON. target() only
// looks up which button the back key would tap, while esc() presses it and returns the state
// afterwards, so a test checks the target first and then the effect.
class WayBackTest : public simtest::InProcessGameTest {
protected:
    std::string target() {
        auto t = corvane::Sumvale::UI::WayBack::Find();
        // With nothing to go back to, the lookup is empty and the name becomes "".
        return t ? t->name : "";
    }
    // The way back, then long enough for the tap and what it shows.
    Json esc() {
        // A helper that returns a value cannot use ASSERT, so a refused press is recorded and the
        // test goes on.
        EXPECT_TRUE(app->pressWayBack());
        run("step 30");
        return state();
    }
};

TEST_F(WayBackTest, WalksBackThroughTheMenus) {
    EXPECT_EQ(target(), "") << "nothing to go back to from home";
    // Called directly because esc() expects the press to be taken.
    EXPECT_FALSE(app->pressWayBack());
    run("click popupHome/btnPlay");
    run("step 30");
    EXPECT_EQ(target(), "popupSelectingGrade/btnBack");
    EXPECT_EQ(esc()["popups"], Json::array({"popupHome"}));

    // Each press closes one popup, so the walk goes forward again and one popup deeper.
    run("click popupHome/btnPlay");
    run("step 30");
    run("click popupSelectingGrade/btnGrade1");
    run("step 30");
    EXPECT_EQ(target(), "popupSelectingLevel/btnBack");
    EXPECT_EQ(esc()["popups"], Json::array({"popupSelectingGrade"}));
    run("click popupSelectingGrade/btnGrade1");
    run("step 30");
    run("click popupSelectingLevel/btnLevel1");
    run("step 30");
    EXPECT_EQ(target(), "popupSelectMode/btnBack");
    EXPECT_EQ(esc()["popups"], Json::array({"popupSelectingLevel"}));
    run("click popupSelectingLevel/btnLevel1");
    run("step 30");
    run("click popupSelectMode/btnNormal");
    run("step 10");
    // Ten steps after the choice the fade is still running, and no button may be offered until it
    // ends.
    EXPECT_EQ(target(), "") << "the fade covers the screen";

    run("wait 3");
    ASSERT_EQ(state()["gameState"], "PLAYING");
    EXPECT_EQ(target(), "popupInGame/btnPause");
    Json s = esc();
    // During play the back key pauses, and pressed again it continues. The list is searched for
    // the pause popup rather than compared whole.
    EXPECT_TRUE(simtest::Has(s["popups"], "popupPause"));
    EXPECT_EQ(s["timeScale"], 0);
    EXPECT_EQ(target(), "popupPause/btnContinue");
    // Time is stopped here, yet the tap on btnContinue must still go through and set the scale
    // back to 1.
    s = esc();
    EXPECT_FALSE(simtest::Has(s["popups"], "popupPause"));
    EXPECT_EQ(s["timeScale"], 1);
}

TEST_F(WayBackTest, ClosesSettingsAndFeedback) {
    run("click popupHome/btnSetting");
    run("step 30");
    EXPECT_EQ(target(), "popupSetting/btnBack");
    // Back at home alone, which the next click needs.
    EXPECT_EQ(esc()["popups"], Json::array({"popupHome"}));
    run("click popupHome/btnFeedback");
    run("step 30");
    EXPECT_EQ(target(), "popupFeedback/btnClose");
    EXPECT_EQ(esc()["popups"], Json::array({"popupHome"}));
}

TEST_F(WayBackTest, ClosesTheChildrensPickerAndTheParentGate) {
    run("click popupHome/btnProfile");
    run("step 30");
    EXPECT_EQ(target(), "popupProfiles/btnClose");
    EXPECT_EQ(esc()["popups"], Json::array({"popupHome"}));
    run("click popupHome/btnParents");
    run("step 30");
    // The gate is left by its close button, with no question answered.
    EXPECT_EQ(target(), "popupParentGate/btnClose");
    EXPECT_EQ(esc()["popups"], Json::array({"popupHome"}));
}

}  // namespace
