// Analytics events and remote tuning values as a whole game run sees them.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <regex>

#include "support/bot.hpp"

namespace {

using simtest::Json;
using simtest::SimProcess;
using simtest::TempDir;

// Keeps the order and any repeats, so comparing the result with a literal list also fails on an
// extra, missing or reordered event.
Json Names(const Json& events) {
    Json names = Json::array();
    for (auto& e : events) names.push_back(e["name"]);
    return names;
}

// Returns the first event of that name, or a null value if there is none. Reading "params" from
// that null gives null again, so an event that was never sent fails the comparison instead of
// crashing the test.
Json FindEvent(const Json& events, const std::string& name) {
    for (auto& e : events)
        if (e["name"] == name) return e;
    return nullptr;
}

Json Param(const std::string& name, const std::string& type, Json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

TEST(SimServices, PhoneRunSendsEveryMenuAndLevelEventWithItsParameters) {
    SimProcess sim({"--platform", "android", "--seed", "7"});
    simtest::EnterLevel(sim, 1, 1, "HARD");
    simtest::PlayUntilEnd(sim, simtest::RightAnswerOnField, 600);
    Json events = sim.query("events");
    EXPECT_EQ(Names(events), Json({"login", "choose_grade", "choose_level", "choose_mode", "level_completed"}))
        << events.dump();
    EXPECT_EQ(FindEvent(events, "login")["params"], Json::array());
    EXPECT_EQ(FindEvent(events, "choose_grade")["params"], Json::array({Param("grade_by_index", "string", "GRADE 1")}));
    EXPECT_EQ(FindEvent(events, "choose_level")["params"],
              Json({Param("grade_by_index", "int64", 1), Param("level_by_index", "int64", 1)}));
    // Names are matched letter for letter, so each key here has to be spelled just as the game
    // sends it. HARD goes out as mode 2.
    EXPECT_EQ(
        FindEvent(events, "choose_mode")["params"],
        Json({Param("grade_inedx", "int64", 1), Param("level_index", "int64", 1), Param("mode_by_index", "int64", 2)}));
    EXPECT_EQ(FindEvent(events, "level_completed")["params"],
              Json({Param("level_name", "int64", 1), Param("level", "int64", 1),
                    Param("level_by_index", "string", "grade-1_level-1")}));
}

TEST(SimServices, LosingPreschoolLevelTwoOnIosSendsLevelFailed) {
    SimProcess sim({"--platform", "ios", "--seed", "3"});
    simtest::EnterLevel(sim, -1, 2, "HARD");
    simtest::PlayUntilEnd(sim, simtest::WrongAnswerOnField, 900);
    Json failed = FindEvent(sim.query("events"), "level_failed");
    ASSERT_FALSE(failed.is_null());
    // Grade and level differ in this run, which shows that level_name carries the grade (-1) and
    // level the level (2). The double hyphen is the separator followed by the minus sign of -1.
    EXPECT_EQ(failed["params"], Json({Param("level_name", "int64", -1), Param("level", "int64", 2),
                                      Param("level_by_index", "string", "grade--1_level-2")}));
}

TEST(SimServices, DesktopRunSendsOnlyTheLoginEvent) {
    TempDir data;
    SimProcess sim({"--platform", "desktop", "--seed", "7", "--data-dir", data.path()});
    simtest::EnterLevel(sim, 1, 1, "HARD");
    simtest::PlayUntilEnd(sim, simtest::RightAnswerOnField, 600);
    EXPECT_EQ(Names(sim.query("events")), Json({"login"}));
    EXPECT_EQ(sim.query("prefs").count("AUTO_ATTACK_TIME_HARD"), 0u) << "a failed fetch copies nothing";
    // The game is still running here, so the login line must reach the disk during play, not only
    // at exit.
    std::ifstream file(data.path() + "/analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(file, first));
    EXPECT_EQ(Json::parse(first)["name"], "login");
}

// A throwaway web server over one directory, on a free port of the loopback interface.
class LocalWebServer {
public:
    // Port 0 lets the system pick a free port, which the server then prints; the constructor
    // blocks reading that output until the port turns up. If python3 can't start, the child exits,
    // the pipe ends and the port stays 0.
    explicit LocalWebServer(const std::string& directory) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            // Without -u Python would buffer its output to a pipe, and the line with the port
            // could stay unseen while the constructor waits.
            execlp("python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                   directory.c_str(), static_cast<char*>(nullptr));
            // Reached only if exec failed; _exit skips the exit handlers and stdio buffers copied
            // from the test process.
            _exit(127);
        }
        // While the parent held this write end open, fgets would never see end of file after a
        // child that died early.
        close(out[1]);
        output_ = fdopen(out[0], "r");
        char line[256];
        std::regex portPattern("port ([0-9]+)");
        while (fgets(line, sizeof line, output_)) {
            std::cmatch match;
            if (std::regex_search(line, match, portPattern)) {
                port_ = std::stoi(match[1]);
                break;
            }
        }
    }
    // The wait reaps the killed child. The pipe is closed last because the server logs its
    // requests into it while it lives.
    ~LocalWebServer() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        if (output_) fclose(output_);
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = 0;
};

TEST(SimServices, FetchedHardIntervalIsUsedByTheNextHardLevel) {
    TempDir site;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server offers it.
    std::ofstream(site.path() + "/config.json") << R"({"AUTO_ATTACK_TIME_HARD": "9"})";
    LocalWebServer server(site.path());
    ASSERT_GT(server.port(), 0);
    SimProcess sim({"--remote-config", "http://127.0.0.1:" + std::to_string(server.port()) + "/config.json"});
    Json s = simtest::EnterLevel(sim, 0, 3, "HARD");
    EXPECT_EQ(s["timeDistanceAutoAttack"], 9);
    EXPECT_EQ(sim.query("prefs")["AUTO_ATTACK_TIME_HARD"], 9);
    const double start = s["time"].get<double>();
    s = simtest::StepUntil(
        sim, [](const Json& st) { return !st["allowToFire"].get<bool>(); }, 20);
    // The lock first shuts when the automatic attack comes, 9 seconds in, give or take one and a
    // half frames at 60 a second.
    EXPECT_NEAR(s["time"].get<double>() - start, 9.0, 1.5 / 60);
}

TEST(SimServices, RejectedIntervalsKeepTheStoredValues) {
    TempDir site;
    const std::string path = site.path() + "/config.json";
    std::ofstream(path) << R"({"AUTO_ATTACK_TIME_EASY": "0", "AUTO_ATTACK_TIME_HARD": "soon"})";
    // The option takes a plain file path here, so no web server is needed.
    SimProcess sim({"--remote-config", path});
    Json s = simtest::EnterLevel(sim, 0, 3, "EASY");
    EXPECT_EQ(s["timeDistanceAutoAttack"], 20) << "an interval of 0 would make the level unplayable";
    Json errors = Json::array();
    for (auto& line : sim.query("log"))
        if (line["level"] == "error") errors.push_back(line["text"]);
    EXPECT_FALSE(errors.empty());
}

}  // namespace
