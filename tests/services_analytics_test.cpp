// Analytics: the event file, the data-directory check, and AnalyticsManager's events and
// start-up against recording doubles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_base.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "platform/data_directory_dependency_checker.hpp"
#include "platform/jsonl_analytics_service.hpp"
#include "services/analytics_manager.hpp"
#include "services/services.hpp"
#include "support/fake_services.hpp"
#include "support/own_mounts.hpp"

using namespace corvane::Sumvale::Utils;
using corvane::Sumvale::Core::GameBase;
namespace fs = std::filesystem;

namespace {

// The process id and the test's name keep tests running side by side out of each other's folders.
// It must be made inside a running test, since current_test_info() is null elsewhere.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("sumvale-analytics-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by an earlier run is cleared first.
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // One test takes away the write permission, and without it the entries could not be deleted,
    // so the owner's rights come back first. The error_code forms keep the destructor from
    // throwing.
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

// A missing file gives an empty list, the same as an empty file. The newline that ends the last
// line does not add an empty entry.
std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

EventParam text(const char* name, const std::string& value) { return EventParam::Text(name, value); }
EventParam integer(const char* name, std::int64_t value) { return EventParam::Integer(name, value); }

}  // namespace

TEST(JsonlAnalytics, WritesOneLinePerEventWithTypedParamsInOrder) {
    TempDir dir;
    // The clock is passed in and always gives the same time, so whole lines can be compared as
    // text.
    JsonlAnalyticsService analytics(dir.path.string(), JsonlAnalyticsService::kDefaultMaxFileBytes,
                                    [] { return std::string("2030-01-02T03:04:05.678Z"); });
    std::string error;
    // An event refused while collection is off is not held back for later either: the file has two
    // lines at the end, not three.
    EXPECT_FALSE(analytics.logEvent("early", {}, error)) << "collection starts off";
    analytics.setCollectionEnabled(true);
    ASSERT_TRUE(analytics.logEvent(
        "level_failed", {integer("level_name", -1), integer("level", 2), text("level_by_index", "grade--1_level-2")},
        error))
        << error;
    ASSERT_TRUE(analytics.logEvent("login", {}, error)) << error;

    const std::vector<std::string> lines = readLines(analytics.filePath());
    ASSERT_EQ(lines.size(), 2u);
    // Compared as raw text, not as parsed JSON, so the order of the keys, the order of the
    // parameters and the absence of spaces are all fixed by this test.
    EXPECT_EQ(lines[0], R"({"name":"level_failed","params":[{"name":"level_name","type":"int64","value":-1},)"
                        R"({"name":"level","type":"int64","value":2},)"
                        R"({"name":"level_by_index","type":"string","value":"grade--1_level-2"}],)"
                        R"("time":"2030-01-02T03:04:05.678Z"})");
    // An event without parameters still carries an empty list, so a reader finds the same three
    // keys on both lines.
    EXPECT_EQ(lines[1], R"({"name":"login","params":[],"time":"2030-01-02T03:04:05.678Z"})");
}

