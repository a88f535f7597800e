// Brothers and sisters on one machine: the first home screen of a launch asks who is playing,
// and the parents' corner shows each child's report without leaving it.
#include <gtest/gtest.h>

#include <string>

#include "support/bot.hpp"
#include "support/sim_process.hpp"

namespace {

using simtest::Has;
using simtest::Json;
using simtest::SimProcess;
using simtest::TempDir;

// Names in the state are matched whole, popup and button together, so a button of the same name on
// another popup does not count.
bool HasButton(const Json& s, const std::string& name) {
    for (const auto& b : s["buttons"])
        if (b["name"] == name) return true;
    return false;
}

// A second child added through the picker (behind the gate), the picker closed again.
void AddChild(SimProcess& sim) {
    // Starts from the home screen and ends there. A failed ASSERT leaves this helper only, and the
    // calling test goes on.
    ASSERT_EQ(sim.run("click popupHome/btnProfile"), "");
    ASSERT_EQ(sim.run("click popupProfiles/btnManage"), "");
    // Manage opens the parent gate first, and the Add button is clicked only once the gate is
    // passed.
    ASSERT_TRUE(simtest::PassParentGate(sim));
    ASSERT_EQ(sim.run("click popupProfiles/btnAdd"), "");
    ASSERT_EQ(sim.run("click popupProfiles/btnClose"), "");
    sim.send("wait 0.5");
}

// One right answer in a level, then home again.
void AnswerOnce(SimProcess& sim) {
    // Needs the home screen showing. The answer is recorded for whichever child is playing, and
    // the parents' corner test relies on that.
    simtest::EnterLevel(sim, 1, 1, "EASY");
    const Json s = simtest::StepUntil(sim, simtest::CanFire, 10);
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::RightAnswerOnField(s))), "");
    // The shot gets its two seconds before the pause, because pausing sets the time scale to 0.
    sim.send("wait 2");
    ASSERT_EQ(sim.run("click popupInGame/btnPause"), "");
    sim.send("wait 0.5");
    ASSERT_EQ(sim.run("click popupPause/btnHome"), "");
    simtest::WaitForHome(sim);
}

// One launch to check: how many children the machine knows in all, and whether the first home
// screen should open the picker. Two children is the smallest number that does.
struct LaunchCase {
    int children;
    bool picker;
};

class FirstHomeOfALaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(FirstHomeOfALaunch, AsksWhoIsPlayingOnlyWithTwoChildrenOrMore) {
    const LaunchCase c = GetParam();
    // Both processes use this directory. It is declared before them, so it is removed only after
    // they have gone.
    TempDir data;
    {
        // The inner scope ends the first process before the second one starts on the same data.
        SimProcess first({"--data-dir", data.path()});
        simtest::WaitForHome(first);
        EXPECT_FALSE(Has(first.state()["popups"], "popupProfiles")) << "a first start knows one child only";
        // Counts from 1 because a first start already has one child: for three children AddChild
        // runs twice, for one child not at all.
        for (int i = 1; i < c.children; ++i) AddChild(first);
        // The last child used is the one a launch starts as.
        ASSERT_EQ(first.run("profile " + std::to_string(c.children)), "");
    }
    SimProcess sim({"--data-dir", data.path()});
    Json s = simtest::WaitForHome(sim);
    EXPECT_EQ(Has(s["popups"], "popupProfiles"), c.picker) << s["popups"].dump();
    // Ids count up from 1, so the last child's id equals the number of children.
    EXPECT_EQ(s["profile"]["id"], c.children);
    if (c.picker) {
        EXPECT_TRUE(HasButton(s, "popupProfiles/btnChild" + std::to_string(c.children)));
        EXPECT_FALSE(HasButton(s, "popupProfiles/btnAdd")) << "the picker, not the grown-ups' list";
        // Closing without choosing is the case at risk here: it must neither change the child nor
        // bring the picker back.
        ASSERT_EQ(sim.run("click popupProfiles/btnClose"), "");
        sim.send("wait 0.5");
        s = sim.state();
        EXPECT_FALSE(Has(s["popups"], "popupProfiles"));
        EXPECT_EQ(s["profile"]["id"], c.children) << "Close keeps the last child";
    }
    // Home again, from a menu and from a level: nobody is asked twice in a launch.
    ASSERT_EQ(sim.run("click popupHome/btnSetting"), "");
    sim.send("wait 0.5");
    ASSERT_EQ(sim.run("click popupSetting/btnBack"), "");
    s = simtest::WaitForHome(sim);
    EXPECT_FALSE(Has(s["popups"], "popupProfiles"));
    AnswerOnce(sim);
    EXPECT_FALSE(Has(sim.state()["popups"], "popupProfiles"));
}

