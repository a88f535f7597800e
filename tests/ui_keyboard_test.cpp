// The keyboard's way through the menus and into a level: the focus ring's start and steps,
// presses by Enter and Space, and the typed answer's rule in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bot.hpp"
#include "core/game_manager.hpp"
#include "engine/prefs.hpp"
#include "ui/keyboard_control.hpp"
#include "ui/typed_entry.hpp"
#include "ui/ui_manager.hpp"
#include "support/in_process_game.hpp"

namespace {

using corvane::Sumvale::Core::GameManager;
using simtest::Json;

// Sends script commands such as `key`, `wait`, `step` and `tap` to a game running in the test's
// own process and checks the JSON state it reports: the popups, the focused button, the typed
// entry and the lock on firing. The menu tests are rows of keys and expected endings, all run
// through one walk, with a second table for Arabic. The level tests begin with this path, whose
// four Enters press Play, the first grade, level 1 and Easy. They then wait until a shot may be
// fired and follow the entry, in places frame by frame.
const std::vector<std::string> kIntoALevel = {"Enter", "Enter", "Enter", "Enter", "wait 2"};

// The helper `keys` leaves a second after each key, so tests that look at something shorter, like
// the shake or the moment before a shot, call `run` themselves.
class KeyboardTest : public simtest::InProcessGameTest {
protected:
    // Every key waits a moment, for the fades and the pop-ins it sets off.
    void keys(const std::vector<std::string>& names) {
        // An entry that starts with "wait" is run as it stands and still gets the extra second:
        // after the last Enter of kIntoALevel pass 1 + 2 + 1 = 4 seconds.
        for (const std::string& name : names) {
            run(name.starts_with("wait") ? name : "key " + name);
            run("wait 1");
        }
    }
    // Takes the last popup in the list without asking whether there is one, so at least one must
    // be showing.
    std::string topmost() {
        const Json s = state();
        return s["popups"].back().get<std::string>();
    }
    // Steps until a shot may be fired.
    Json levelReady() {
        Json s = state();
        // Gives up after 600 frames, ten seconds at 60 frames a second.
        for (int frame = 0; frame < 600 && !simtest::CanFire(s); ++frame) {
            run("step");
            s = state();
        }
        // The last state comes back even when the wait ran out, so callers assert on it, or on the
        // answer they look up in it, before typing.
        return s;
    }
    // The answer's digits, and Enter when a longer number on the field starts with them.
    void typeCompleted(int answer) {
        // No `keys` here: its second of waiting would let the completed answer fire before the
        // caller could look at it.
        for (char digit : std::to_string(answer)) run(std::string("key ") + digit);
        // With 4 and 42 on the field, a typed 4 could still become 42, so it is not firing yet and
        // Enter settles it. With no such longer number the entry is already firing and Enter is
        // left out.
        if (!GameManager::Instance->uiManager->keyboard->entry->Firing()) run("key Enter");
        // A fatal assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(GameManager::Instance->uiManager->keyboard->entry->Firing());
    }
    // The output is cleared first so that only this command's reply is parsed. The tests count on
    // a reading emptying the list: one is thrown away to drop earlier sounds.
    Json sounds() {
        out.str("");
        driver->runLine("sounds");
        return Json::parse(out.str());
    }
    // The numbers answered so far, as the records have them.
    Json answers() {
        out.str("");
        driver->runLine("records");
        // Begins as an array rather than null, so that no records at all compares equal to an
        // empty list.
        Json tapped = Json::array();
        for (auto& record : Json::parse(out.str())) tapped.push_back(record["tapped"]);
        return tapped;
    }
    // A digit no number on the field starts with.
    static int FreeDigit(const Json& s) {
        // Only first digits count: with 12, 3 and 30 on the field, 1 and 3 are taken and 2 is
        // returned. Zero is not tried.
        for (int digit = 1; digit <= 9; ++digit) {
            bool taken = false;
            for (auto& ufo : s["ufos"])
                taken = taken || std::to_string(ufo["holdingNumber"].get<int>())[0] == '0' + digit;
            if (!taken) return digit;
        }
        // All nine digits are taken; the caller has to check for this before it types the result.
        return -1;
    }
};

// One row of a table. The name becomes part of the test's name, so it must be unique in its table
// and made of letters, digits or underscores. No keys means the screen the game starts on.
struct MenuPath {
    const char* name;
    std::vector<std::string> keys;
    const char* topmost;
    const char* focus;  // null: no ring
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KeyboardMenus : public KeyboardTest, public ::testing::WithParamInterface<MenuPath> {
protected:
    // The body of both parameterised tests, kept in the fixture so that each language can run it
    // with its own table.
    void walk() {
        const MenuPath& path = GetParam();
        keys(path.keys);
        const Json s = state();
        EXPECT_EQ(topmost(), path.topmost) << s["popups"].dump();
        // A row without a focus still checks something: the state must then hold null, as over the
        // in-game board, where the keys type.
        if (path.focus) EXPECT_EQ(s["focus"], path.focus);
        else EXPECT_EQ(s["focus"], nullptr);
    }
};

TEST_P(KeyboardMenus, KeysAloneWalkTheMenus) { walk(); }

// Takes the first list by value, so kIntoALevel itself stays as it is for the other rows.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The grades run from -1 to 3 with Back after them. Two Downs from -1 thus pass 0 and end on 1,
// while two Ups wrap to Back and then reach grade 3. Its levels are closed, which leaves only Back
// for the ring.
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
        MenuPath{"TabToPracticeOnPreschool", {"Tab", "Enter"}, "popupPractice", "popupPractice/btnGrade-1"},
        MenuPath{"EscLeavesPractice", {"Tab", "Enter", "Esc"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{"TabTabToTheSettings", {"Tab", "Tab", "Enter"}, "popupSetting", "popupSetting/btnBgSound"},
        MenuPath{
            "TheSettingsBackButton", {"Tab", "Tab", "Enter", "ShiftTab", "Enter"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{"ThreeTabsToTheFeedbackOnItsMail",
                 {"Tab", "Tab", "Tab", "Enter"},
                 "popupFeedback",
                 "popupFeedback/btnEmail"},
        MenuPath{
            "TheFeedbackCloseButton", {"Tab", "Tab", "Tab", "Enter", "Tab", "Enter"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{"ShiftTabToTheParentGate", {"ShiftTab", "Enter"}, "popupParentGate", "popupParentGate/btnClose"},
        MenuPath{"EscLeavesTheParentGate", {"ShiftTab", "Enter", "Esc"}, "popupHome", "popupHome/btnPlay"},
        MenuPath{
            "EscLeavesTheChildrensPicker", {"ShiftTab", "ShiftTab", "Enter", "Esc"}, "popupHome", "popupHome/btnPlay"}),
    [](const auto& info) { return std::string(info.param.name); });

// Arabic's rows start on the right: Tab goes along them from there, and so does Left, which
// points the way they read; Right goes back.
class KeyboardMenusInArabic : public KeyboardMenus {
protected:
    void SetUp() override {
        // Set before the base set-up runs, so that the language is already in place by then.
        language = "ar";
        KeyboardMenus::SetUp();
    }
};

TEST_P(KeyboardMenusInArabic, KeysWalkTheRowsFromTheRight) { walk(); }

// The order of the stops is the same as in the other table: Practice, Settings, Feedback. Only the
// sides are mirrored, so Left, Left, Right goes from level 1 to 2, 3 and back to 2.
INSTANTIATE_TEST_SUITE_P(
    Paths, KeyboardMenusInArabic,
    ::testing::Values(
        MenuPath{"TabFromPracticeToTheSettingsOnTheRight", {"Tab", "Tab"}, "popupHome", "popupHome/btnSetting"},
        MenuPath{"ThenToTheFeedbackOnTheLeft", {"Tab", "Tab", "Tab"}, "popupHome", "popupHome/btnFeedback"},
        MenuPath{
            "TabWalksTheLevels", {"Enter", "Enter", "Tab"}, "popupSelectingLevel", "popupSelectingLevel/btnLevel2"},
        MenuPath{"LeftWalksTheLevels",
                 {"Enter", "Enter", "Left", "Left"},
                 "popupSelectingLevel",
                 "popupSelectingLevel/btnLevel3"},
        MenuPath{"RightWalksBack",
                 {"Enter", "Enter", "Left", "Left", "Right"},
                 "popupSelectingLevel",
                 "popupSelectingLevel/btnLevel2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TheRingShowsOnceAKeyIsUsedAndGoesWithAPointerPress) {
    auto ringShown = [] { return GameManager::Instance->uiManager->keyboard->RingShown(); };
    EXPECT_FALSE(ringShown()) << "a child with a finger sees no ring";
    // The two keys cancel out: the ring is called up, yet the focus is on Play again, where
    // kIntoALevel has to start.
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
    keys({"Tab", "Tab", "Enter", "Enter"});
    // The default of -1 tells a setting that was never written from one saved as off, which reads
    // 0. The popup is still open here, so the save did not wait for it to close.
    EXPECT_EQ(app->world().prefs().getInt("SETTING_SOUND_BG", -1), 0);
    keys({"Down", "Down", "Down", "Space"});
    EXPECT_EQ(state()["focus"], "popupSetting/btnReadAloud");
    EXPECT_EQ(app->world().prefs().getInt("SETTING_READ_ALOUD", -1), 0)
        << "before any choice the grade is KINDERGARTEN's, whose default is on";
}

TEST_F(KeyboardTest, ANumberOnNoSaucerSaysNoShakesAndCostsNothing) {
    keys(kIntoALevel);
    Json s = levelReady();
    ASSERT_TRUE(simtest::CanFire(s));
    const int digit = FreeDigit(s);
    ASSERT_GT(digit, 0);
    // Drops the sounds of the way into the level, so that the next reading holds only what the
    // digit sets off.
    driver->runLine("sounds");
    run("key " + std::to_string(digit));
    EXPECT_EQ(state()["entry"], std::to_string(digit)) << "the refused digit shakes where it was typed";
    EXPECT_EQ(sounds(), Json::parse(R"([{"sound": "TYPED_NO", "volume": 0.5}])")) << "a soft no, no rocket";
    // Half a second, enough for the shake to end and the entry to empty itself.
    run("step 30");
    s = state();
    EXPECT_EQ(s["entry"], "") << "and goes once it has shaken";
    EXPECT_TRUE(s["allowToFire"].get<bool>()) << "no shot took the lock";
    EXPECT_EQ(s["killedEnemiesCount"], 0);
    EXPECT_EQ(s["texts"]["remainWonderText"], "5/5");
    EXPECT_EQ(sounds(), Json::array());
}

TEST_F(KeyboardTest, BackspaceEditsAndEnterOnNothingDoesNothing) {
    keys(kIntoALevel);
    ASSERT_TRUE(simtest::CanFire(levelReady()));
    run("key Enter");
    EXPECT_EQ(state()["entry"], "");
    const int digit = FreeDigit(state());
    run("key " + std::to_string(digit));
    // Follows the digit at once: half a second later the refused digit would have gone by itself,
    // and the empty entry would say nothing about Backspace.
    run("key Backspace");
    const Json s = state();
    EXPECT_EQ(s["entry"], "");
    EXPECT_TRUE(s["allowToFire"].get<bool>());
}

TEST_F(KeyboardTest, NothingIsTypedWhilePaused) {
    keys(kIntoALevel);
    ASSERT_TRUE(simtest::CanFire(levelReady()));
    run("key Esc");
    run("step 3");
    ASSERT_EQ(topmost(), "popupPause");
    // Unpaused, a digit that fits no saucer still shows in the entry while it shakes, so an empty
    // entry means the key was not taken at all.
    run("key " + std::to_string(FreeDigit(state())));
    EXPECT_EQ(state()["entry"], "") << "paused";
}

// The entry's one rule, step by step.
TEST_F(KeyboardTest, ACompletedAnswerShowsForAMomentBeforeItFires) {
    keys(kIntoALevel);
    Json s = levelReady();
    const int answer = simtest::RightAnswerOnField(s);
    ASSERT_GE(answer, 0);
    typeCompleted(answer);
    s = state();
    EXPECT_EQ(s["entry"], std::to_string(answer));
    EXPECT_TRUE(s["allowToFire"].get<bool>()) << "shown, not yet fired";
    run("step 20");  // a third of a second
    s = state();
    EXPECT_EQ(s["entry"], std::to_string(answer));
    EXPECT_TRUE(s["allowToFire"].get<bool>());
    // Together 26 frames, about 0.43 s. The limit of 0.4 s is 24 frames, so the two checks stand
    // on either side of it.
    run("step 6");
    s = state();
    EXPECT_EQ(s["entry"], "") << "fired after 0.4 s";
    EXPECT_FALSE(s["allowToFire"].get<bool>()) << "the shot took the lock";
    EXPECT_EQ(answers(), Json::array({answer}));
}

TEST_F(KeyboardTest, ATapWhileATypedAnswerShowsWins) {
    keys(kIntoALevel);
    Json s = levelReady();
    const int answer = simtest::RightAnswerOnField(s), wrong = simtest::WrongAnswerOnField(s);
    ASSERT_GE(answer, 0);
    ASSERT_GE(wrong, 0);
    typeCompleted(answer);
    run("answer " + std::to_string(wrong));
    EXPECT_EQ(state()["entry"], "") << "a tap clears the entry";
    // Well past the 0.4 s a typed answer is shown, so one that was still pending would have fired
    // and been recorded by now.
    run("wait 1");
    EXPECT_EQ(answers(), Json::array({wrong})) << "only the tap was an answer";
}

TEST_F(KeyboardTest, DigitsTypedWhileTheLockIsClosedFireWhenItReopensOnTheSameQuestion) {
    keys(kIntoALevel);
    Json s = levelReady();
    const int wrong = simtest::WrongAnswerOnField(s);
    ASSERT_GE(wrong, 0);
    // A wrong answer closes the lock but leaves the question standing, which is what gives the
    // typed digits something to wait for.
    run("answer " + std::to_string(wrong));
    s = state();
    ASSERT_FALSE(s["allowToFire"].get<bool>());
    const int answer = s["lastQuest"]["result"].get<int>();
    // A slip corrected while the wrong answer plays out.
    run("key " + std::to_string((answer + 1) % 10));
    // Takes the slip back, so that only the answer's own digits are left: for 7, an 8 is typed,
    // removed, and then 7 follows.
    run("key Backspace");
    for (char digit : std::to_string(answer)) run(std::string("key ") + digit);
    EXPECT_EQ(state()["entry"], std::to_string(answer)) << "kept while the lock is closed";
    // Single frames, at most 15 seconds of them, so that the loop stops as soon as the lock opens,
    // and the wait below is counted from there.
    for (int frame = 0; frame < 900 && !state()["allowToFire"].get<bool>(); ++frame) run("step");
    s = state();
    ASSERT_TRUE(s["allowToFire"].get<bool>());
    ASSERT_EQ(s["lastQuest"]["result"], answer) << "the same question";
    run("wait 0.5");
    EXPECT_EQ(answers(), Json::array({wrong, answer})) << "the kept digits fired";
}

TEST_F(KeyboardTest, ATapOrANewQuestionClearsTheEntry) {
    keys(kIntoALevel);
    Json s = levelReady();
    const int answer = simtest::RightAnswerOnField(s);
    ASSERT_GE(answer, 0);
    typeCompleted(answer);
    // Just over the 0.4 s: the shot has left and closed the lock, but the saucer has not been hit
    // yet.
    run("wait 0.45");
    ASSERT_FALSE(state()["allowToFire"].get<bool>());
    run("key 1");
    EXPECT_EQ(state()["entry"], "1") << "typed while the shot flies";
    run("tap 0 1");
    EXPECT_EQ(state()["entry"], "") << "a tap clears it";
    // Typed once more, so that the next question finds an entry to clear.
    run("key 1");
    for (int frame = 0; frame < 600 && state()["killedEnemiesCount"] == 0; ++frame) run("step");
    s = state();
    ASSERT_EQ(s["killedEnemiesCount"], 1);
    EXPECT_EQ(s["entry"], "") << "the next question starts empty";
}

}  // namespace