// Works on FormatLine() alone, so it needs neither a folder nor a clock.
TEST(JsonlAnalytics, KeepsSixtyFourBitIntegersAndEscapesTexts) {
    const std::string line =
        JsonlAnalyticsService::FormatLine({"e", {integer("big", INT64_MIN), text("quote", "a\"b\n\xff")}}, "t");
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["params"][0]["value"].get<std::int64_t>(), INT64_MIN);
    // The byte 0xFF cannot occur in UTF-8. It comes back as the replacement character U+FFFD,
    // whose bytes are EF BF BD, so a bad text does not cost the event.
    EXPECT_EQ(parsed["params"][1]["value"].get<std::string>(), "a\"b\n\xEF\xBF\xBD");
    // The newline inside the value must be written as an escape; a raw one would split the event
    // over two lines of the file.
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(JsonlAnalytics, RotatesAtTheCapKeepingOneOldFile) {
    TempDir dir;
    // The newline is part of the sample because it counts towards the file's size.
    const std::string sample = JsonlAnalyticsService::FormatLine({"e", {}}, "t") + "\n";
    // Room for exactly three lines per file.
    JsonlAnalyticsService analytics(dir.path.string(), sample.size() * 3, [] { return std::string("t"); });
    analytics.setCollectionEnabled(true);
    std::string error;
    // Events 1 to 3 fill the first file and the fourth starts a new one. The seventh finds events
    // 4 to 6 filling that, so they become the old file and replace events 1 to 3. One line is left
    // in the current file and three in the old one.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(analytics.logEvent("e", {}, error)) << error;
    EXPECT_EQ(readLines(analytics.filePath()).size(), 1u);
    EXPECT_EQ(readLines(analytics.rotatedFilePath()).size(), 3u);
    EXPECT_FALSE(fs::exists(analytics.rotatedFilePath() + ".1"));
    EXPECT_LE(fs::file_size(analytics.filePath()), sample.size() * 3);

    // The text alone is as long as the cap, so the line could not fit even in an empty file. It is
    // refused with an error instead of causing a rotation.
    EXPECT_FALSE(analytics.logEvent("e", {text("x", std::string(sample.size() * 3, 'x'))}, error));
    EXPECT_NE(error.find("exceeds"), std::string::npos);
}

TEST(DataDirectoryCheck, NamesWhyTheDirectoryCannotBeUsed) {
    TempDir dir;
    // A plain file standing where a folder is needed: nothing can be created below it, whoever
    // runs the test, root included.
    const fs::path file = dir.path / "plain-file";
    std::ofstream(file) << "x";
    // Two levels are missing here, so the check has to create the parents as well.
    EXPECT_EQ(DataDirectoryDependencyChecker::CheckNow((dir.path / "new" / "deeper").string()),
              DependencyStatus::Available)
        << "a missing directory is made";
    EXPECT_EQ(DataDirectoryDependencyChecker::CheckNow((file / "sub").string()),
              DependencyStatus::UnavailableNoDataDirectory);
    EXPECT_EQ(DataDirectoryDependencyChecker::CheckNow(""), DependencyStatus::UnavailableOther);
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableNoDataDirectory), "UnavailableNoDataDirectory");
    // The check tries a real write to find out whether the folder can be used, and must leave
    // nothing behind.
    EXPECT_TRUE(fs::is_empty(dir.path / "new" / "deeper")) << "the probe file is removed";
}

TEST(DataDirectoryCheck, ReadOnlyDirectoryIsNotWritable) {
    TempDir dir;
    // Read and search rights stay, so the folder can still be entered and listed, and the missing
    // write right is the one thing the check can trip over. TempDir gives the rights back at the
    // end.
    if (::geteuid() != 0) {
        fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(DataDirectoryDependencyChecker::CheckNow(dir.path.string()),
                  DependencyStatus::UnavailableDataDirectoryNotWritable);
        return;
    }
    // Root writes past permission bits: a read-only mount refuses even root.
    IN_OWN_MOUNTS({
        if (!simtest::MountReadOnly(dir.path.string())) return simtest::kNoOwnMounts;
        EXPECT_EQ(DataDirectoryDependencyChecker::CheckNow(dir.path.string()),
                  DependencyStatus::UnavailableDataDirectoryNotWritable);
        return 0;
    });
}

