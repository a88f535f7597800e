#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "support/sim_process.hpp"

using engine::Log;
using engine::LogLine;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct PrefsFixture : ::testing::Test {
    simtest::TempDir temp;
    std::string dir = temp.path() + "/nested/sumvale";
    Log log;
    void SetUp() override { log.setCapture(true); }
};

}  // namespace

TEST_F(PrefsFixture, ValuesSurviveAReopenInASortedReadableFile) {
    const std::map<std::string, int> values{
        {"LEVEL_UNLOCKED_-1_1", 1}, {"SETTING_SOUND_FX", 0}, {"AUTO_ATTACK_TIME_HARD", -7},
        {"big", INT_MAX},           {"small", INT_MIN},      {"LEVEL_PASSED_3_15", 1}};
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(dir, &log));
        EXPECT_TRUE(store.all().empty());
        for (auto& [k, v] : values) store.setInt(k, v);
        store.setInt("gone", 5);
        store.deleteKey("gone");
        EXPECT_TRUE(store.flush());
        store.setInt("SETTING_SOUND_FX", 1);  // saved by the destructor, never flushed here
    }
    auto expected = values;
    expected["SETTING_SOUND_FX"] = 1;

    PreferenceStore again;
    ASSERT_TRUE(again.open(dir, &log));
    EXPECT_EQ(again.all(), expected);
    EXPECT_FALSE(again.hasKey("gone"));
    EXPECT_EQ(again.getInt("missing", 42), 42);

    const std::string text = ReadFile(again.filePath());
    EXPECT_EQ(text[0], '#');
    std::string body = text.substr(text.find('\n') + 1);
    std::string sorted;
    for (auto& [k, v] : expected) sorted += k + "=" + std::to_string(v) + "\n";
    EXPECT_EQ(body, sorted);
    EXPECT_TRUE(log.takeCaptured().empty());
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"prefs.txt"}));
}

TEST_F(PrefsFixture, CorruptFileIsKeptAsideReportedAndStoreStartsEmpty) {
    fs::create_directories(dir);
    const std::string garbage = "SETTING_SOUND_FX=1\nthis is not a preference\n";
    WriteFile(dir + "/prefs.txt", garbage);

    PreferenceStore store;
    ASSERT_TRUE(store.open(dir, &log));
    EXPECT_TRUE(store.all().empty());

    auto files = FilesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(prefs\.txt\.corrupt-\d{8}-\d{6})"))) << files[0];
    EXPECT_EQ(ReadFile(dir + "/" + files[0]), garbage);
    auto lines = log.takeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].text.find(files[0]), std::string::npos) << lines[0].text;

    // A second bad file in the same second does not overwrite the first one kept.
    store.setInt("A", 1);
    ASSERT_TRUE(store.flush());
    WriteFile(dir + "/prefs.txt", "\x01\x02");
    PreferenceStore second;
    second.open(dir, &log);
    EXPECT_EQ(FilesIn(dir).size(), 2u);
    EXPECT_EQ(ReadFile(dir + "/" + files[0]), garbage);
}

TEST(PrefsParse, BadLinesAreRejectedGoodOnesRead) {
    const std::vector<std::string> bad{
        "KEY",        "=1",          "KEY=",         "KEY=abc",     "KEY=1.5",       "KEY=0x10",
        "KEY=1 2",    "KEY==1",      "K EY=1",       "KÉ=1",        "KEY=2147483648", "KEY=-2147483649",
        "A.B=1",      "A/B=1",       "{KEY}=1",      "KEY=1;",      std::string("K\0Y=1", 5), "\xff\xfe=1",
        "KEY=99999999999999999999999"};
    for (const auto& line : bad) {
        std::map<std::string, int> out{{"untouched", 1}};
        EXPECT_FALSE(PreferenceStore::Parse("# header\nGOOD=1\n" + line + "\n", out)) << line;
        EXPECT_EQ(out.size(), 1u) << line;
    }
    std::map<std::string, int> out;
    ASSERT_TRUE(PreferenceStore::Parse("# c\n\n  \nA_1=-3\r\n  B-2 = 4 \n#x=y\nA_1=5", out));
    EXPECT_EQ(out, (std::map<std::string, int>{{"A_1", 5}, {"B-2", 4}}));
    EXPECT_TRUE(PreferenceStore::Parse("", out));
    EXPECT_TRUE(out.empty());
}

