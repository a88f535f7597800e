/*
 * Checks the preference store against real files in a temporary folder, with a captured log.
 * Opening reads prefs.txt, sets a damaged or unreadable file aside under a corrupt name, and
 * clears temporaries left by saves that were cut short; later changes are saved before the call
 * returns. The strict Parse judges what is on disk, while ParseGoodLines gives what a store should
 * hold after damage. Some tests fork real processes, since a killed save and games sharing a
 * folder need more than one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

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

// Sorted because directory order is unspecified; tests rely on prefs.txt coming before the longer
// names that start with it.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The tail of the name holds a date and time, so the start is what can be matched.
std::vector<std::string> CorruptFilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& name : FilesIn(dir))
        if (name.rfind("prefs.txt.corrupt-", 0) == 0) names.push_back(name);
    return names;
}

struct PrefsFixture : ::testing::Test {
    simtest::TempDir temp;
    std::string dir = temp.path() + "/nested/sumvale";
    Log log;
    // Capture lets takeCaptured hand back the lines, so a test can also assert that a quiet open
    // logged nothing.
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

    // The first line must be a comment; the rest is the keys in order, which a std::map gives by
    // itself, so the expected body can be built by walking the map.
    const std::string text = ReadFile(again.filePath());
    EXPECT_EQ(text[0], '#');
    std::string body = text.substr(text.find('\n') + 1);
    std::string sorted;
    for (auto& [k, v] : expected) sorted += k + "=" + std::to_string(v) + "\n";
    EXPECT_EQ(body, sorted);
    EXPECT_TRUE(log.takeCaptured().empty());
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"prefs.txt"}));
}

TEST_F(PrefsFixture, BadLineIsReportedGoodValuesStayAndTheFileIsKeptAsItWas) {
    fs::create_directories(dir);
    const std::string garbage = "SETTING_SOUND_FX=1\nthis is not a preference\n";
    WriteFile(dir + "/prefs.txt", garbage);

    PreferenceStore store;
    ASSERT_TRUE(store.open(dir, &log));
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"SETTING_SOUND_FX", 1}}));

    auto files = FilesIn(dir);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "prefs.txt");
    EXPECT_TRUE(std::regex_match(files[1], std::regex(R"(prefs\.txt\.corrupt-\d{8}-\d{6})"))) << files[1];
    EXPECT_EQ(ReadFile(dir + "/" + files[1]), garbage);
    // Rewritten at once: a kill right after the start loses nothing either.
    EXPECT_EQ(ReadFile(dir + "/prefs.txt"), PreferenceStore::Format(store.all()));
    auto lines = log.takeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].text.find(files[1]), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("line 2"), std::string::npos) << lines[0].text;

    // A second bad file in the same second does not overwrite the first one kept.
    store.setInt("A", 1);
    ASSERT_TRUE(store.flush());
    WriteFile(dir + "/prefs.txt", "\x01\x02");
    PreferenceStore second;
    second.open(dir, &log);
    EXPECT_TRUE(second.all().empty());
    // The two are the copy from before and the new one. prefs.txt is gone, as there was no good
    // value to write back.
    EXPECT_EQ(FilesIn(dir).size(), 2u) << "nothing readable: moved aside whole, no file left in its place";
    EXPECT_EQ(ReadFile(dir + "/" + files[1]), garbage);
}

// A look at a store nobody has open (another child's) reads what it can and leaves the
// folder exactly as it was, a damaged file and another game's temporary included.
TEST_F(PrefsFixture, PeekReadsTheGoodValuesAndWritesNothing) {
    fs::create_directories(dir);
    // Mixes spaces round the equals sign, a CRLF end, a bad line and a last line with no end, so
    // Peek has to take the good values line by line.
    const std::string damaged = "FLUENCY_SECONDS = 12\r\nnot a preference\nLANGUAGE=3";
    WriteFile(dir + "/prefs.txt", damaged);
    WriteFile(dir + "/prefs.txt.tmp-1-1-00", "A=1\n");
    const auto before = FilesIn(dir);
    EXPECT_EQ(PreferenceStore::Peek(dir), (std::map<std::string, int>{{"FLUENCY_SECONDS", 12}, {"LANGUAGE", 3}}));
    EXPECT_EQ(FilesIn(dir), before);
    EXPECT_EQ(ReadFile(dir + "/prefs.txt"), damaged);
    EXPECT_TRUE(PreferenceStore::Peek(temp.path() + "/none").empty());
    fs::create_directories(dir + "/children/2/prefs.txt");
    EXPECT_TRUE(PreferenceStore::Peek(dir + "/children/2").empty()) << "a folder in the file's place";
}

TEST(PrefsParse, BadLinesAreRejectedGoodOnesRead) {
    // Includes the values one past each end of int, and a zero byte inside a key, kept by giving
    // the length 5.
    const std::vector<std::string> bad{"KEY",
                                       "=1",
                                       "KEY=",
                                       "KEY=abc",
                                       "KEY=1.5",
                                       "KEY=0x10",
                                       "KEY=1 2",
                                       "KEY==1",
                                       "K EY=1",
                                       "KÉ=1",
                                       "KEY=2147483648",
                                       "KEY=-2147483649",
                                       "A.B=1",
                                       "A/B=1",
                                       "{KEY}=1",
                                       "KEY=1;",
                                       std::string("K\0Y=1", 5),
                                       "\xff\xfe=1",
                                       "KEY=99999999999999999999999"};
    for (const auto& line : bad) {
        // Parse gives all or nothing: the earlier entry must survive, and GOOD must not slip in
        // when a later line fails.
        std::map<std::string, int> out{{"untouched", 1}};
        EXPECT_FALSE(PreferenceStore::Parse("# header\nGOOD=1\n" + line + "\n", out)) << line;
        EXPECT_EQ(out.size(), 1u) << line;
    }
    std::map<std::string, int> out;
    // A success replaces what out held. Blanks round key and value are trimmed, #x=y is a comment,
    // and the second A_1 wins, so the value is 5 and not -3.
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
        // The upper bound is excluded, so lengths run from 0 to 63; likewise sizeof alphabet - 1
        // below leaves out the string's closing zero.
        const int length = random.range(0, 64);
        for (int i = 0; i < length; ++i) {
            // Mostly the file's own alphabet, so some rounds parse.
            const char alphabet[] = "AZaz09_-=\n#\r -+ ";
            bytes += random.range(0, 4) == 0 ? static_cast<char>(random.range(0, 256))
                                             : alphabet[random.range(0, sizeof alphabet - 1)];
        }
        // The strict values are not used; the verdict, clean or not, decides below whether a kept
        // copy is expected.
        std::map<std::string, int> strict;
        const bool clean = PreferenceStore::Parse(bytes, strict);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(dir + "/prefs.txt", bytes);
        PreferenceStore store;
        ASSERT_TRUE(store.open(dir));
        EXPECT_EQ(store.all(), PreferenceStore::ParseGoodLines(bytes).values);
        for (auto& [k, v] : store.all()) EXPECT_TRUE(PreferenceStore::IsValidKey(k)) << k;
        // Nothing is lost: a file that did not read cleanly is kept byte for byte, and what
        // is left in its place reads back cleanly as what the store holds.
        auto files = FilesIn(dir);
        // The names are sorted and a .corrupt- name comes after prefs.txt, so the last file is the
        // one set aside.
        if (!clean) {
            ASSERT_FALSE(files.empty());
            EXPECT_EQ(ReadFile(dir + "/" + files.back()), bytes) << files.back();
        }
        // Stays empty when there is no prefs.txt, and the comparison then demands an empty store.
        std::map<std::string, int> inPlace;
        if (fs::exists(dir + "/prefs.txt")) {
            EXPECT_TRUE(PreferenceStore::Parse(ReadFile(dir + "/prefs.txt"), inPlace));
        }
        EXPECT_EQ(inPlace, store.all());
    }
}

TEST(PrefsMemory, WorksWithoutAFileAndRefusesKeysThatCouldNotBeSaved) {
    PreferenceStore store;
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.filePath(), "");
    store.setInt("LEVEL_UNLOCKED_-1_1", 3);
    // Written out, these would be rejected or, like #x, read back as a comment, so setInt drops
    // them and the map stays at one key.
    for (std::string key : {"", "a=b", "a b", "a\nb", "#x"}) store.setInt(key, 1);
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"LEVEL_UNLOCKED_-1_1", 3}}));
    // With no file open there is nothing to save, and that counts as success.
    EXPECT_TRUE(store.flush());
}

TEST(PrefsMemory, RevisionMovesOnlyWhenAValueChangesAndDiffersBetweenStores) {
    PreferenceStore a, b;
    a.setInt("SETTING_SOUND_FX", 1);
    b.setInt("SETTING_SOUND_FX", 1);
    EXPECT_NE(a.revision(), b.revision()) << "two stores with the same values still tell apart";
    const uint64_t before = a.revision();
    // Setting the same value and deleting an absent key are not changes, so the number stands
    // still.
    a.setInt("SETTING_SOUND_FX", 1);
    a.deleteKey("NOT_THERE");
    EXPECT_EQ(a.revision(), before);
    // The steps build on each other: the key is altered, another is added, then the first is
    // deleted, so all three are real changes.
    for (auto change : std::vector<std::function<void()>>{[&] { a.setInt("SETTING_SOUND_FX", 0); },
                                                          [&] {
                                                              a.setInts({{"LEVEL_PASSED_1_1", 1}});
                                                          },
                                                          [&] { a.deleteKey("SETTING_SOUND_FX"); }}) {
        const uint64_t was = a.revision();
        change();
        EXPECT_NE(a.revision(), was);
    }
}

TEST(PrefsDirectory, DefaultFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied now, because setenv may invalidate the pointers getenv gave.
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
    // The old pointer serves here as a flag for whether the variable was set, so an unset one goes
    // back to unset and not to an empty string.
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(PrefsFixture, KillDuringSaveLeavesOldOrNewFile) {
    // All 100 keys carry the same number, so a file mixed from two saves would show two numbers.
    auto content = [](int generation) {
        std::map<std::string, int> m;
        for (int i = 0; i < 100; ++i) m["LEVEL_UNLOCKED_" + std::to_string(i) + "_1"] = generation;
        return m;
    };
    {
        PreferenceStore store;
        ASSERT_TRUE(store.open(dir));
        for (auto& [k, v] : content(0)) store.setInt(k, v);
        // Generation 0 is on disk before the first kill, so a child killed before its first save
        // still leaves a full file.
        ASSERT_TRUE(store.flush());
    }
    engine::Random random(3);
    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store;
            store.open(dir);
            // Swings between 1 and 2 (1 % 2 + 1 is 2, 2 % 2 + 1 is 1), so each pass after the
            // first changes all the values and writes again. The child stays in this loop until it
            // is killed and does not return into the test runner.
            for (int generation = 1;; generation = generation % 2 + 1) {
                store.setInts(content(generation));
                store.flush();
            }
        }
        // 200 to 5999 microseconds, so the kill can land at different points of opening and
        // saving.
        usleep(static_cast<useconds_t>(random.range(200, 6000)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child, so it is surely gone before its file is read.
        waitpid(child, &status, 0);

        std::map<std::string, int> parsed;
        ASSERT_TRUE(PreferenceStore::Parse(ReadFile(dir + "/prefs.txt"), parsed)) << "round " << round;
        // Takes the first key's number as the one expected for all; an empty file gives -1 and
        // fails against 100 keys.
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
        // A was set in memory before the open and wins over the file's 0; B comes from the file.
        EXPECT_EQ(store.all(), (std::map<std::string, int>{{"A", 1}, {"B", 2}}));
    }
    PreferenceStore again;
    again.open(dir, &log);
    EXPECT_EQ(again.getInt("A"), 1);
}

TEST(PrefsParse, GoodLinesAreKeptAndBadOnesNumberedWhateverTheLineEnds) {
    // The lines are A=1, not one, B=2, a blank, C=x and D=4, numbered 1 to 6. CRLF counts as one
    // end, and the blank line is counted but not bad, hence 2 and 5.
    auto parsed = PreferenceStore::ParseGoodLines("A=1\r\nnot one\rB=2\n\r\nC=x\rD=4");
    EXPECT_EQ(parsed.values, (std::map<std::string, int>{{"A", 1}, {"B", 2}, {"D", 4}}));
    EXPECT_EQ(parsed.badLines, (std::vector<int>{2, 5}));
}

TEST_F(PrefsFixture, FilesThatReadBackKeepEveryValueWithNothingSetAside) {
    const std::map<std::string, int> values{{"SETTING_SOUND_BG", 0}, {"LEVEL_UNLOCKED_1_2", 1}};
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> write;
    };
    const std::vector<Case> cases{
        {"LF", [](auto& path) { WriteFile(path, "# h\nSETTING_SOUND_BG=0\nLEVEL_UNLOCKED_1_2=1\n"); }},
        {"CRLF", [](auto& path) { WriteFile(path, "# h\r\nSETTING_SOUND_BG=0\r\nLEVEL_UNLOCKED_1_2=1\r\n"); }},
        {"CR", [](auto& path) { WriteFile(path, "# h\rSETTING_SOUND_BG=0\rLEVEL_UNLOCKED_1_2=1\r"); }},
        {"mixed, no end", [](auto& path) { WriteFile(path, "# h\rSETTING_SOUND_BG=0\r\n\nLEVEL_UNLOCKED_1_2=1"); }},
        {"byte-order mark",
         [](auto& path) { WriteFile(path, "\xEF\xBB\xBF# h\r\nSETTING_SOUND_BG=0\r\nLEVEL_UNLOCKED_1_2=1\r\n"); }},
        {"link to a regular file",
         [](auto& path) {
             // The link's relative target is looked up next to the link itself, so following it
             // leads to this file.
             WriteFile(path + ".mine", "SETTING_SOUND_BG=0\nLEVEL_UNLOCKED_1_2=1\n");
             fs::create_symlink("prefs.txt.mine", path);
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.write(dir + "/prefs.txt");
        // Taken after the write, so the link's target is already in the list, and a copy set aside
        // or a temporary left behind would show.
        const auto before = FilesIn(dir);
        PreferenceStore store;
        ASSERT_TRUE(store.open(dir, &log)) << c.name;
        EXPECT_EQ(store.all(), values) << c.name;
        EXPECT_EQ(FilesIn(dir), before) << c.name;
        EXPECT_TRUE(store.problems().empty()) << c.name;
        EXPECT_TRUE(log.takeCaptured().empty()) << c.name;
    }
}

// Opens the far end of a named pipe if a reader is still stuck on it after a while, so a
// store that blocks fails the test instead of hanging it.
class PipeRescue {
public:
    explicit PipeRescue(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}
    ~PipeRescue() { stop(); }
    // True when the reader had to be freed.
    bool stop() {
        // The destructor calls this again, hence the joinable test. After the join no thread
        // writes rescued_, so it needs no atomic.
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return rescued_;
    }

private:
    void run() {
        // Up to 300 waits of 10 ms, about three seconds, with done_ checked between them so that a
        // quick test ends quickly.
        for (int i = 0; i < 300 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done_) return;
        // Opening a pipe to write without blocking fails when nobody has it open to read, so a
        // valid descriptor means a reader is still there. The open lets a blocked reader go on,
        // and the close then gives it an end of file.
        int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            rescued_ = true;
            ::close(fd);
        }
    }
    std::string path_;
    std::atomic<bool> done_{false};
    bool rescued_ = false;
    // Last, because members are built in this order and run uses the others as soon as the thread
    // starts.
    std::thread thread_;
};

TEST_F(PrefsFixture, AnythingButASmallRegularFileIsKeptAsideUnreadWithoutBlocking) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases{
        {"a named pipe", [](auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](auto& path) { fs::create_symlink("/dev/zero", path); }},
        {"a directory", [](auto& path) { fs::create_directories(path + "/inside"); }},
        {"a link to nothing", [](auto& path) { fs::create_symlink("nowhere", path); }},
        {"a link to itself", [](auto& path) { fs::create_symlink("prefs.txt", path); }},
        {"a file over the size cap",
         [](auto& path) {
             std::string text = "# h\n";
             while (text.size() <= PreferenceStore::kMaxFileBytes) text += "SETTING_SOUND_FX=1\n";
             WriteFile(path, text);
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = dir + "/prefs.txt";
        c.make(path);
        // Filled by lstat, which looks at a link and not its target; for two of the cases there is
        // no target to reach.
        struct stat made {};
        ASSERT_EQ(::lstat(path.c_str(), &made), 0) << c.name;

        PreferenceStore store;
        // Started before the open, which is the call that could block.
        PipeRescue rescue(path);
        ASSERT_TRUE(store.open(dir, &log)) << c.name;
        EXPECT_FALSE(rescue.stop()) << c.name << ": the start waited on the pipe";
        EXPECT_TRUE(store.all().empty()) << c.name;

        const auto aside = CorruptFilesIn(dir);
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(FilesIn(dir).size(), 1u) << c.name << ": nothing left at prefs.txt";
        struct stat kept {};
        ASSERT_EQ(::lstat((dir + "/" + aside[0]).c_str(), &kept), 0);
        EXPECT_EQ(kept.st_mode & S_IFMT, made.st_mode & S_IFMT) << c.name << ": moved as it was";
        const auto problems = store.problems();
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_NE(problems[0].find(aside[0]), std::string::npos) << problems[0];
        auto lines = log.takeCaptured();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].text, problems[0]);

        store.setInt("SETTING_SOUND_FX", 0);
        // The next change writes a fresh file; symlink_status makes sure it is a file in its own
        // right and not a link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << c.name;
        EXPECT_EQ(ReadFile(path), PreferenceStore::Format(store.all())) << c.name;
    }
}

TEST_F(PrefsFixture, EveryChangeIsOnDiskBeforeTheCallReturns) {
    PreferenceStore store;
    ASSERT_TRUE(store.open(dir, &log));
    const std::string path = store.filePath();
    struct Step {
        const char* name;
        std::function<void()> write;
        bool changes;
    };
    // The steps share one store and build on each other: A is set to 1 by an earlier step, which
    // makes setting it again no change, its first delete a change and its second none.
    const std::vector<Step> steps{
        {"a new key", [&] { store.setInt("SETTING_SOUND_FX", 0); }, true},
        {"the same value again", [&] { store.setInt("SETTING_SOUND_FX", 0); }, false},
        {"a changed value", [&] { store.setInt("SETTING_SOUND_FX", 1); }, true},
        {"several at once",
         [&] {
             store.setInts({{"A", 1}, {"B", 2}});
         },
         true},
        {"several, none changed",
         [&] {
             store.setInts({{"A", 1}, {"B", 2}});
         },
         false},
        {"a refused key", [&] { store.setInt("not a key", 1); }, false},
        {"a deleted key", [&] { store.deleteKey("A"); }, true},
        {"a key that is not there", [&] { store.deleteKey("A"); }, false},
    };
    const std::string marker = "# not written by the store\n";
    for (const auto& step : steps) {
        WriteFile(path, marker);  // a save replaces it, no save leaves it
        step.write();
        EXPECT_EQ(ReadFile(path), step.changes ? PreferenceStore::Format(store.all()) : marker) << step.name;
    }
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"B", 2}, {"SETTING_SOUND_FX", 1}}));
}

TEST_F(PrefsFixture, ProblemsAreLoggedAsTheyHappenAndKeptForWhoeverAsksLater) {
    fs::create_directories(dir);
    const std::string path = dir + "/prefs.txt";
    WriteFile(path, "# h\nA=1\nnot a line\nB=2\n");
    PreferenceStore store;
    ASSERT_TRUE(store.open(dir, &log));
    // A save that cannot land: a directory with something in it where the file goes.
    fs::remove(path);
    fs::create_directories(path + "/blocked");
    store.setInt("A", 5);
    EXPECT_EQ(store.getInt("A"), 5) << "kept in memory";
    fs::remove_all(path);
    // setInt kept the value though its save failed, and the store still has it down as unsaved, so
    // this flush writes both A and B.
    EXPECT_TRUE(store.flush()) << "a flush saves what the failed save left";
    EXPECT_EQ(ReadFile(path), PreferenceStore::Format({{"A", 5}, {"B", 2}}));

    const auto aside = CorruptFilesIn(dir);
    ASSERT_EQ(aside.size(), 1u);
    const auto problems = store.problems();
    // In the order they happened: the damaged line at the open, then the failed save. The flush
    // that worked adds none.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(aside[0]), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("could not save"), std::string::npos) << problems[1];
    auto lines = log.takeCaptured();
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[i].text, problems[i]);
    }

    // With no log at all the list still has it.
    WriteFile(temp.path() + "/plain", "x");
    PreferenceStore nowhere;
    // A plain file stands where a parent folder is needed, so the folder below it cannot be made.
    EXPECT_FALSE(nowhere.open(temp.path() + "/plain/sumvale"));
    ASSERT_EQ(nowhere.problems().size(), 1u);
    EXPECT_NE(nowhere.problems()[0].find("cannot create the data directory " + temp.path() + "/plain/sumvale"),
              std::string::npos)
        << nowhere.problems()[0];
}

TEST_F(PrefsFixture, GamesSharingADirectoryNeverFailASave) {
    fs::create_directories(dir);
    std::vector<pid_t> games;
    for (int game = 0; game < 4; ++game) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log own;
            own.setCapture(true);
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
                PreferenceStore store;  // every start clears the temporaries it takes for stale
                store.open(dir, &own);
                // The value flips from one i to the next, so each set after the first in a round
                // is a change and saves, which gives the games many chances to overlap.
                for (int i = 0; i < 5; ++i) store.setInt("SETTING_" + std::to_string(game), (round + i) % 2);
                store.flush();
            }
            // An exit status holds 8 bits, so the count is capped: 256 errors would otherwise read
            // as 0. _exit skips the runner's exit handlers and the fixture's destructors in the
            // child.
            _exit(static_cast<int>(std::min<size_t>(own.takeCaptured().size(), 100)));
        }
        games.push_back(pid);
    }
    for (size_t game = 0; game < games.size(); ++game) {
        int status = 0;
        waitpid(games[game], &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "game " << game;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "errors logged by game " << game;
    }
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"prefs.txt"}));
}

TEST_F(PrefsFixture, OpenRemovesOnlyTemporariesNoSaveIsStillWriting) {
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    // Reaping matters: until then the ended process would still exist as a zombie, and its number
    // would not yet be that of a dead game.
    waitpid(gone, nullptr, 0);
    const std::string live = std::to_string(getpid()), dead = std::to_string(gone);
    struct Case {
        std::string name;
        int ageSeconds;
        bool locked;  // a save in progress holds its temporary locked
        bool removed;
    };
    // A lock keeps a temporary whatever its age or owner. Without one, a dead owner's goes at
    // once, while a live owner's or a bare .tmp goes at 120 s but not at 0 s. Other names, such as
    // one with an extra tail or one for another file, stay.
    const std::vector<Case> cases{
        {"prefs.txt.tmp-" + live + "-1-9e3779b9", 0, false, false},  // its game may be mid-save
        {"prefs.txt.tmp-" + live + "-2-9e3779b9", 120, false, true},
        {"prefs.txt.tmp-" + dead + "-1-00c0ffee", 0, false, true},  // its game was killed
        {"prefs.txt.tmp-" + dead + "-3-00c0ffee", 120, true, false},
        {"prefs.txt.tmp", 0, false, false},  // an older build may be writing it
        {"prefs.txt.tmp", 120, false, true},
        {"prefs.txt.tmp-notes", 120, false, false},
        {"prefs.txt.tmp-" + dead + "-1", 120, false, false},
        {"prefs.txt.tmp-" + dead + "-1-00c0ffee.bak", 120, false, false},
        {"prefs.txt.corrupt-20240101-000000", 120, false, false},
        {"analytics.jsonl.tmp-" + dead + "-1-00c0ffee", 120, false, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = dir + "/" + c.name;
        WriteFile(path, "A=1\n");
        // Set after the write, which would otherwise leave the present time on the file.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(c.ageSeconds));
        int held = c.locked ? ::open(path.c_str(), O_RDWR) : -1;
        if (c.locked) {
            // The lock belongs to this open descriptor, so an attempt through another one fails
            // even within the same process; held must stay open until the check is done.
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        }
        PreferenceStore store;
        ASSERT_TRUE(store.open(dir, &log));
        EXPECT_EQ(!fs::exists(path), c.removed) << c.name << " aged " << c.ageSeconds << "s";
        if (held >= 0) ::close(held);
    }
    EXPECT_TRUE(log.takeCaptured().empty());
}

// The browser's storage takes the store key by key: only what the game changed goes.
TEST_F(PrefsFixture, ChangedKeysAreTheOnesSetToANewValueOrDeletedSinceTheLastLook) {
    // The comma makes the folder first and then yields the path to write.
    WriteFile((fs::create_directories(dir), dir + "/prefs.txt"), "A=1\nB=2\nC=3\n");
    PreferenceStore store;
    ASSERT_TRUE(store.open(dir));
    EXPECT_TRUE(store.takeChangedKeys().empty()) << "reading the file changes no key";
    store.setInt("A", 1);
    store.setInt("B", 5);
    store.setInts({{"D", 4}, {"C", 3}});
    store.deleteKey("C");
    store.deleteKey("missing");
    // A was set to the value it had, and setInts gave C its old value too, so C is here for its
    // delete alone; D is new.
    EXPECT_EQ(store.takeChangedKeys(), (std::set<std::string>{"B", "C", "D"}));
    EXPECT_TRUE(store.takeChangedKeys().empty());
    store.setInt("bad key", 1);
    EXPECT_TRUE(store.takeChangedKeys().empty());
    store.reportProblem("the browser's storage is full");
    EXPECT_EQ(store.problems().back(), "the browser's storage is full");
}
