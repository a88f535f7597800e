// Practice rounds played end to end through the driver: a bot that answers by taps and by
// typed digits, right mostly and wrong now and then, as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "questions/practice_facts.hpp"
#include "support/bot.hpp"
#include "support/sim_process.hpp"

namespace {

using simtest::Has;
using simtest::Json;
using simtest::SimProcess;

std::set<std::string> SetOf(int grade) {
    std::set<std::string> texts;
    for (const auto& fact : corvane::Sumvale::Core::PracticeFacts(grade)) texts.insert(fact.text());
    return texts;
}

// The numbers on saucers a child can tap now.
std::vector<int> ShownNumbers(const Json& s) {
    std::vector<int> shown;
    for (const Json& u : s["ufos"])
        if (u["state"] == "LIVING" && u["boardShown"] == true) shown.push_back(u["holdingNumber"].get<int>());
    return shown;
}

struct Played {
    std::vector<std::string> facts;  // as the questions came
    int wrong = 0;
    Json last;
};

// From the home screen into a practice round of the grade.
void StartRound(SimProcess& sim, int grade) {
    simtest::WaitForHome(sim);
    EXPECT_EQ(sim.run("click popupHome/btnPractice"), "");
    simtest::WaitForPopup(sim, "popupPractice");
    EXPECT_EQ(sim.run("click popupPractice/btnGrade" + std::to_string(grade)), "");
}

// The rest of a round once it has started: every third answer wrong, taps and typed digits
// taking turns. Each question's numbers are checked as the child sees them.
Played PlayRound(SimProcess& sim) {
    Played played;
    Json s = sim.state();
    for (int frame = 0; frame < 60 * 300 && !Has(s["popups"], "popupPracticeEnd"); ++frame) {
        const bool ready = s["gameState"] == "PLAYING" && s["allowToFire"] == true && s["fading"]["active"] == false &&
                           s["entry"] == "" && s["practice"].is_object();
        const int answer = ready ? s["lastQuest"]["result"].get<int>() : -1;
        const std::vector<int> shown = ShownNumbers(s);
        if (!ready || std::count(shown.begin(), shown.end(), answer) != 1) {
            sim.send("step 2");
            s = sim.state();
            continue;
        }
        const std::set<int> distinct(shown.begin(), shown.end());
        EXPECT_EQ(distinct.size(), shown.size()) << s["ufos"].dump();
        const std::string fact = s["practice"]["fact"].get<std::string>();
        played.facts.push_back(fact);
        EXPECT_EQ(s["texts"]["questText"], fact);
        int given = answer;
        const auto other = std::find_if(shown.begin(), shown.end(), [&](int n) { return n != answer; });
        if (played.facts.size() % 3 == 0 && other != shown.end()) {
            given = *other;
            ++played.wrong;
        }
        if (played.facts.size() % 2 == 0) {
            for (char digit : std::to_string(given)) EXPECT_EQ(sim.run(std::string("key ") + digit), "");
            EXPECT_EQ(sim.run("key Enter"), "");
        } else {
            EXPECT_EQ(sim.run("answer " + std::to_string(given)), "");
        }
        // The next question comes once the shot, or the hint after a miss, is over.
        s = simtest::StepUntil(
            sim,
            [&](const Json& now) {
                return now["practice"].is_object() && now["practice"]["asked"] == static_cast<int>(played.facts.size());
            },
            2);
        s = simtest::StepUntil(
            sim, [](const Json& now) { return now["allowToFire"] == true || Has(now["popups"], "popupPracticeEnd"); },
            5);
    }
    played.last = s;
    return played;
}

TEST(SimPractice, ABotPlaysARoundOfEveryGradeTypedAndTappedAndNothingIsWrecked) {
    SimProcess sim({"--seed", "11"});
    for (int grade = -1; grade <= 3; ++grade) {
        SCOPED_TRACE(grade);
        StartRound(sim, grade);
        const Played played = PlayRound(sim);
        const Json& end = played.last;
        ASSERT_TRUE(Has(end["popups"], "popupPracticeEnd"));
        ASSERT_EQ(played.facts.size(), 20u);
        EXPECT_EQ(end["practice"]["asked"], 20);
        EXPECT_EQ(end["practice"]["right"], 20 - played.wrong);
        EXPECT_EQ(end["grade"], grade);
        const std::set<std::string> set = SetOf(grade);
        for (const std::string& fact : played.facts) {
            EXPECT_TRUE(set.count(fact)) << fact;
            // GRADE 3 asks products, divisions and missing factors only.
            if (grade == 3) {
                EXPECT_EQ(fact.find_first_of("+-"), std::string::npos) << fact;
            }
        }
        for (const Json& wonder : end["wonders"]) EXPECT_EQ(wonder["state"], "LIVING");
        EXPECT_EQ(end["aliens"], 0);
        // The youngest hear the box (reading aloud is on for them until a grown-up chooses).
        if (grade <= 0) {
            EXPECT_EQ(end["spoken"].get<std::string>().rfind("Practice done! You learned", 0), 0u);
        }
        EXPECT_EQ(sim.run("click popupPracticeEnd/btnHome"), "");
        const Json home = simtest::WaitForPopup(sim, "popupHome");
        EXPECT_TRUE(home["practice"].is_null());
        // The facts listed are the set of the grade just practised.
        EXPECT_EQ(sim.query("facts").size(), set.size());
    }
    // No level was played: no analytics event beyond the start's, nothing unlocked.
    for (const Json& event : sim.query("events")) EXPECT_EQ(event["name"], "login");
    const Json prefs = sim.query("prefs");
    for (const auto& [key, value] : prefs.items()) EXPECT_EQ(key.rfind("LEVEL_", 0), std::string::npos) << key;
    const Json records = sim.query("records");
    EXPECT_EQ(records.size(), 100u);
    for (const Json& r : records) {
        EXPECT_EQ(r["practice"], true);
        EXPECT_EQ(r["level"], 0);
        EXPECT_EQ(r["mode"], "PRACTICE");
        EXPECT_EQ(r["boss"], false);
        EXPECT_NE(r["kind"], "timeout");
    }
    EXPECT_EQ(sim.finish(), 0);
}

TEST(SimPractice, NoSaucerAttacksAndAWrongTapOnlyMakesItDodge) {
    SimProcess sim({"--seed", "5"});
    StartRound(sim, 1);
    // Far longer than any countdown, untouched.
    sim.send("wait 40");
    Json s = sim.state();
    EXPECT_EQ(s["gameState"], "PLAYING");
    EXPECT_EQ(s["practice"]["asked"], 0);
    EXPECT_EQ(s["aliens"], 0);
    const int answer = s["lastQuest"]["result"].get<int>();
    const std::vector<int> shown = ShownNumbers(s);
    const auto other = std::find_if(shown.begin(), shown.end(), [&](int n) { return n != answer; });
    ASSERT_NE(other, shown.end());
    const int wrong = *other;
    EXPECT_EQ(sim.run("answer " + std::to_string(wrong)), "");
    sim.send("wait 3");
    s = sim.state();
    EXPECT_EQ(s["practice"]["asked"], 1);
    EXPECT_EQ(s["practice"]["right"], 0);
    // The saucer is back with its number, and every landmark stands.
    const std::vector<int> after = ShownNumbers(s);
    EXPECT_NE(std::find(after.begin(), after.end(), wrong), after.end());
    for (const Json& wonder : s["wonders"]) EXPECT_EQ(wonder["state"], "LIVING");
    EXPECT_EQ(s["aliens"], 0);
    EXPECT_EQ(s["allowToFire"], true);
    EXPECT_EQ(sim.finish(), 0);
}

TEST(SimPractice, TenMinutesEndTheRoundOnceTheQuestionInPlayIsAnswered) {
    SimProcess sim({"--seed", "3"});
    StartRound(sim, 0);
    auto answerRight = [&] {
        const Json s = simtest::StepUntil(
            sim,
            [](const Json& now) {
                const std::vector<int> shown = ShownNumbers(now);
                return now["allowToFire"] == true && now["fading"]["active"] == false &&
                       std::count(shown.begin(), shown.end(), now["lastQuest"]["result"].get<int>()) == 1;
            },
            20);
        EXPECT_EQ(sim.run("answer " + s["lastQuest"]["result"].dump()), "");
    };
    answerRight();
    sim.send("wait 601");
    Json s = sim.state();
    EXPECT_FALSE(Has(s["popups"], "popupPracticeEnd")) << "the question in play finishes first";
    EXPECT_EQ(s["practice"]["asked"], 1);
    answerRight();
    s = simtest::WaitForPopup(sim, "popupPracticeEnd", 5);
    ASSERT_TRUE(Has(s["popups"], "popupPracticeEnd"));
    EXPECT_EQ(s["practice"]["asked"], 2);
    EXPECT_EQ(s["practice"]["right"], 2);
    EXPECT_EQ(sim.finish(), 0);
}

}  // namespace