// The suffix gives test names such as 2Children, which use only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Children, FirstHomeOfALaunch,
                         ::testing::Values(LaunchCase{1, false}, LaunchCase{2, true}, LaunchCase{3, true}),
                         [](const auto& info) { return std::to_string(info.param.children) + "Children"; });

TEST(ChildrenInTheParentsCorner, EachChildsReportShowsWithoutLeavingTheCornerOrChangingWhoPlays) {
    TempDir data;
    SimProcess sim({"--data-dir", data.path()});
    simtest::WaitForHome(sim);
    ASSERT_EQ(sim.run("click popupHome/btnParents"), "");
    ASSERT_TRUE(simtest::PassParentGate(sim));
    EXPECT_FALSE(HasButton(sim.state(), "popupParents/btnNextChild")) << "one child: nobody else to show";
    ASSERT_EQ(sim.run("click popupParents/btnClose"), "");
    sim.send("wait 0.5");
    AddChild(sim);
    AddChild(sim);
    // Adding children does not switch to them, so child 1 is still playing and gets the only
    // answer of this test.
    AnswerOnce(sim);  // the first child's
    ASSERT_EQ(sim.run("profile 2"), "");

    ASSERT_EQ(sim.run("click popupHome/btnParents"), "");
    ASSERT_TRUE(simtest::PassParentGate(sim));
    // While the corner is open, the report query follows the child shown there, not the child
    // playing.
    EXPECT_EQ(sim.query("report")["profile"], 2) << "the corner opens on the child playing";
    EXPECT_EQ(sim.query("report")["answers"], 0);
    // Round the three children both ways.
    const struct {
        const char* arrow;
        int shown;
    } steps[] = {
        {"btnNextChild", 3}, {"btnNextChild", 1}, {"btnNextChild", 2}, {"btnPrevChild", 1}, {"btnPrevChild", 3}};
    // Starting at child 2 of 3, Next gives 3, wraps to 1 and gives 2; Prev gives 1 and wraps to 3.
    // Both ends of the ring are crossed.
    for (const auto& step : steps) {
        ASSERT_EQ(sim.run(std::string("click popupParents/") + step.arrow), "");
        sim.send("wait 0.3");
        const Json report = sim.query("report");
        EXPECT_EQ(report["profile"], step.shown) << step.arrow;
        EXPECT_EQ(report["answers"], step.shown == 1 ? 1 : 0) << step.arrow;
        const Json s = sim.state();
        EXPECT_TRUE(Has(s["popups"], "popupParents"));
        EXPECT_EQ(s["profile"]["id"], 2) << "who plays stays";
    }
    // Erasing takes the records of the child shown, nobody else's.
    ASSERT_EQ(sim.run("click popupParents/btnPrevChild"), "");
    ASSERT_EQ(sim.run("click popupParents/btnPrevChild"), "");
    // An ASSERT, since erasing any other child would make the checks below meaningless.
    ASSERT_EQ(sim.query("report")["profile"], 1);
    ASSERT_EQ(sim.run("click popupParents/btnErase"), "");
    ASSERT_EQ(sim.run("click popupParents/btnEraseYes"), "");
    EXPECT_EQ(sim.query("report")["answers"], 0);
    ASSERT_EQ(sim.run("click popupParents/btnClose"), "");
    sim.send("wait 0.5");
    EXPECT_EQ(sim.query("report")["profile"], 2) << "outside the corner the report is the child playing's";
    // The records query has no child argument, so child 1 must be the one playing before its
    // records can be looked at.
    ASSERT_EQ(sim.run("profile 1"), "");
    EXPECT_TRUE(sim.query("records").empty());
}

}  // namespace
