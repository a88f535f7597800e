// The keyboard's way through the menus and into a level: the focus ring's start and steps,
// presses by Enter and Space, and what typing does and does not do in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bot.hpp"
#include "core/game_manager.hpp"
#include "engine/prefs.hpp"
#include "ui/keyboard_control.hpp"
#include "ui/ui_manager.hpp"
#include "support/in_process_game.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using simtest::Json;

const std::vector<std::string> kIntoALevel = {"Enter", "Enter", "Enter", "Enter", "wait 2"};

class KeyboardTest : public simtest::InProcessGameTest {
protected:
    // Every key waits a moment, for the fades and the pop-ins it sets off.
    void keys(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            run(name.starts_with("wait") ? name : "key " + name);
            run("wait 1");
        }
    }
    std::string topmost() {
        const Json s = state();
        return s["popups"].back().get<std::string>();
    }
    // Steps until a shot may be fired.
    Json levelReady() {
        Json s = state();
        for (int frame = 0; frame < 600 && !simtest::CanFire(s); ++frame) {
            run("step");
            s = state();
        }
        return s;
    }
    // A digit no number on the field starts with.
    static int FreeDigit(const Json& s) {
        for (int digit = 1; digit <= 9; ++digit) {
            bool taken = false;
            for (auto& ufo : s["ufos"])
                taken = taken || std::to_string(ufo["holdingNumber"].get<int>())[0] == '0' + digit;
            if (!taken) return digit;
        }
        return -1;
    }
};

struct MenuPath {
    const char* name;
    std::vector<std::string> keys;
    const char* topmost;
    const char* focus;  // null: no ring
};

class KeyboardMenus : public KeyboardTest, public ::testing::WithParamInterface<MenuPath> {};