// AnalyticsManager against the doubles, in a small world.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Every service is replaced after the reset, so nothing set by an earlier test is left. The
    // log is captured for lines(), and GameBase reads and writes this world's prefs, which lets a
    // test look at the stored values from both sides.
    void SetUp() override {
        Services::Reset();
        Services& s = Services::Current();
        s.analytics = &analytics;
        s.remoteConfig = &remote;
        s.dependencyChecker = &checker;
        s.platform = &world.platform();
        s.log = &world.log();
        world.log().setCapture(true);
        world.setDrawingEnabled(false);
        GameBase::Bind(&world.prefs());
    }
    // Services and GameBase hold pointers to members of this fixture. They are cleared here,
    // before those members are destroyed.
    void TearDown() override {
        GameBase::Bind(nullptr);
        Services::Reset();
    }

    void onPlatform(engine::RuntimePlatform p) { world.platform().setRuntimePlatform(p); }

    // The scene count makes a new name on each call, so a test can start several managers in one
    // world. The frame that is run lets the component start up, after which the dependency check
    // is waiting for checker.complete(). The reference is good only as long as the node lives.
    AnalyticsManager& startManager() {
        auto& scene = world.createScene("game" + std::to_string(world.sceneCount()));
        auto& manager = scene.createNode("Services").addComponent<AnalyticsManager>();
        world.runFrame(1.0f / 60);
        return manager;
    }

    // Takes the captured lines from the log and keeps the texts of one level. Tests also call it
    // without using the result, to clear what start-up logged before the step they look at.
    std::vector<std::string> lines(engine::LogLevel level) {
        std::vector<std::string> out;
        for (auto& line : world.log().takeCaptured())
            if (line.level == level) out.push_back(line.text);
        return out;
    }

    // The doubles are declared before the world, so they are destroyed after it: a manager still
    // living in a scene never outlasts the services it was given.
    FakeAnalyticsService analytics;
    FakeRemoteConfigService remote;
    FakeDependencyChecker checker;
    engine::World world;
};

// Names and keys are compared letter for letter, unusual spellings included, so a change on the
// sending side shows up here. A negative grade keeps its sign after the dash: "grade-" and -1 make
// "grade--1". LogEventLevel() and LogEventLevelCompleted() both send "level_completed".
TEST_F(AnalyticsManagerTest, PhonesSendEachEventWithItsExactNameAndParams) {
    const std::vector<std::pair<std::function<void()>, SentEvent>> cases = {
        {[] { AnalyticsManager::LogEventChoosingGrade(-1); }, {"choose_grade", {text("grade_by_index", "PRESCHOOL")}}},
        {[] { AnalyticsManager::LogEventChoosingGrade(4); }, {"choose_grade", {text("grade_by_index", "")}}},
        {[] { AnalyticsManager::LogEventChoosingLevel(1, 3); },
         {"choose_level", {integer("grade_by_index", 1), integer("level_by_index", 3)}}},
        {[] { AnalyticsManager::LogEventChoosingMode(0, 2, 2); },
         {"choose_mode", {integer("grade_inedx", 0), integer("level_index", 2), integer("mode_by_index", 2)}}},
        {[] { AnalyticsManager::LogEventLevelFailed(-1, 2); },
         {"level_failed",
          {integer("level_name", -1), integer("level", 2), text("level_by_index", "grade--1_level-2")}}},
        {[] { AnalyticsManager::LogEventLevelCompleted(1, 15); },
         {"level_completed",
          {integer("level_name", 1), integer("level", 15), text("level_by_index", "grade-1_level-15")}}},
        {[] { AnalyticsManager::LogEventLevel(2, 5); },
         {"level_completed",
          {integer("level_name", 2), integer("level", 5), text("level_by_index", "grade-2_level-5")}}},
        {[] { AnalyticsManager::LogEventLevelSkipped(4, "moon"); },
         {"level_skipped", {integer("level_name", 4), text("level", "moon"), text("level_by_index", "level-4_moon")}}},
        {[] { AnalyticsManager::LogEventInit(); }, {"login", {}}},
        {[] { AnalyticsManager::LogEventOnClick1kMoneyBtn(); }, {"on_click_button_adding_1k_money", {}}},
        {[] { AnalyticsManager::LogEventOnClickBuySkin(-3); }, {"buySkin", {text("buySkin", "buy-skin--3")}}},
        {[] { AnalyticsManager::LogEventOnClickRandomTrail(); }, {"on_click_random_trail", {}}},
        {[] { AnalyticsManager::LogEventOnClickx5Reward(); }, {"on_click_x5_reward", {}}},
        {[] { AnalyticsManager::LogEventOnSkipReward(); }, {"on_skip_reward", {}}},
        {[] { AnalyticsManager::LogEventOnClickOpenShop(); }, {"open_shop", {}}},
        {[] { AnalyticsManager::LogEventOnClickOpenCastle(); }, {"open_castle", {}}},
        {[] { AnalyticsManager::LogEventOnBuildingCastle(2, 7); },
         {"buildingCastle", {text("buildingCastle", "build-2_7")}}},
    };
    for (auto p : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer}) {
        onPlatform(p);
        EXPECT_TRUE(AnalyticsManager::isMobile());
        for (const auto& [send, expected] : cases) {
            // Cleared for each case, so that exactly one event must arrive and index 0 is the one
            // just sent.
            analytics.events.clear();
            send();
            ASSERT_EQ(analytics.events.size(), 1u) << expected.name;
            EXPECT_EQ(analytics.events[0], expected);
        }
    }
    // Services keeps its own list, which clearing the double does not touch: 17 cases on two
    // platforms make 34 events. Taking the list also empties it, as the next line checks.
    EXPECT_EQ(Services::TakeSentEvents().size(), 2 * cases.size());
    EXPECT_TRUE(Services::TakeSentEvents().empty());
}

