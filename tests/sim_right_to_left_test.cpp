// Arabic reads from the right: the menus' rows start on the right (each button where its
// English one stands, mirrored across the screen), and the lines read from the right from the
// first frame of a run that starts in Arabic.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "support/bot.hpp"
#include "support/in_process_game.hpp"
#include "support/sim_process.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;
using simtest::TempDir;

using Places = std::map<std::string, std::pair<double, double>>;

void Keep(const Json& state, Places& places) {
    for (const auto& b : state["buttons"])
        places[b["name"].get<std::string>()] = {b["x"].get<double>(), b["y"].get<double>()};
}

void Keep(SimProcess& sim, Places& places) { Keep(sim.state(), places); }

void Click(SimProcess& sim, const std::string& button, const std::string& opens) {
    ASSERT_EQ(sim.run("click " + button), "") << button;
    simtest::WaitForPopup(sim, opens);
    sim.send("wait 0.6");
}

// Every button on the menus with rows across: home, the settings, the languages, a grade's
// levels, the children's picker and the parent gate, and the parents' corner's report and
// facts with two children to step between.
Places MenuButtons(const std::string& language) {
    TempDir data;
    SimProcess sim({"--data-dir", data.path(), "--lang", language});
    Places places;
    simtest::WaitForHome(sim);
    Keep(sim, places);
    Click(sim, "popupHome/btnSetting", "popupSetting");
    Keep(sim, places);
    Click(sim, "popupSetting/btnLanguage", "popupLanguage");
    Keep(sim, places);
    Click(sim, "popupLanguage/btnBack", "popupSetting");
    Click(sim, "popupSetting/btnBack", "popupHome");
    Click(sim, "popupHome/btnPlay", "popupSelectingGrade");
    Click(sim, "popupSelectingGrade/btnGrade0", "popupSelectingLevel");
    Keep(sim, places);
    Click(sim, "popupSelectingLevel/btnBack", "popupSelectingGrade");
    Click(sim, "popupSelectingGrade/btnBack", "popupHome");
    Click(sim, "popupHome/btnProfile", "popupProfiles");
    Click(sim, "popupProfiles/btnManage", "popupParentGate");
    const Json asking = simtest::HoldParentGate(sim);
    Keep(asking, places);
    const int right = simtest::GateRightChoice(asking["gate"]);
    EXPECT_EQ(sim.run("click popupParentGate/btnChoice" + std::to_string(right)), "");
    sim.send("wait 0.6");
    EXPECT_EQ(sim.run("click popupProfiles/btnAdd"), "");
    Keep(sim, places);
    Click(sim, "popupProfiles/btnClose", "popupHome");
    Click(sim, "popupHome/btnParents", "popupParentGate");
    EXPECT_TRUE(simtest::PassParentGate(sim));
    sim.send("wait 0.6");
    Keep(sim, places);
    EXPECT_EQ(sim.run("click popupParents/btnFacts"), "");
    Keep(sim, places);
    return places;
}

TEST(RightToLeft, EachMenuRowStartsOnTheRightInArabic) {
    const Places english = MenuButtons("en"), arabic = MenuButtons("ar");
    // A row of each kind, so the walk above reached them all.
    for (const char* name : {"popupHome/btnSetting", "popupHome/btnProfile", "popupSetting/btnBgSound",
                             "popupLanguage/btnLang-en", "popupSelectingLevel/btnLevel2", "popupParentGate/btnChoice1",
                             "popupProfiles/btnChild2", "popupProfiles/btnAdd", "popupParents/btnPrevChild",
                             "popupParents/btnWeek", "popupParents/btnKind1", "popupParents/btnFluency2"}) {
        ASSERT_TRUE(english.contains(name)) << name;
        EXPECT_NE(english.at(name).first, 0) << name << " stands off the middle";
    }
    EXPECT_EQ(english.size(), arabic.size());
    for (const auto& [name, at] : english) {
        ASSERT_TRUE(arabic.contains(name)) << name;
        EXPECT_NEAR(arabic.at(name).first, -at.first, 1e-4) << name;
        EXPECT_NEAR(arabic.at(name).second, at.second, 1e-4) << name;
    }
}

class StartsInArabic : public simtest::InProcessGameTest {
protected:
    void SetUp() override {
        language = "ar";
        InProcessGameTest::SetUp();
    }
};

TEST_F(StartsInArabic, LinesReadFromTheRightFromTheFirstFrame) {
    EXPECT_TRUE(app->world().drawList().readingRightToLeft());
}

}  // namespace
