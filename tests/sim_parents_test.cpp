// The parents' corner end to end through the driver: bots play levels and the records and
// the report say what they did; children keep their own progress; the parent gate; an old
// data folder; a record that survives a kill; the CSV and HTML written outside the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/bot.hpp"
#include "support/sim_process.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;
using simtest::TempDir;

// What a bot did in one level.
struct Played {
    // Each tap adds to either right or wrong. The boss count is a subset of those same taps, the
    // ones made during a boss stage, so it must not be added to the total.
    int right = 0, wrong = 0, boss = 0;
    bool won = false;
};

enum class Aim { Right, Wrong, EveryThirdWrong };

// Plays one level on Easy from entry to end screen and goes back home, so that it can be called
// again on the same process, for example after a change of child. It keeps its own tally in the
// callback given to PlayUntilEnd, and the tests hold the game's records against that tally.
Played PlayLevel(SimProcess& sim, int grade, int level, Aim aim) {
    Played played;
    simtest::EnterLevel(sim, grade, level, "EASY");
    int taps = 0;
    auto choose = [&](const Json& s) {
        // The remainder picks the third tap of every three: taps 0 and 1 are right, 2 is wrong, 3
        // and 4 are right, 5 is wrong.
        const bool wrong = aim == Aim::Wrong || (aim == Aim::EveryThirdWrong && taps % 3 == 2);
        const int n = wrong ? simtest::WrongAnswerOnField(s) : simtest::RightAnswerOnField(s);
        // With nothing to answer, the callback leaves before counting. Otherwise idle frames would
        // move the every-third rhythm on and swell the tally beyond what was sent. A number that
        // is returned counts as a tap at once.
        if (n < 0) return n;
        ++taps;
        (wrong ? played.wrong : played.right)++;
        if (s["isFightingWithBoss"].get<bool>()) ++played.boss;
        return n;
    };
    Json end = simtest::PlayUntilEnd(sim, choose, 600);
    played.won = simtest::Has(end["popups"], "popupEndgameWin");
    // The two end screens have separate Home buttons, so the result has to be known before the
    // click.
    sim.run(std::string("click ") + (played.won ? "popupEndgameWin/btnHome" : "popupEndgameLose/btnHome"));
    sim.send("wait 1");
    return played;
}

int Count(const Json& records, const std::function<bool(const Json&)>& which) {
    int n = 0;
    for (const auto& r : records) n += which(r) ? 1 : 0;
    return n;
}

struct BotCase {
    const char* name;
    int level;
    Aim aim;
};

class BotsAndTheReport : public ::testing::TestWithParam<BotCase> {};

