#pragma once
// Scripted players for end-to-end runs: they walk the menus by button name and play a
// level by reading the driver's state, as a child would by looking at the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/sim_process.hpp"

namespace simtest {

inline bool Has(const Json& list, const std::string& name) {
    for (auto& entry : list)
        if (entry == name) return true;
    return false;
}

// Steps until `done(state)` holds or `seconds` of frames have run; returns the last state.
template <class Pred>
Json StepUntil(SimProcess& sim, Pred done, double seconds, int framesPerCheck = 1) {
    const int limit = static_cast<int>(seconds * 60);
    Json s = sim.state();
    for (int frame = 0; frame < limit && !done(s); frame += framesPerCheck) {
        sim.send("step " + std::to_string(framesPerCheck));
        s = sim.state();
    }
    return s;
}

inline Json WaitForPopup(SimProcess& sim, const std::string& popup, double seconds = 10) {
    return StepUntil(
        sim, [&](const Json& s) { return Has(s["popups"], popup); }, seconds);
}

inline std::string ModeButton(const std::string& mode) {
    if (mode == "EASY") return "popupSelectMode/btnEasy";
    if (mode == "HARD") return "popupSelectMode/btnHard";
    return "popupSelectMode/btnNormal";
}

// From the home screen into a level, until the level is live.
// The home screen once the loading screen has faded away and takes no more presses.
inline Json WaitForHome(SimProcess& sim) {
    WaitForPopup(sim, "popupHome");
    sim.send("wait 1.5");
    return sim.state();
}

inline Json EnterLevel(SimProcess& sim, int grade, int level, const std::string& mode = "NORMAL") {
    WaitForHome(sim);
    EXPECT_EQ(sim.run("click popupHome/btnPlay"), "");
    WaitForPopup(sim, "popupSelectingGrade");
    EXPECT_EQ(sim.run("click popupSelectingGrade/btnGrade" + std::to_string(grade)), "");
    WaitForPopup(sim, "popupSelectingLevel");
    EXPECT_EQ(sim.run("click popupSelectingLevel/btnLevel" + std::to_string(level)), "");
    WaitForPopup(sim, "popupSelectMode");
    EXPECT_EQ(sim.run("click " + ModeButton(mode)), "");
    return StepUntil(
        sim, [](const Json& s) { return s["gameState"] == "PLAYING"; }, 5);
}

// The parent gate's choice a grown-up picks, worked out from the `gate` state's question
// ("28 x 15"): 1 … 4 for btnChoice1 … btnChoice4, or 0 when none is right (or no question).
inline int GateRightChoice(const Json& gate) {
    if (!gate.is_object() || !gate["question"].is_string()) return 0;
    int first = 0, second = 0;
    if (std::sscanf(gate["question"].get<std::string>().c_str(), "%d x %d", &first, &second) != 2) return 0;
    const Json& choices = gate["choices"];
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == first * second) return static_cast<int>(i) + 1;
    return 0;
}

// Holds the gate's button for three seconds (after waiting out a closed gate); the state once
// the question shows.
inline Json HoldParentGate(SimProcess& sim) {
    Json s = WaitForPopup(sim, "popupParentGate");
    if (s["gate"].is_object() && s["gate"]["step"] == "closed") sim.send("wait " + s["gate"]["closedFor"].dump());
    s = StepUntil(
        sim, [](const Json& now) { return now["gate"].is_object() && now["gate"]["step"] == "hold"; }, 1);
    for (auto& b : s["buttons"])
        if (b["name"] == "popupParentGate/btnHold") sim.send("press " + b["x"].dump() + " " + b["y"].dump());
    sim.send("wait 3.1");
    sim.send("release");
    return sim.state();
}

// A grown-up through the parent gate: the hold button held three seconds, then the right
// choice picked. True once the gate has gone.
inline bool PassParentGate(SimProcess& sim) {
    const int right = GateRightChoice(HoldParentGate(sim)["gate"]);
    if (right == 0 || sim.run("click popupParentGate/btnChoice" + std::to_string(right)) != "") return false;
    sim.send("step");
    return !Has(sim.state()["popups"], "popupParentGate");
}

// The number a perfect player taps now, or -1 when no tap target shows the answer.
inline int RightAnswerOnField(const Json& s) {
    const int result = s["lastQuest"]["result"].get<int>();
    if (s["isFightingWithBoss"].get<bool>()) {
        for (auto& slot : s["slots"])
            if (slot["boardActive"].get<bool>() && slot["boardNumber"] == result) return result;
        return -1;
    }
    for (auto& ufo : s["ufos"])
        if (ufo["active"].get<bool>() && ufo["state"] == "LIVING" && ufo["boardShown"].get<bool>() &&
            ufo["holdingNumber"] == result)
            return result;
    return -1;
}