TEST_F(PrefsFixture, AnyBytesOpenWithoutCrashing) {
    engine::Random random(7);
    fs::create_directories(dir);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int length = random.range(0, 64);
        for (int i = 0; i < length; ++i) {
            // Mostly the file's own alphabet, so some rounds parse.
            const char alphabet[] = "AZaz09_-=\n#\r -+ ";
            bytes += random.range(0, 4) == 0 ? static_cast<char>(random.range(0, 256))
                                             : alphabet[random.range(0, sizeof alphabet - 1)];
        }
        std::map<std::string, int> parsed;
        const bool ok = PreferenceStore::Parse(bytes, parsed);
        WriteFile(dir + "/prefs.txt", bytes);
        PreferenceStore store;
        ASSERT_TRUE(store.open(dir));
        if (!ok) parsed.clear();
        EXPECT_EQ(store.all(), parsed);
        for (auto& [k, v] : store.all()) EXPECT_TRUE(PreferenceStore::IsValidKey(k)) << k;
    }
}

TEST(PrefsMemory, WorksWithoutAFileAndRefusesKeysThatCouldNotBeSaved) {
    PreferenceStore store;
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.filePath(), "");
    store.setInt("LEVEL_UNLOCKED_-1_1", 3);
    for (std::string key : {"", "a=b", "a b", "a\nb", "#x"}) store.setInt(key, 1);
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"LEVEL_UNLOCKED_-1_1", 3}}));
    EXPECT_TRUE(store.flush());
}

TEST(PrefsDirectory, DefaultFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/kid", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(PreferenceStore::defaultDirectory(), "/data/sumvale");
    for (const char* ignored : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(PreferenceStore::defaultDirectory(), "/home/kid/.local/share/sumvale") << ignored;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::defaultDirectory(), "/home/kid/.local/share/sumvale");
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(PrefsFixture, KillDuringSaveLeavesOldOrNewFile) {
    auto content = [](int generation) {
        std::map<std::string, int> m;
        for (int i = 0; i < 100; ++i) m["LEVEL_UNLOCKED_" + std::to_string(i) + "_1"] = generation;
        return m;
    };
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(dir));
        for (auto& [k, v] : content(0)) store.setInt(k, v);
        ASSERT_TRUE(store.flush());
    }
    engine::Random random(3);
    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store;
            store.open(dir);
            for (int generation = 1;; generation = generation % 2 + 1) {
                for (auto& [k, v] : content(generation)) store.setInt(k, v);
                store.flush();
            }
        }
        usleep(static_cast<useconds_t>(random.range(200, 6000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        std::map<std::string, int> parsed;
        ASSERT_TRUE(PreferenceStore::Parse(ReadFile(dir + "/prefs.txt"), parsed)) << "round " << round;
        const int generation = parsed.empty() ? -1 : parsed.begin()->second;
        EXPECT_EQ(parsed, content(generation)) << "round " << round;
    }
    PreferenceStore last;
    ASSERT_TRUE(last.open(dir, &log));
    EXPECT_EQ(last.all().size(), 100u);
    EXPECT_TRUE(log.takeCaptured().empty());
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"prefs.txt"})) << "a torn temporary is cleared on open";
}

TEST_F(PrefsFixture, ValuesSetBeforeOpeningAreKeptAndSaved) {
    fs::create_directories(dir);
    WriteFile(dir + "/prefs.txt", "# old\nA=0\nB=2\n");
    {
        PreferenceStore store;
        store.setInt("A", 1);
        ASSERT_TRUE(store.open(dir, &log));
        EXPECT_EQ(store.all(), (std::map<std::string, int>{{"A", 1}, {"B", 2}}));
    }
    PreferenceStore again;
    again.open(dir, &log);
    EXPECT_EQ(again.getInt("A"), 1);
}