TEST_P(BotsAndTheReport, TheReportCountsWhatTheBotDid) {
    const BotCase c = GetParam();
    SimProcess sim({"--seed", "3"});
    const Played played = PlayLevel(sim, 1, c.level, c.aim);
    const Json records = sim.query("records");
    // This also shows that the bot was never too slow: a countdown that ran out would add a
    // timeout record, which the tally does not have.
    ASSERT_EQ(static_cast<int>(records.size()), played.right + played.wrong) << records.dump();
    EXPECT_EQ(Count(records, [](const Json& r) { return r["right"].get<bool>(); }), played.right);
    EXPECT_EQ(Count(records, [](const Json& r) { return r["boss"].get<bool>(); }), played.boss);
    for (const auto& r : records) {
        // The flag must agree with the numbers stored beside it, in both directions: true when the
        // tapped number is the result, false when it is not.
        EXPECT_EQ(r["right"].get<bool>(), r["tapped"] == r["result"]) << r.dump();
        EXPECT_EQ(r["level"], c.level);
        EXPECT_EQ(r["mode"], "EASY");
        // Only the date and hour are compared. The game clock starts at 16:00 and the bot is given
        // 600 s for the level, so play stays within that hour.
        EXPECT_EQ(r["time"].get<std::string>().rfind("2026-03-02T16:", 0), 0u) << r.dump();
        EXPECT_GE(r["seconds"].get<double>(), 0);
        EXPECT_EQ(r["kind"], "tap") << r.dump();
        EXPECT_EQ(r["practice"], false) << r.dump();
    }
    const Json report = sim.query("report 7");
    EXPECT_EQ(report["answers"], played.right + played.wrong);
    EXPECT_EQ(report["right"], played.right);
    EXPECT_EQ(report["perDay"].size(), 7u);
    // The days run from oldest to newest, so in a seven-day report today is the last entry, index
    // 6.
    EXPECT_EQ(report["perDay"][6]["answers"], played.right + played.wrong);
    EXPECT_GT(report["perDay"][6]["minutes"].get<double>(), 0);
    int missed = 0;
    for (const auto& m : report["mostMissed"]) missed += m["missed"].get<int>();
    // Holds exactly when missed is no greater than the wrong taps. With 5 wrong and 3 listed, the
    // minimum is 3 and it passes; with 6 listed, the minimum is 5 and it fails. The list may
    // therefore leave some misses out.
    EXPECT_EQ(missed, std::min(played.wrong, missed)) << "never more misses than wrong taps";
    if (played.wrong > 0) EXPECT_FALSE(report["mostMissed"].empty());
    else EXPECT_TRUE(report["mostMissed"].empty());
    EXPECT_EQ(report["levelsPassed"].size(), played.won ? 1u : 0u);
    // Adding half the divisor before dividing rounds to the nearest whole percent: 2 right of 3
    // gives (200 + 1) / 3 = 67. The maximum with 1 avoids a division by zero when nothing was
    // answered.
    const std::string percent = std::to_string((played.right * 100 + (played.right + played.wrong) / 2) /
                                               std::max(1, played.right + played.wrong));
    EXPECT_NE(report["summary"].get<std::string>().find(percent + " % right"), std::string::npos) << report["summary"];
    // Multiples of five have a boss stage, and a win there is impossible without answering during
    // it. A lost level may end before the boss comes, so it is left out.
    if (c.level % 5 == 0 && played.won) {
        EXPECT_GT(played.boss, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, BotsAndTheReport,
                         ::testing::Values(BotCase{"AllRight", 1, Aim::Right}, BotCase{"AllWrong", 1, Aim::Wrong},
                                           BotCase{"Mixed", 2, Aim::EveryThirdWrong},
                                           BotCase{"BossStage", 5, Aim::Right}),
                         [](const auto& info) { return std::string(info.param.name); });

// The records since `before` of them.
Json RecordsSince(SimProcess& sim, size_t before) {
    const Json all = sim.query("records");
    // Starts as an explicit empty array, so that the size is 0 and the dump reads [] when nothing
    // is new. Taking records by position relies on new ones being added at the end.
    Json since = Json::array();
    for (size_t i = before; i < all.size(); ++i) since.push_back(all[i]);
    return since;
}

void ExpectTimeout(const Json& r) {
    EXPECT_EQ(r["kind"], "timeout") << r.dump();
    // No number was chosen, so the field is null and not some number. That keeps a timeout apart
    // from a tap on a wrong answer, although both count as not right.
    EXPECT_TRUE(r["tapped"].is_null()) << r.dump();
    EXPECT_EQ(r["right"], false) << r.dump();
}

TEST(ParentsCorner, ATypedAnswerAndATimeoutAreOneRecordEachAndATimeoutTapsNothing) {
    SimProcess sim({"--seed", "3"});
    simtest::EnterLevel(sim, 1, 1, "EASY");
    Json s = simtest::StepUntil(
        sim, [](const Json& st) { return simtest::CanFire(st) && simtest::RightAnswerOnField(st) >= 0; }, 20);
    const int right = simtest::RightAnswerOnField(s);
    ASSERT_GE(right, 0);
    simtest::TypeNumber(sim, right);
    // The shot lands, the next question comes with the lock, and then nobody touches
    // anything: the countdown's 20 s send a saucer, which answers for the child once.
    s = simtest::StepUntil(
        sim, [](const Json& st) { return !st["allowToFire"].get<bool>(); }, 1);
    // The lock must be seen closed before waiting for it to open. Right after typing it may still
    // be open from before the shot, and this wait would then end at once, with the old question
    // still up.
    s = simtest::StepUntil(
        sim, [](const Json& st) { return st["allowToFire"].get<bool>(); }, 5);
    // Long enough for one countdown of 20 s to run out and too short for a second, so exactly one
    // timeout can be added to the typed answer.
    sim.send("wait 24");
    const Json records = sim.query("records");
    ASSERT_EQ(records.size(), 2u) << records.dump();
    EXPECT_EQ(records[0]["kind"], "typed");
    EXPECT_EQ(records[0]["tapped"], right);
    EXPECT_EQ(records[0]["right"], true);
    ExpectTimeout(records[1]);
    EXPECT_NEAR(records[1]["seconds"].get<double>(), 20, 0.1) << "the question waited the countdown's length";
}

TEST(ParentsCorner, EachAttemptAtAQuestionCountsFromTheLockReopeningAfterTheOneBefore) {
    SimProcess sim({"--seed", "3"});
    simtest::EnterLevel(sim, 1, 1, "EASY");
    Json s = simtest::StepUntil(
        sim, [](const Json& st) { return simtest::CanFire(st) && simtest::WrongAnswerOnField(st) >= 0; }, 20);
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::WrongAnswerOnField(s))), "");
    // Reads the reopening correctly only if the lock is already closed when the answer command
    // returns. The time taken here is what the second attempt's seconds are measured from.
    s = simtest::StepUntil(
        sim, [](const Json& st) { return st["allowToFire"].get<bool>(); }, 10);
    ASSERT_TRUE(s["allowToFire"].get<bool>());
    const double reopened = s["time"].get<double>();
    // Makes the second attempt last at least 1.5 s, so that a time counted from anywhere but the
    // reopening would stand out against a tolerance of 0.025 s.
    sim.send("wait 1.5");
    s = simtest::StepUntil(
        sim, [](const Json& st) { return simtest::CanFire(st) && simtest::RightAnswerOnField(st) >= 0; }, 10);
    const double answered = s["time"].get<double>();
    ASSERT_EQ(sim.run("answer " + std::to_string(simtest::RightAnswerOnField(s))), "");
    const Json records = sim.query("records");
    ASSERT_EQ(records.size(), 2u) << records.dump();
    EXPECT_EQ(records[0]["right"], false);
    EXPECT_EQ(records[1]["right"], true);
    // The lock opened in the frame before the one that showed it open.
    EXPECT_NEAR(records[1]["seconds"].get<double>(), answered - reopened, 1.5 / 60) << records.dump();
}