// LogEventInit() is silent here too. The login sent by the manager's own start-up is another
// matter and is tested further down.
TEST_F(AnalyticsManagerTest, DesktopAndWebSendNoEvents) {
    for (auto p : {engine::RuntimePlatform::Desktop, engine::RuntimePlatform::WebGL}) {
        onPlatform(p);
        EXPECT_FALSE(AnalyticsManager::isMobile());
        AnalyticsManager::LogEventChoosingGrade(0);
        AnalyticsManager::LogEventLevelCompleted(0, 1);
        AnalyticsManager::LogEventInit();
    }
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(AnalyticsManagerTest, SendFailureIsOneErrorLineWithTheOperationsLabel) {
    onPlatform(engine::RuntimePlatform::Android);
    // While this text is set the double refuses events, and the text must appear at the end of the
    // logged line.
    analytics.failure = "quota exceeded";
    AnalyticsManager::LogEventChoosingMode(0, 1, 2);
    AnalyticsManager::LogEventOnClickx5Reward();
    AnalyticsManager::LogEventOnClickOpenCastle();
    AnalyticsManager::LogEventInit();  // ignored without a line
    // The lines are compared whole and in order, so the label is part of what is fixed:
    // LogEventChoosingMode() reports as LogEventLevel. Four calls give three lines because the
    // last one fails silently.
    EXPECT_EQ(lines(engine::LogLevel::Error),
              (std::vector<std::string>{"ERROR while LogEventLevel: quota exceeded",
                                        "ERROR while LogEventOnClickRandomTrail: quota exceeded",
                                        "ERROR while LogEventOnClickOpenShop: quota exceeded"}));
    // An event that could not be sent must not be listed as sent.
    EXPECT_TRUE(Services::TakeSentEvents().empty());
}

// Walks through start-up step by step. The doubles hold back both the dependency check and the
// fetch until the test completes them, so what happens between the two can be looked at.
// onPlatform() is not called, so the world's own default platform applies.
TEST_F(AnalyticsManagerTest, StartUpRegistersDefaultsFetchesAndSendsLoginOnDesktop) {
    AnalyticsManager& manager = startManager();
    ASSERT_TRUE(checker.checking());
    EXPECT_FALSE(remote.fetchInFlight()) << "nothing is set up before the check completes";
    // The manager's follow-up has run by the time this returns; the checks below need no further
    // frame.
    checker.complete(DependencyStatus::Available);

    EXPECT_EQ(manager.dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(analytics.collectionEnabled);
    // The whole set is compared, so a default that is added, removed or changed has to be changed
    // here as well.
    EXPECT_EQ(remote.defaults, (RemoteConfigService::Defaults{{"FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS", 2},
                                                              {"INTERSTITIAL_TIME_LEVEL_COMPLETED", 30},
                                                              {"COUNT_LEVEL_WIN_SHOW_ADS", 2},
                                                              {"AUTO_ATTACK_TIME_EASY", 20},
                                                              {"AUTO_ATTACK_TIME_NORMAL", 12},
                                                              {"AUTO_ATTACK_TIME_HARD", 7}}));
    // Exactly one fetch was asked for, with an expiration of zero seconds.
    EXPECT_EQ(remote.fetchExpirations, (std::vector<std::chrono::seconds>{std::chrono::seconds(0)}));
    EXPECT_TRUE(remote.fetchInFlight());
    EXPECT_EQ(analytics.events, (std::vector<SentEvent>{{"login", {}}})) << "login goes out before the fetch ends";

    // Fetched values arrive as text, and "10" must be read back as the number 10. The five other
    // keys are left out of this answer on purpose.
    remote.completeFetch(FetchStatus::Success, {{"AUTO_ATTACK_TIME_NORMAL", "10"}});
    EXPECT_EQ(remote.activations, 1);
    EXPECT_EQ(GameBase::AutoAttackTimeNormal(), 10);
    // A key the fetch did not bring is stored with its registered default, here 20. The fallback
    // of -1 would show that nothing had been stored.
    EXPECT_EQ(world.prefs().getInt(GameBase::AUTO_ATTACK_TIME_EASY, -1), 20);
    EXPECT_TRUE(lines(engine::LogLevel::Error).empty());
}

// The counterpart of the test above: with a failed check there is no collection, no fetch and no
// login, just one error that names the status.
TEST_F(AnalyticsManagerTest, UnavailableServicesSetNothingUp) {
    AnalyticsManager& manager = startManager();
    checker.complete(DependencyStatus::UnavailableDataDirectoryNotWritable);
    EXPECT_EQ(manager.dependencyStatus, DependencyStatus::UnavailableDataDirectoryNotWritable);
    EXPECT_FALSE(analytics.collectionEnabled);
    EXPECT_FALSE(remote.fetchInFlight());
    EXPECT_TRUE(analytics.events.empty());
    const std::vector<std::string> errors = lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnavailableDataDirectoryNotWritable"), std::string::npos);
}

TEST_F(AnalyticsManagerTest, FetchThatFailsOrDidNotCompleteCopiesNothing) {
    // `completed` is separate from the status, since a fetch may report success and still not have
    // run to its end; that case has an error text of its own.
    struct Case {
        FetchStatus status;
        bool completed;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{FetchStatus::Failure, true, "RemoteConfig LastFetchStatus: Failure"},
                                           {FetchStatus::Pending, true, "RemoteConfig LastFetchStatus: Pending"},
                                           {FetchStatus::Success, false, "Fetching data did not completed!"}}) {
        // Assigning a fresh double resets its counters for this round. It is the same object, so
        // the pointer held by Services stays good.
        remote = FakeRemoteConfigService{};
        // 11 is stored and the fetch offers 3, so a value copied by mistake would show.
        world.prefs().setInt(GameBase::AUTO_ATTACK_TIME_HARD, 11);
        // Taken before the manager starts, so the comparison below also shows that start-up itself
        // stored nothing.
        const auto before = world.prefs().all();
        startManager();
        checker.complete(DependencyStatus::Available);
        // Called to throw away what start-up logged; the last check of the round expects the
        // fetch's error alone.
        lines(engine::LogLevel::Error);
        remote.completeFetch(c.status, {{"AUTO_ATTACK_TIME_HARD", "3"}}, c.completed);
        EXPECT_EQ(world.prefs().all(), before) << c.error;
        EXPECT_EQ(remote.activations, 0) << c.error;
        EXPECT_EQ(lines(engine::LogLevel::Error), std::vector<std::string>{c.error});
    }
}

TEST_F(AnalyticsManagerTest, BadValueIsRejectedAndTheOtherKeysStillCopy) {
    // Copy order: FIRST_OPEN, COUNT_LEVEL_WIN_SHOW_ADS, INTERSTITIAL, EASY, NORMAL, HARD.
    struct Case {
        std::string badKey;
        std::string value;
    };
    // Different ways for a text not to be a usable setting: letters, a fraction, a leading space,
    // a number above the int limit of 2147483647, zero, a negative number and a leading plus sign.
    // The bad key is either the third or the fourth in the copy order, so there are keys on both
    // sides of it.
    const std::vector<Case> cases = {
        {"INTERSTITIAL_TIME_LEVEL_COMPLETED", "abc"},
        {"INTERSTITIAL_TIME_LEVEL_COMPLETED", "2.5"},
        {"AUTO_ATTACK_TIME_EASY", " 9"},
        {"AUTO_ATTACK_TIME_EASY", "99999999999"},
        {"AUTO_ATTACK_TIME_EASY", "0"},
        {"AUTO_ATTACK_TIME_EASY", "-5"},
        {"AUTO_ATTACK_TIME_EASY", ""},
        {"AUTO_ATTACK_TIME_EASY", "+9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badKey + "=" + c.value);
        // The prefs live as long as the fixture, so the values copied in the round before are
        // removed first. Otherwise the check that the bad key is absent could not hold.
        for (const auto& [key, value] : world.prefs().all()) world.prefs().deleteKey(key);
        // A known old value, so that reading 8 afterwards proves the key was overwritten and not
        // just left alone.
        world.prefs().setInt(GameBase::AUTO_ATTACK_TIME_NORMAL, 13);
        remote = FakeRemoteConfigService{};
        startManager();
        checker.complete(DependencyStatus::Available);
        lines(engine::LogLevel::Error);
        lines(engine::LogLevel::Debug);
        std::map<std::string, std::string> values = {{"FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS", "5"},
                                                     {"AUTO_ATTACK_TIME_NORMAL", "8"}};
        // Added last, but its place in this map does not decide when it is copied; the copy
        // follows the order given at the top of the test.
        values[c.badKey] = c.value;
        remote.completeFetch(FetchStatus::Success, values);

        EXPECT_EQ(GameBase::FirstOpenCountLevelWinTurnOnAds(), 5) << "keys before the bad one keep their new values";
        // This key was not fetched, so the registered default of 2 is what gets copied.
        EXPECT_EQ(GameBase::CountLevelWinShowAds(), 2);
        EXPECT_EQ(world.prefs().getInt(GameBase::AUTO_ATTACK_TIME_NORMAL, -1), 8) << "later keys still copy";
        EXPECT_FALSE(world.prefs().hasKey(c.badKey)) << "the bad key keeps what was stored: nothing";
        const std::vector<std::string> errors = lines(engine::LogLevel::Error);
        // One bad value gives one error, and the line must name the key so that the wrong setting
        // can be found.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.badKey), std::string::npos) << errors[0];
        for (const std::string& line : lines(engine::LogLevel::Debug))
            EXPECT_EQ(line.find("RemoteConfig fetch completed"), std::string::npos);
    }
}

// The check may end after the scene that asked for it has been left. Its completion must then find
// the manager gone and do nothing: no fetch and no login.
TEST_F(AnalyticsManagerTest, ManagerGoneBeforeTheCheckEndsDoesNothing) {
    startManager().node().destroy();
    // A frame is run after destroy() so that the removal has taken effect before the check
    // completes.
    world.runFrame(1.0f / 60);
    checker.complete(DependencyStatus::Available);
    EXPECT_FALSE(remote.fetchInFlight());
    EXPECT_TRUE(analytics.events.empty());
}