TEST_P(KeyboardMenus, KeysAloneWalkTheMenus) {
    const MenuPath& path = GetParam();
    keys(path.keys);
    const Json s = state();
    EXPECT_EQ(topmost(), path.topmost) << s["popups"].dump();
    if (path.focus) EXPECT_EQ(s["focus"], path.focus);
    else EXPECT_EQ(s["focus"], nullptr);
}

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, KeyboardMenus,
    ::testing::Values(
        MenuPath{"HomeStartsOnPlay", {}, "popupHome", "popupHome/btnPlay"},
        MenuPath{"PlayOpensTheGradesOnPreschool", {"Enter"}, "popupSelectingGrade", "popupSelectingGrade/btnGrade-1"},
        MenuPath{"SpaceAlsoPresses", {"Space"}, "popupSelectingGrade", "popupSelectingGrade/btnGrade-1"},
        MenuPath{
            "DownWalksTheGrades", {"Enter", "Down", "Down"}, "popupSelectingGrade", "popupSelectingGrade/btnGrade1"},
        MenuPath{"UpFromTheFirstWrapsToBack", {"Enter", "Up"}, "popupSelectingGrade", "popupSelectingGrade/btnBack"},
        MenuPath{"EscGoesBackHomeOnPlay", {"Enter", "Esc"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{"AGradeOpensItsLevelsOnLevelOne",
                 {"Enter", "Enter"},
                 "popupSelectingLevel",
                 "popupSelectingLevel/btnLevel1"},
        MenuPath{
            "RightWalksTheLevels", {"Enter", "Enter", "Right"}, "popupSelectingLevel", "popupSelectingLevel/btnLevel2"},
        MenuPath{"AClosedGradesLockedLevelsAreSkipped",
                 {"Enter", "Up", "Up", "Enter"},
                 "popupSelectingLevel",
                 "popupSelectingLevel/btnBack"},
        MenuPath{
            "ALevelOpensTheModesOnEasy", {"Enter", "Enter", "Enter"}, "popupSelectMode", "popupSelectMode/btnEasy"},
        MenuPath{"EasyStartsTheLevelAndTheKeysType", kIntoALevel, "popupInGame", nullptr},
        MenuPath{"EscPausesOnContinue", Then(kIntoALevel, {"Esc"}), "popupPause", "popupPause/btnContinue"},
        MenuPath{"ContinueGoesOn", Then(kIntoALevel, {"Esc", "Enter"}), "popupInGame", nullptr},
        MenuPath{"HomeFromThePause", Then(kIntoALevel, {"Esc", "Down", "Enter"}), "popupHome", "popupHome/btnPlay"},
        MenuPath{"TabToTheSettings", {"Tab", "Enter"}, "popupSetting", "popupSetting/btnBgSound"},
        MenuPath{"TheSettingsBackButton", {"Tab", "Enter", "ShiftTab", "Enter"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{"TabTabToTheFeedbackOnItsMail", {"Tab", "Tab", "Enter"}, "popupFeedback", "popupFeedback/btnEmail"},
        MenuPath{"TheFeedbackCloseButton", {"Tab", "Tab", "Enter", "Tab", "Enter"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{"ShiftTabToTheParentGate", {"ShiftTab", "Enter"}, "popupParentGate", "popupParentGate/btnClose"},
        MenuPath{"EscLeavesTheParentGate", {"ShiftTab", "Enter", "Esc"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{
            "EscLeavesTheChildrensPicker", {"ShiftTab", "ShiftTab", "Enter", "Esc"}, "popupHome", "popupHome/btnPlay"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TheRingShowsOnceAKeyIsUsedAndGoesWithAPointerPress) {
    auto ringShown = [] { return GameManager::Instance->uiManager->keyboard->RingShown(); };
    EXPECT_FALSE(ringShown()) << "a child with a finger sees no ring";
    run("key Tab");
    run("key ShiftTab");
    EXPECT_TRUE(ringShown());
    run("tap 0 -1");
    EXPECT_FALSE(ringShown());
    keys(kIntoALevel);
    EXPECT_FALSE(ringShown()) << "over the in-game board the keys type";
    run("key Esc");
    run("step 3");
    ASSERT_EQ(topmost(), "popupPause");
    EXPECT_TRUE(ringShown()) << "the way back's own tap is no finger";
}

TEST_F(KeyboardTest, TheSettingsToggleByKeyAndSaveAtOnce) {
    keys({"Tab", "Enter", "Enter"});
    EXPECT_EQ(app->world().prefs().getInt("SETTING_SOUND_BG", -1), 0);
    keys({"Down", "Down", "Down", "Space"});
    EXPECT_EQ(state()["focus"], "popupSetting/btnReadAloud");
    EXPECT_EQ(app->world().prefs().getInt("SETTING_READ_ALOUD", -1), 0)
        << "before any choice the grade is KINDERGARTEN's, whose default is on";
}

TEST_F(KeyboardTest, ANumberOnNoSaucerFiresNothingAndCostsNothing) {
    keys(kIntoALevel);
    Json s = levelReady();
    ASSERT_TRUE(simtest::CanFire(s));
    const int digit = FreeDigit(s);
    ASSERT_GT(digit, 0);
    driver->runLine("sounds");
    run("key " + std::to_string(digit));
    EXPECT_EQ(state()["entry"], std::to_string(digit)) << "nothing on the field starts with it: no shot yet";
    run("key Enter");
    run("step 30");
    s = state();
    EXPECT_EQ(s["entry"], "") << "the entry shakes empty";
    EXPECT_TRUE(s["allowToFire"].get<bool>()) << "no shot took the lock";
    EXPECT_EQ(s["killedEnemiesCount"], 0);
    EXPECT_EQ(s["texts"]["remainWonderText"], "5/5");
    out.str("");
    driver->runLine("sounds");
    EXPECT_EQ(Json::parse(out.str()), Json::array()) << "no rocket, no wrong-answer sound";
}

TEST_F(KeyboardTest, BackspaceEditsAndEnterOnNothingDoesNothing) {
    keys(kIntoALevel);
    ASSERT_TRUE(simtest::CanFire(levelReady()));
    run("key Enter");
    EXPECT_EQ(state()["entry"], "");
    const int digit = FreeDigit(state());
    run("key " + std::to_string(digit));
    run("key Backspace");
    const Json s = state();
    EXPECT_EQ(s["entry"], "");
    EXPECT_TRUE(s["allowToFire"].get<bool>());
}

TEST_F(KeyboardTest, NothingIsTypedWhilePausedOrWhileTheLockIsClosed) {
    keys(kIntoALevel);
    Json s = levelReady();
    ASSERT_TRUE(simtest::CanFire(s));
    run("key Esc");
    run("step 3");
    ASSERT_EQ(topmost(), "popupPause");
    run("key " + std::to_string(FreeDigit(state())));
    EXPECT_EQ(state()["entry"], "") << "paused";
    run("key Enter");  // Continue
    run("step 3");
    s = state();
    ASSERT_EQ(topmost(), "popupInGame");

    const int answer = simtest::RightAnswerOnField(s);
    ASSERT_GE(answer, 0);
    for (char digit : std::to_string(answer)) run(std::string("key ") + digit);
    if (!state()["entry"].get<std::string>().empty()) run("key Enter");
    s = state();
    ASSERT_FALSE(s["allowToFire"].get<bool>()) << "the shot closes the lock";
    run("key " + std::to_string(answer % 10));
    EXPECT_EQ(state()["entry"], "") << "locked";
}

}  // namespace