TEST(ParentsCorner, ABossStageRecordsAWrongBoardOnceAndItsCountdownAsATimeout) {
    SimProcess sim({"--seed", "3"});
    simtest::EnterLevel(sim, 1, 5, "EASY");
    // Right answers carry the bot through the normal stage. It stops only when the boss is there,
    // the lock is open and a wrong number is on the field, because the next step needs all of
    // them.
    Json s = simtest::PlayUntil(
        sim, simtest::RightAnswerOnField,
        [](const Json& st) {
            return st["isFightingWithBoss"].get<bool>() && !st["boss"].is_null() && simtest::CanFire(st) &&
                   simtest::WrongAnswerOnField(st) >= 0;
        },
        200);
    ASSERT_TRUE(s["isFightingWithBoss"].get<bool>()) << s.dump();
    // The normal stage has already left records of its own, so the boss stage is checked by what
    // is added after this count.
    const size_t before = sim.query("records").size();
    const int wrong = simtest::WrongAnswerOnField(s);
    ASSERT_EQ(sim.run("answer " + std::to_string(wrong)), "");
    // The board bursts and the boss sends a saucer carrying the number: still one answer.
    s = simtest::StepUntil(
        sim, [](const Json& st) { return st["allowToFire"].get<bool>(); }, 10);
    Json since = RecordsSince(sim, before);
    ASSERT_EQ(since.size(), 1u) << since.dump();
    EXPECT_EQ(since[0]["kind"], "tap");
    EXPECT_EQ(since[0]["tapped"], wrong);
    EXPECT_EQ(since[0]["right"], false);
    EXPECT_EQ(since[0]["boss"], true);
    // Then nobody touches anything until the boss's own countdown fires.
    sim.send("wait 21");
    since = RecordsSince(sim, before);
    ASSERT_EQ(since.size(), 2u) << since.dump();
    ExpectTimeout(since[1]);
    EXPECT_NEAR(since[1]["seconds"].get<double>(), 20, 0.1) << "counted from the lock reopening, not the question";
    EXPECT_EQ(since[1]["boss"], true);
}

