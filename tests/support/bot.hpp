#pragma once
// Scripted players for end-to-end runs: they walk the menus by button name and play a
// level by reading the driver's state, as a child would by looking at the screen.
#include <gtest/gtest.h>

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
    return StepUntil(sim, [&](const Json& s) { return Has(s["popups"], popup); }, seconds);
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
    return StepUntil(sim, [](const Json& s) { return s["gameState"] == "PLAYING"; }, 5);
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

}  // namespace simtest