// A number on the field that is not the answer, or -1.
inline int WrongAnswerOnField(const Json& s) {
    const int result = s["lastQuest"]["result"].get<int>();
    if (s["isFightingWithBoss"].get<bool>()) {
        for (auto& slot : s["slots"])
            if (slot["boardActive"].get<bool>() && !slot["boardNumber"].is_null() && slot["boardNumber"] != result)
                return slot["boardNumber"].get<int>();
        return -1;
    }
    for (auto& ufo : s["ufos"])
        if (ufo["active"].get<bool>() && ufo["state"] == "LIVING" && ufo["boardShown"].get<bool>() &&
            ufo["holdingNumber"] != result)
            return ufo["holdingNumber"].get<int>();
    return -1;
}

// A tap now can take a shot: the level is live, the lock open and the fade that opens a
// level no longer covers the field.
inline bool CanFire(const Json& s) {
    return s["gameState"] == "PLAYING" && s["allowToFire"].get<bool>() && !s["fading"]["active"].get<bool>();
}

inline bool LevelOver(const Json& s) {
    return Has(s["popups"], "popupEndgameWin") || Has(s["popups"], "popupEndgameLose");
}

// Plays until `done(state)` holds. `choose` gets the state when a shot may be fired and
// returns the number to tap, or -1 to wait a frame.
template <class Choose, class Done>
Json PlayUntil(SimProcess& sim, Choose choose, Done done, double gameSeconds) {
    const int limit = static_cast<int>(gameSeconds * 60);
    Json s = sim.state();
    for (int frame = 0; frame < limit && !done(s); ++frame) {
        if (CanFire(s)) {
            int number = choose(s);
            if (number >= 0 && sim.run("answer " + std::to_string(number)).empty()) {
                s = sim.state();
                continue;
            }
        }
        sim.send("step");
        s = sim.state();
    }
    return s;
}

// Plays until an end screen shows.
template <class Choose>
Json PlayUntilEnd(SimProcess& sim, Choose choose, double gameSeconds) {
    return PlayUntil(sim, choose, LevelOver, gameSeconds);
}

// A child at a keyboard: the answer's digits, then Enter when the last digit did not
// complete it (a longer number on the field starts with the same digits), then a look at
// the answer until it fires.
inline void TypeNumber(SimProcess& sim, int number) {
    for (char digit : std::to_string(number)) sim.send(std::string("key ") + digit);
    sim.send("key Enter");
    StepUntil(
        sim, [](const Json& s) { return s["entry"].get<std::string>().empty(); }, 1);
}

// Plays by typing only until an end screen shows. `choose` as for PlayUntil.
template <class Choose>
Json TypeUntilEnd(SimProcess& sim, Choose choose, double gameSeconds) {
    const int limit = static_cast<int>(gameSeconds * 60);
    Json s = sim.state();
    for (int frame = 0; frame < limit && !LevelOver(s); ++frame) {
        if (const int number = CanFire(s) ? choose(s) : -1; number >= 0) {
            TypeNumber(sim, number);
        } else {
            sim.send("step");
        }
        s = sim.state();
    }
    return s;
}

// Keys `key` `times` times.
inline void Keys(SimProcess& sim, const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) sim.send("key " + key);
}

// From the home screen into a level by keys only: the focus starts on PLAY, the first
// grade, level 1 and Easy, and walks in reading order past the locked levels.
inline Json EnterLevelByKeys(SimProcess& sim, int grade, int level, int mode) {
    WaitForHome(sim);
    Keys(sim, "Enter");
    WaitForPopup(sim, "popupSelectingGrade");
    Keys(sim, "Down", grade + 1);
    Keys(sim, "Enter");
    WaitForPopup(sim, "popupSelectingLevel");
    sim.send("wait 1");  // the level buttons pop in one after another
    Keys(sim, "Right", level - 1);
    Keys(sim, "Enter");
    WaitForPopup(sim, "popupSelectMode");
    Keys(sim, "Down", mode);
    Keys(sim, "Enter");
    return StepUntil(
        sim, [](const Json& s) { return s["gameState"] == "PLAYING"; }, 5);
}

}  // namespace simtest