TEST(ParentsCorner, TheSameRunGivesTheSameRecordsToTheMillisecond) {
    std::vector<std::string> dumps;
    // Each round has a fresh process without a data folder passed in, so the second cannot see
    // what the first recorded. Comparing the dumps as text covers the times and seconds as well as
    // the answers.
    for (int run = 0; run < 2; ++run) {
        SimProcess sim({"--seed", "11"});
        PlayLevel(sim, 1, 1, Aim::EveryThirdWrong);
        dumps.push_back(sim.query("records").dump() + sim.query("report").dump());
    }
    EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(ParentsCorner, ReportAndProfileTakeOnlyWhatTheyCan) {
    SimProcess sim;
    // The bad commands cover both ends of the range (0 and 36501, while 36500 is taken below),
    // words in place of numbers, an argument too many, one missing, and a child who does not
    // exist.
    for (const char* bad : {"report 0", "report -3", "report 36501", "report week", "report 7 7", "records now",
                            "profile", "profile 7", "profile one"})
        EXPECT_NE(sim.run(bad), "") << bad;
    EXPECT_EQ(sim.state()["frame"], 0) << "a rejected command runs no frame";
    // The report has an entry for every day asked for, including days without any answers, so the
    // size is the period and not the number of days played.
    EXPECT_EQ(sim.query("report 36500")["perDay"].size(), 36500u);
}

TEST(ParentsCorner, AnEmptyPeriodShowsNothingButEverythingIsStillThere) {
    TempDir data;
    {
        // The inner block ends the first process before the second one opens the same folder with
        // a later clock.
        SimProcess sim({"--data-dir", data.path(), "--now", "2026-03-02T16:00:00Z"});
        PlayLevel(sim, 1, 1, Aim::Right);
    }
    SimProcess later({"--data-dir", data.path(), "--now", "2026-03-20T09:00:00Z"});
    simtest::WaitForHome(later);
    // Seven days up to the 20th begin on the 14th, so play on the 2nd falls outside the week. The
    // report without a number has no day limit: its days are null and it reaches from the first
    // record to today.
    const Json week = later.query("report 7");
    EXPECT_EQ(week["answers"], 0);
    EXPECT_EQ(week["summary"], "This week: no answers yet");
    const Json all = later.query("report");
    EXPECT_TRUE(all["days"].is_null());
    EXPECT_GT(all["answers"].get<int>(), 0);
    EXPECT_EQ(all["from"], "2026-03-02");
    EXPECT_EQ(all["to"], "2026-03-20");
}

TEST(ParentsCorner, EachChildHasTheirOwnRecordsAndProgress) {
    TempDir data;
    SimProcess sim({"--data-dir", data.path()});
    simtest::WaitForHome(sim);
    EXPECT_EQ(sim.state()["profile"], Json({{"id", 1}, {"name", ""}}));
    EXPECT_NE(sim.run("profile 2"), "") << "there is no second child yet";
    ASSERT_EQ(sim.run("click popupHome/btnProfile"), "");
    ASSERT_EQ(sim.run("click popupProfiles/btnManage"), "");
    ASSERT_TRUE(simtest::PassParentGate(sim));
    ASSERT_EQ(sim.run("click popupProfiles/btnAdd"), "");
    ASSERT_EQ(sim.run("click popupProfiles/btnClose"), "");
    const Played first = PlayLevel(sim, 1, 1, Aim::Right);
    // The rest of the test needs a win here: the unlocked level is what must be absent for the
    // second child and present again on the way back.
    ASSERT_TRUE(first.won);
    EXPECT_EQ(sim.query("prefs")["LEVEL_UNLOCKED_1_2"], 1);

    ASSERT_EQ(sim.run("profile 2"), "");
    EXPECT_EQ(sim.state()["profile"]["id"], 2);
    EXPECT_TRUE(sim.query("records").empty());
    EXPECT_FALSE(sim.query("prefs").contains("LEVEL_UNLOCKED_1_2")) << "the second child starts at the beginning";
    // Playing the same level with the opposite result makes any mixing visible: a single right
    // answer in this child's report could only have come from the first child.
    const Played second = PlayLevel(sim, 1, 1, Aim::Wrong);
    const Json records = sim.query("records");
    EXPECT_EQ(static_cast<int>(records.size()), second.wrong);
    for (const auto& r : records) EXPECT_EQ(r["profile"], 2);
    EXPECT_EQ(sim.query("report")["right"], 0);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(data.path()) / "children/2"));

    ASSERT_EQ(sim.run("profile 1"), "");
    EXPECT_EQ(static_cast<int>(sim.query("records").size()), first.right);
    EXPECT_EQ(sim.query("prefs")["LEVEL_UNLOCKED_1_2"], 1);
}

