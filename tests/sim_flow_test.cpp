// The screens and the whole flow, driven through the headless driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "support/bot.hpp"

namespace {

using simtest::Has;
using simtest::Json;
using simtest::SimProcess;
using simtest::TempDir;

// Clicks each button in turn, letting the screen settle after each.
void ClickAll(SimProcess& sim, const std::vector<std::string>& buttons) {
    // Stops at the first click the driver rejects, as later clicks would land on the wrong screen.
    // The ASSERT returns from this helper only, so callers that depend on the path check the
    // resulting state themselves.
    for (const auto& b : buttons) {
        ASSERT_EQ(sim.run("click " + b), "") << b;
        sim.send("wait 1");
    }
}

// One walk through the menus and the screen it must end on. The time scale is 0 only in the row
// that ends on the pause popup, so the rows that leave the pause also prove that time runs again.
struct FlowRow {
    const char* name;
    std::vector<std::string> path;   // clicks from the home screen
    std::vector<std::string> shown;  // popups shown afterwards, in field order
    float timeScale;
};

TEST(SimFlow, MenuRowsLeadToTheirScreens) {
    // Shared first steps of the longer paths. Each path starts at the home screen, so a row spells
    // out its whole way.
    const std::string play = "popupHome/btnPlay", grade1 = "popupSelectingGrade/btnGrade1",
                      level2 = "popupSelectingLevel/btnLevel2";
    const std::vector<FlowRow> rows{
        {"home play", {play}, {"popupSelectingGrade"}, 1},
        {"home settings", {"popupHome/btnSetting"}, {"popupSetting"}, 1},
        {"home feedback", {"popupHome/btnFeedback"}, {"popupHome", "popupFeedback"}, 1},
        {"feedback close", {"popupHome/btnFeedback", "popupFeedback/btnClose"}, {"popupHome"}, 1},
        {"settings back", {"popupHome/btnSetting", "popupSetting/btnBack"}, {"popupHome"}, 1},
        {"grade chosen", {play, grade1}, {"popupSelectingLevel"}, 1},
        {"grade back", {play, "popupSelectingGrade/btnBack"}, {"popupHome"}, 1},
        {"level chosen", {play, grade1, level2}, {"popupSelectMode"}, 1},
        {"level back", {play, grade1, "popupSelectingLevel/btnBack"}, {"popupSelectingGrade"}, 1},
        {"mode back", {play, grade1, level2, "popupSelectMode/btnBack"}, {"popupSelectingLevel"}, 1},
        {"mode chosen", {play, grade1, level2, "popupSelectMode/btnEasy"}, {"popupInGame"}, 1},
        {"pause",
         {play, grade1, level2, "popupSelectMode/btnEasy", "popupInGame/btnPause"},
         {"popupInGame", "popupPause"},
         0},
        {"pause continue",
         {play, grade1, level2, "popupSelectMode/btnEasy", "popupInGame/btnPause", "popupPause/btnContinue"},
         {"popupInGame"},
         1},
        {"pause home",
         {play, grade1, level2, "popupSelectMode/btnEasy", "popupInGame/btnPause", "popupPause/btnHome"},
         {"popupHome"},
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new process for each row, so no popup, pause or level left by one row can affect the
        // next.
        SimProcess sim;
        simtest::WaitForHome(sim);
        ClickAll(sim, row.path);
        Json s = sim.state();
        // Compares the whole array, so an extra popup or a different order fails as well.
        // Feedback, for example, must lie over a home screen that is still shown, while settings
        // replaces it.
        EXPECT_EQ(s["popups"], Json(row.shown)) << s["popups"].dump();
        EXPECT_EQ(s["timeScale"].get<float>(), row.timeScale);
    }
}

TEST(SimFlow, PauseHomeStopsTheLevelAndPlaysTheMenuMusic) {
    SimProcess sim;
    simtest::EnterLevel(sim, 1, 1, "EASY");
    ClickAll(sim, {"popupInGame/btnPause", "popupPause/btnHome"});
    Json s = sim.state();
    EXPECT_EQ(s["gameState"], "STOP");
    EXPECT_EQ(s["music"]["clip"], "BG_SOUND_DEFAULT");
    // The countdown to the automatic attack serves as the sign of life of the level. If the level
    // still ran behind the menu, 30 seconds would change it; a stopped one leaves exactly the same
    // number, so no tolerance is needed.
    const double countdown = s["timeRemainToAutoAttack"].get<double>();
    sim.send("wait 30");
    EXPECT_EQ(sim.state()["timeRemainToAutoAttack"].get<double>(), countdown);
}

TEST(SimFlow, GradeThreeLevelsAreDisabledAndGradeTwoLevelsEnabled) {
    for (auto [grade, enabled] : std::vector<std::pair<int, bool>>{{3, false}, {2, true}}) {
        SimProcess sim;
        simtest::WaitForHome(sim);
        ClickAll(sim, {"popupHome/btnPlay", "popupSelectingGrade/btnGrade" + std::to_string(grade)});
        Json s = sim.state();
        int levels = 0;
        for (auto& b : s["buttons"]) {
            std::string name = b["name"];
            // rfind with position 0 tests for a prefix only, which leaves out the Back button and
            // the buttons of other popups.
            if (name.rfind("popupSelectingLevel/btnLevel", 0) != 0) continue;
            ++levels;
            EXPECT_EQ(b["interactable"].get<bool>(), enabled) << name;
        }
        // Without this count the loop would also pass on a list with no level buttons in it.
        EXPECT_EQ(levels, 15);
        EXPECT_EQ(s["texts"]["gradeText"], grade == 3 ? "GRADE 3" : "GRADE 2");
    }
}

TEST(SimFlow, LevelButtonsKeepTheirPressSoundOnEveryShowing) {
    SimProcess sim;
    simtest::WaitForHome(sim);
    // The list is shown three times because a press sound could be present on the first showing
    // and lost when the buttons are set up again.
    for (int round = 0; round < 3; ++round) {
        ClickAll(sim, {"popupHome/btnPlay", "popupSelectingGrade/btnGrade0"});
        // Reading the sounds empties the list, so the first entry read below belongs to the level
        // button and not to the clicks that led here.
        sim.query("sounds");
        ClickAll(sim, {"popupSelectingLevel/btnLevel3"});
        Json sounds = sim.query("sounds");
        ASSERT_FALSE(sounds.empty()) << "round " << round;
        EXPECT_EQ(sounds[0]["sound"], "PRESS_BUTTON") << "round " << round;
        // Three steps back, from mode to level to grade to home, so that the next round can press
        // Play again.
        ClickAll(sim, {"popupSelectMode/btnBack", "popupSelectingLevel/btnBack", "popupSelectingGrade/btnBack"});
    }
}

// Wins the current level with a perfect player (boss stage included) and returns the state.
Json WinLevel(SimProcess& sim) { return simtest::PlayUntilEnd(sim, simtest::RightAnswerOnField, 1800); }

// Plays the level on EASY from the home screen and wins it, up to the win box a second later.
void EnterAndWin(SimProcess& sim, int grade, int level) {
    // Must be called at the home screen. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, because
    // a failed ASSERT in here does not end the test by itself.
    simtest::EnterLevel(sim, grade, level, "EASY");
    Json s = WinLevel(sim);
    ASSERT_TRUE(Has(s["popups"], "popupEndgameWin")) << s.dump();
    sim.send("wait 1");
}

TEST(SimFlow, ContinueAfterTheLastPreschoolLevelGoesToKindergartenLevelOne) {
    SimProcess sim({"--seed", "13"});
    // Grade -1 is preschool and each grade lists 15 levels, so this is the last level before grade
    // 0.
    ASSERT_NO_FATAL_FAILURE(EnterAndWin(sim, -1, 15));
    ASSERT_EQ(sim.run("click popupEndgameWin/btnContinue"), "");
    Json s = simtest::StepUntil(
        sim, [](const Json& st) { return st["gameState"] == "PLAYING"; }, 5);
    EXPECT_EQ(s["grade"], 0);
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["popups"], Json({"popupInGame"}));
    // The win unlocks the level number after the one won, 15 + 1 = 16, under the old grade,
    // although the list ends at 15 and play moves on to grade 0.
    EXPECT_EQ(sim.query("prefs")["LEVEL_UNLOCKED_-1_16"], 1);
}

TEST(SimFlow, ContinueAfterTheLastGradeTwoLevelShowsTheDisabledGradeThree) {
    SimProcess sim({"--seed", "17"});
    ASSERT_NO_FATAL_FAILURE(EnterAndWin(sim, 2, 15));
    ASSERT_EQ(sim.run("click popupEndgameWin/btnContinue"), "");
    // A fixed wait instead of stepping until play starts, because here no level may start at all:
    // Continue has to stop at the level list.
    sim.send("wait 2");
    Json s = sim.state();
    EXPECT_EQ(s["popups"], Json({"popupSelectingLevel"}));
    EXPECT_EQ(s["texts"]["gradeText"], "GRADE 3");
    EXPECT_NE(s["gameState"], "PLAYING");
    for (auto& b : s["buttons"]) {
        if (b["name"].get<std::string>().rfind("popupSelectingLevel/btnLevel", 0) == 0) {
            EXPECT_FALSE(b["interactable"].get<bool>());
        }
    }
}

// The level list's buttons, by name, as the driver sees them.
std::map<std::string, Json> LevelButtons(const Json& s) {
    // Keyed by name, so the size of the map is the number of different level buttons.
    std::map<std::string, Json> buttons;
    for (auto& b : s["buttons"])
        if (b["name"].get<std::string>().rfind("popupSelectingLevel/btnLevel", 0) == 0) buttons[b["name"]] = b;
    return buttons;
}

TEST(SimFlow, AWonLevelShowsPassedOnTheLevelListAndALostOneDoesNot) {
    SimProcess sim({"--seed", "5"});
    ASSERT_NO_FATAL_FAILURE(EnterAndWin(sim, -1, 2));
    // From the win box through home to level 3 of the same grade, next to the level just won, so
    // that the final list holds one won and one lost level.
    ClickAll(sim, {"popupEndgameWin/btnHome", "popupHome/btnPlay", "popupSelectingGrade/btnGrade-1",
                   "popupSelectingLevel/btnLevel3", "popupSelectMode/btnHard"});
    // Answering wrong throughout on HARD is what loses the level.
    Json s = simtest::PlayUntilEnd(sim, simtest::WrongAnswerOnField, 900);
    ASSERT_TRUE(Has(s["popups"], "popupEndgameLose")) << s.dump();
    sim.send("wait 1");
    ClickAll(sim, {"popupEndgameLose/btnHome", "popupHome/btnPlay", "popupSelectingGrade/btnGrade-1"});
    const auto buttons = LevelButtons(sim.state());
    // Asserted first, since the loop below would check nothing on an empty map.
    ASSERT_EQ(buttons.size(), 15u);
    for (const auto& [name, b] : buttons) {
        // Compares two booleans: true is expected for level 2 alone, and false for the lost level
        // 3 as well as for the levels never played.
        EXPECT_EQ(b["passed"], name == "popupSelectingLevel/btnLevel2") << name;
        EXPECT_TRUE(b["interactable"].get<bool>()) << name << ": every level stays open";
    }
    // Another grade's list knows nothing of it.
    ClickAll(sim, {"popupSelectingLevel/btnBack", "popupSelectingGrade/btnGrade0"});
    for (const auto& [name, b] : LevelButtons(sim.state())) EXPECT_EQ(b["passed"], false) << name;
}

TEST(SimFlow, LoseContinueReplaysTheSameLevel) {
    SimProcess sim({"--seed", "8"});
    // Level 4 lies inside the grade, so a Continue that moved on by mistake would show level 5
    // instead.
    simtest::EnterLevel(sim, 1, 4, "HARD");
    Json s = simtest::PlayUntilEnd(sim, simtest::WrongAnswerOnField, 900);
    ASSERT_TRUE(Has(s["popups"], "popupEndgameLose"));
    sim.send("wait 1");
    ASSERT_EQ(sim.run("click popupEndgameLose/btnContinue"), "");
    s = simtest::StepUntil(
        sim, [](const Json& st) { return st["gameState"] == "PLAYING"; }, 5);
    EXPECT_EQ(s["level"], 4);
    // The replay starts afresh: the count of killed enemies is back to zero and the landmarks
    // wrecked in the lost round stand again.
    EXPECT_EQ(s["killedEnemiesCount"], 0);
    for (auto& wonder : s["wonders"]) EXPECT_EQ(wonder["state"], "LIVING");
}

TEST(SimFlow, SettingsAreKeptAcrossARestartAndReallySilence) {
    // Outlives both processes below, so the second start finds the settings the first one saved.
    TempDir data;
    {
        SimProcess sim({"--data-dir", data.path()});
        simtest::WaitForHome(sim);
        // One click on each switch takes it to 0, so a new data directory starts with all three
        // on.
        ClickAll(sim, {"popupHome/btnSetting", "popupSetting/btnBgSound", "popupSetting/btnFxSound",
                       "popupSetting/btnVibration"});
        Json prefs = sim.query("prefs");
        EXPECT_EQ(prefs["SETTING_SOUND_BG"], 0);
        EXPECT_EQ(prefs["SETTING_SOUND_FX"], 0);
        EXPECT_EQ(prefs["SETTING_VIBRATION"], 0);
        EXPECT_FALSE(sim.state()["music"]["playing"].get<bool>());
        sim.send("quit");
        // Waiting for the exit ends the first process before the second reads its data. Status 0
        // also tells that no command was rejected in this run.
        EXPECT_EQ(sim.finish(), 0);
    }
    SimProcess sim({"--data-dir", data.path()});
    simtest::WaitForHome(sim);
    Json s = sim.state();
    EXPECT_FALSE(s["music"]["playing"].get<bool>()) << "music stays off after a restart";
    // Drops whatever was heard up to the home screen, so that only the two clicks below could fill
    // the list.
    sim.query("sounds");
    ClickAll(sim, {"popupHome/btnPlay", "popupSelectingGrade/btnGrade1"});
    EXPECT_EQ(sim.query("sounds"), Json::array()) << "button presses stay silent";
    Json prefs = sim.query("prefs");
    EXPECT_EQ(prefs["SETTING_SOUND_BG"], 0);
    EXPECT_EQ(prefs["SETTING_VIBRATION"], 0);
}

// Runs a script on the input and returns what it prints on standard output. The script is put
// between single quotes for the shell, so it must not contain one itself. The input travels
// through a file, so its characters need no quoting.
std::string RunPython(const std::string& script, const std::string& input) {
    TempDir dir;
    std::string path = dir.path() + "/in.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Python opens it.
    std::ofstream(path) << input;
    std::string command = "python3 -c '" + script + "' " + path;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    // Output of any length is gathered in pieces of up to 512 bytes, until a read returns 0 at the
    // end of the pipe.
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // Waits for Python to exit. The directory with the input goes away only after that, when the
    // function returns.
    pclose(pipe);
    return out;
}

TEST(SimFlow, FeedbackMailParsesBackToTheExactSubjectAndBody) {
    // The values hold characters that must be escaped in a link: spaces, a plus sign, brackets and
    // colons.
    SimProcess sim({"--product-name", "Math Fun", "--device-model", "Pixel 7+ (test)", "--os", "Android 14: API 34"});
    simtest::WaitForHome(sim);
    ClickAll(sim, {"popupHome/btnFeedback", "popupFeedback/btnEmail"});
    EXPECT_EQ(sim.query("opened").size(), 0u) << "the mail leaves the game only past the parent gate";
    ASSERT_TRUE(simtest::PassParentGate(sim));
    Json opened = sim.query("opened");
    ASSERT_EQ(opened.size(), 1u) << opened.dump();
    const std::string url = opened[0];
    // A plus sign may be read as a space or as itself, depending on the reader, so neither a space
    // nor a real plus may appear as '+'. They have to be written %20 and %2B.
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
    // Uses double quotes only, as RunPython requires. Blank values are kept so that an empty
    // subject or body would show up as an empty string and not as a key error.
    const char* parse =
        "import sys, json, urllib.parse as u\n"
        "url = open(sys.argv[1]).read()\n"
        "p = u.urlsplit(url)\n"
        "q = u.parse_qs(p.query, keep_blank_values=True)\n"
        "print(json.dumps({\"scheme\": p.scheme, \"to\": p.path, \"subject\": q[\"subject\"][0], \"body\": "
        "q[\"body\"][0]}))\n";
    Json parsed = Json::parse(RunPython(parse, url));
    EXPECT_EQ(parsed["scheme"], "mailto");
    // The product name is put in capitals here: Math Fun becomes MATH FUN.
    EXPECT_EQ(parsed["subject"], "FEEDBACK/SUGGESTION FOR MATH FUN");
    EXPECT_EQ(parsed["body"],
              "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: Pixel 7+ (test)"
              "\n\nOS: Android 14: API 34\n\n________");
    EXPECT_FALSE(parsed["to"].get<std::string>().empty());
}

TEST(SimFlow, CameraSizeFollowsTheScreenShape) {
    // Height over width is about 2.17, 2, 1.78 and 1. The two tall screens get size 6 and the two
    // others 5.8, so the change lies somewhere between 1.78 and 2.
    const std::vector<std::pair<std::string, float>> cases{
        {"1080x2340", 6.0f}, {"1080x2160", 6.0f}, {"1080x1920", 5.8f}, {"1600x1600", 5.8f}};
    for (const auto& [screen, size] : cases) {
        SimProcess sim({"--screen", screen});
        Json s = simtest::WaitForHome(sim);
        // Compared with a small tolerance, since 5.8 has no exact binary form.
        EXPECT_FLOAT_EQ(s["camera"]["orthographicSize"].get<float>(), size) << screen;
    }
}

TEST(SimFlow, BadCommandsAreRejectedAndTheRunGoesOn) {
    SimProcess sim;
    // Four ways for a line to be refused: a button that does not exist, an answer with no level
    // running, a word where a number belongs, and an unknown command.
    EXPECT_NE(sim.run("click popupHome/btnNowhere"), "");
    EXPECT_NE(sim.run("answer 12"), "");
    EXPECT_NE(sim.run("step many"), "");
    EXPECT_NE(sim.run("fly 1 2"), "");
    EXPECT_EQ(sim.state()["frame"], 0) << "a rejected command runs no frame";
    sim.send("quit");
    // The run ends normally through quit, yet the status is 1 because lines were rejected along
    // the way.
    EXPECT_EQ(sim.finish(), 1);
}

}  // namespace