TEST(ParentsCorner, TheGateRefusesAPlainTapAndAWrongAnswer) {
    SimProcess sim;
    simtest::WaitForHome(sim);
    ASSERT_EQ(sim.run("click popupHome/btnParents"), "");
    // A click lets go straight away, so the wait afterwards passes with nothing held down. The
    // question stays out of reach, and the driver shows it by answering the next click with an
    // error text.
    ASSERT_EQ(sim.run("click popupParentGate/btnHold"), "");
    sim.send("wait 4");
    Json s = sim.state();
    EXPECT_FALSE(simtest::Has(s["popups"], "popupParents"));
    EXPECT_NE(sim.run("click popupParentGate/btnChoice1"), "") << "a tap does not get to the question";
    // Held two seconds only: still no question.
    for (auto& b : s["buttons"])
        if (b["name"] == "popupParentGate/btnHold") sim.send("press " + b["x"].dump() + " " + b["y"].dump());
    // The press stays down through the wait until release is sent. The button's place comes from
    // the state read earlier, which still holds because the gate has not moved on to its question.
    sim.send("wait 2");
    sim.send("release");
    EXPECT_NE(sim.run("click popupParentGate/btnChoice1"), "");
    ASSERT_TRUE(simtest::PassParentGate(sim));
    EXPECT_TRUE(simtest::Has(sim.state()["popups"], "popupParents"));
}

// The gate's first question through a fresh game started with `seed`.
Json FirstGateQuestion(const std::string& seed) {
    SimProcess sim({"--seed", seed});
    simtest::WaitForHome(sim);
    EXPECT_EQ(sim.run("click popupHome/btnParents"), "");
    return simtest::HoldParentGate(sim)["gate"];
}

TEST(ParentsCorner, TheGatesQuestionAndWhereItsAnswerSitsChangeWithTheSeed) {
    std::set<std::string> questions;
    std::set<int> places;
    for (int seed = 1; seed <= 12; ++seed) {
        const Json gate = FirstGateQuestion(std::to_string(seed));
        ASSERT_EQ(gate["step"], "choose") << gate.dump();
        const int right = simtest::GateRightChoice(gate);
        // The choice is numbered from 1, as the buttons are, and 0 means that none of the choices
        // is right. That is why the index into the array below is one less.
        ASSERT_NE(right, 0) << gate.dump();
        questions.insert(gate["question"].get<std::string>());
        places.insert(right);
        // Never the old giveaway: the answer in the middle of two choices twenty apart.
        const int answer = gate["choices"][static_cast<size_t>(right - 1)];
        const std::set<int> choices(gate["choices"].begin(), gate["choices"].end());
        // Having one neighbour ten away is allowed; only both together fail. For an answer of 42,
        // choices with 32 or 52 pass, but a set holding 32 and 52 does not.
        EXPECT_FALSE(choices.count(answer - 10) && choices.count(answer + 10)) << gate.dump();
    }
    // Twelve seeds may give two repeated questions at most, whereas the right answer must have
    // been seen in all four places.
    EXPECT_GE(questions.size(), 10u);
    EXPECT_EQ(places.size(), 4u) << "the answer sits in every place";
    EXPECT_EQ(FirstGateQuestion("5"), FirstGateQuestion("5")) << "a scripted run repeats line for line";
}

TEST(ParentsCorner, AWrongChoiceClosesTheGateTenSecondsAndThreeInARowAMinute) {
    SimProcess sim;
    simtest::WaitForHome(sim);
    ASSERT_EQ(sim.run("click popupHome/btnParents"), "");
    // Expects the gate at its hold step, which is where each round of the loop leaves it. A failed
    // ASSERT returns from the lambda alone, so the loop goes on after it.
    auto pickWrong = [&sim] {
        const Json gate = simtest::HoldParentGate(sim)["gate"];
        // Moves to the next button and wraps round, so it can never be the right one: 1 gives 2, 3
        // gives 4, and 4 gives 1.
        const int wrong = simtest::GateRightChoice(gate) % 4 + 1;
        ASSERT_EQ(sim.run("click popupParentGate/btnChoice" + std::to_string(wrong)), "");
    };
    // No right answer comes between the three rounds, so they count as three in a row: the first
    // two close the gate for 10 s and the third for 60.
    for (const double closed : {10.0, 10.0, 60.0}) {
        pickWrong();
        Json s = sim.state();
        EXPECT_EQ(s["gate"]["step"], "closed");
        EXPECT_NEAR(s["gate"]["closedFor"].get<double>(), closed, 0.02);
        EXPECT_FALSE(simtest::Has(s["popups"], "popupParents"));
        EXPECT_NE(sim.run("click popupParentGate/btnChoice1"), "") << "no choices while closed";
        EXPECT_NE(sim.run("click popupParentGate/btnHold"), "") << "no hold while closed";
        // Shut and opened again (34 frames), it stays closed and its time has gone on.
        ASSERT_EQ(sim.run("click popupParentGate/btnClose"), "");
        sim.send("wait 0.5");
        ASSERT_EQ(sim.run("click popupHome/btnParents"), "");
        const double left = sim.state()["gate"]["closedFor"];
        // At 60 frames a second the half-second wait is 30 of the 34 frames, and the two clicks
        // take the other four. From 10 s this leaves about 9.43.
        EXPECT_NEAR(left, closed - 34.0 / 60, 0.01);
        // Stops 0.1 s short to show that the gate is still closed, then waits out the rest.
        // Together the two checks pin the reopening to a tenth of a second.
        sim.send("wait " + std::to_string(left - 0.1));
        s = sim.state();
        ASSERT_EQ(s["gate"]["step"], "closed") << s["gate"].dump();
        sim.send("wait 0.1");
        EXPECT_EQ(sim.query("state")["gate"]["step"], "hold");
    }
    ASSERT_TRUE(simtest::PassParentGate(sim));
    EXPECT_TRUE(simtest::Has(sim.state()["popups"], "popupParents"));
}

TEST(ParentsCorner, AnOldDataFolderOpensAsOneChildWithItsProgress) {
    TempDir data;
    {
        // The block closes the stream, so the preferences are fully written before the game starts
        // and reads them.
        std::ofstream prefs(std::filesystem::path(data.path()) / "prefs.txt");
        prefs << "# Sumvale preferences\nLEVEL_UNLOCKED_1_4=1\nSETTING_SOUND_BG=0\n";
    }
    SimProcess sim({"--data-dir", data.path()});
    simtest::WaitForHome(sim);
    EXPECT_EQ(sim.state()["profile"]["id"], 1);
    const Json prefs = sim.query("prefs");
    EXPECT_EQ(prefs["LEVEL_UNLOCKED_1_4"], 1);
    // A stored 0 has to come through as 0, which shows that the setting was carried over and not
    // merely left out.
    EXPECT_EQ(prefs["SETTING_SOUND_BG"], 0);
    ASSERT_EQ(sim.run("click popupHome/btnProfile"), "");
    const Json s = sim.state();
    EXPECT_EQ(simtest::Has(s["popups"], "popupProfiles"), true);
    int children = 0;
    // Counts the buttons whose name begins with this prefix, one for each child shown in the
    // picker; the comparison adds 0 or 1.
    for (auto& b : s["buttons"]) children += b["name"].get<std::string>().rfind("popupProfiles/btnChild", 0) == 0;
    EXPECT_EQ(children, 1);
}

TEST(ParentsCorner, AnAnswerSurvivesAKillRightAfterIt) {
    TempDir data;
    int tapped = -1;
    {
        SimProcess sim({"--data-dir", data.path()});
        simtest::EnterLevel(sim, 1, 1, "EASY");
        Json s = simtest::StepUntil(
            sim, [](const Json& st) { return simtest::CanFire(st) && simtest::RightAnswerOnField(st) >= 0; }, 20);
        tapped = simtest::RightAnswerOnField(s);
        ASSERT_GE(tapped, 0);
        ASSERT_EQ(sim.run("answer " + std::to_string(tapped)), "");
        // The driver waits for the answer's write before the next frame, as for any work
        // off the frame thread; the kill comes as soon as that frame has run.
        ASSERT_EQ(sim.run("step"), "");
        // SIGKILL cannot be caught, so the game gets no chance to save on its way out. Waiting for
        // the process afterwards makes sure it is gone before the next one opens the folder.
        kill(sim.pid(), SIGKILL);
        waitpid(sim.pid(), nullptr, 0);
        sim.finish();
    }
    SimProcess again({"--data-dir", data.path()});
    const Json records = again.query("records");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["tapped"], tapped);
    EXPECT_TRUE(records[0]["right"].get<bool>());
}

#ifdef SUMVALE_DESKTOP_PATH
// Runs a Python program on one file and returns all it printed. Errors are joined to the output,
// so a failed assertion or a traceback in the script reaches the caller's comparison. The process
// id in the file name keeps test processes running side by side apart.
std::string RunPython(const std::string& program, const std::string& argument) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sumvale-py-" + std::to_string(getpid()))).string();
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before python3 opens it.
    std::ofstream(path) << program;
    FILE* pipe = popen(("python3 '" + path + "' '" + argument + "' 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    std::filesystem::remove(path);
    return out;
}

// `sumvale --export-csv` and `--report`, with no display: the files parse and hold it all.
TEST(ParentsCorner, TheCsvAndTheHtmlReportAreWrittenWithoutADisplay) {
    TempDir data;
    Played played;
    {
        SimProcess sim({"--data-dir", data.path()});
        played = PlayLevel(sim, 1, 2, Aim::EveryThirdWrong);
    }
    const std::string csv = data.path() + "/answers.csv", html = data.path() + "/report.html";
    // The quote opened before the data folder is left open here; each command built from this
    // string closes it with the quote at the start of its next piece.
    const std::string run = "env -u DISPLAY -u WAYLAND_DISPLAY '" SUMVALE_DESKTOP_PATH "' --data-dir '" + data.path();
    // The second command runs only if the first succeeds, so the exit status covers both. The
    // report is given no path of its own and is expected as report.html in the data folder.
    FILE* out =
        popen((run + "' --export-csv '" + csv + "' && " + run + "' --now 2026-03-02T18:00:00Z --report").c_str(), "r");
    std::string printed;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, out)) printed.append(buffer, n);
    EXPECT_EQ(pclose(out), 0) << printed;
    EXPECT_NE(printed.find(csv), std::string::npos) << printed;
    EXPECT_NE(printed.find(html), std::string::npos) << printed;

    const Json rows =
        Json::parse(RunPython("import csv, json, sys\n"
                              "rows = list(csv.DictReader(open(sys.argv[1], newline='')))\n"
                              "print(json.dumps(rows))\n",
                              csv));
    ASSERT_EQ(static_cast<int>(rows.size()), played.right + played.wrong);
    int right = 0;
    // Every CSV value arrives as text, hence the comparison with the word true. A time such as
    // 2026-03-02T16:00:00Z is 20 characters long.
    for (const auto& r : rows) {
        right += r["right"] == "true";
        EXPECT_EQ(r["time"].get<std::string>().size(), 20u) << r.dump();
        EXPECT_EQ(r["mode"], "EASY");
    }
    EXPECT_EQ(right, played.right);

    // The page is read twice: once as HTML, to collect the ids of the charts and refuse scripts,
    // and once as XML without its first line, which fails if any tag is left unclosed. The ids are
    // printed in page order, so the comparison below fixes the order of the charts too.
    const std::string parsed = RunPython(
        "import sys, html.parser, xml.dom.minidom\n"
        "text = open(sys.argv[1]).read()\n"
        "class P(html.parser.HTMLParser):\n"
        "    ids = []\n"
        "    def handle_starttag(self, tag, attrs):\n"
        "        d = dict(attrs)\n"
        "        if tag == 'svg': P.ids.append(d['id'])\n"
        "        assert tag != 'script'\n"
        "P().feed(text)\n"
        "xml.dom.minidom.parseString(text.split('\\n', 1)[1])\n"
        "print(' '.join(P.ids))\n",
        html);
    EXPECT_EQ(parsed, "minutes-1 answers-1 accuracy-1 practice-1\n");
}
#endif

TEST(ParentsCorner, FactsSayWhatTheChildDidWithEachQuestion) {
    SimProcess sim({"--seed", "5"});
    EXPECT_EQ(sim.query("facts"), Json::array());
    PlayLevel(sim, 1, 1, Aim::EveryThirdWrong);
    const Json records = sim.query("records");
    const Json facts = sim.query("facts");
    ASSERT_FALSE(records.empty());
    std::set<std::string> questions;
    // The set removes repeats: a question missed and then answered gives two records but one fact,
    // whose seen count must then be 2.
    for (const Json& r : records) questions.insert(r["question"].get<std::string>());
    ASSERT_EQ(facts.size(), questions.size()) << facts.dump();
    for (const Json& f : facts) {
        const std::string q = f["fact"].get<std::string>();
        SCOPED_TRACE(q);
        EXPECT_EQ(f["seen"], Count(records, [&](const Json& r) { return r["question"] == q; }));
        EXPECT_EQ(f["right"], Count(records, [&](const Json& r) { return r["question"] == q && r["right"] == true; }));
        // One day of play makes nothing fluent.
        EXPECT_EQ(f["state"], "learning");
        EXPECT_LE(f["fluentDays"].get<int>(), 1);
        EXPECT_TRUE(f["due"].is_string());
    }
}

TEST(ParentsCorner, AdvanceMovesTheRecordsClockOnByDaysWithoutAFrame) {
    SimProcess sim({"--seed", "5"});
    // Covers a missing number, a negative one, one past the upper limit, a word, and an argument
    // too many. Fractions are accepted, as is 0, which leaves the clock where it was.
    for (const char* bad : {"advance", "advance -1", "advance 3650.5", "advance two", "advance 1 2"})
        EXPECT_NE(sim.run(bad), "") << bad;
    EXPECT_EQ(sim.run("advance 2.5"), "");
    EXPECT_EQ(sim.run("advance 0"), "");
    EXPECT_EQ(sim.state()["frame"], 0) << "advance runs no frame";
    PlayLevel(sim, 1, 1, Aim::Right);
    const Json records = sim.query("records");
    ASSERT_FALSE(records.empty());
    // The sim's clock starts at 2026-03-02T16:00:00Z; two and a half days on is the 5th, 04:00.
    EXPECT_EQ(records[0]["time"].get<std::string>().substr(0, 13), "2026-03-05T04") << records[0].dump();
}

}  // namespace
