// The records file through what a real machine does to it: two games starting at once,
// another program holding the file locked, a full disk, a folder that cannot be written.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/records_export.hpp"
#include "platform/sqlite/sqlite_record_store.hpp"
#include "services/child_records.hpp"
#include "services/services.hpp"
#include "support/bot.hpp"
#include "support/own_mounts.hpp"
#include "support/sim_process.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace corvane::Sumvale::Utils;
namespace UI = corvane::Sumvale::UI;

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
template <class Body>
pid_t Spawn(Body body) {
    // The child runs `body` on its own copy of the test's memory and leaves through _exit(), so it
    // runs no destructors or exit handlers and never returns into the test runner. Its exit code
    // is all the parent learns. The caller gets the pid at once and passes it to ExitStatus(),
    // which also reaps the child.
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

// Blocks until the child ends. A child killed by a signal has no exit code and gives -1, so a
// crash counts as a failure wherever the result is compared with 0.
int ExitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each game reports through its exit code: 0 for success, 1 when the store did not open, 2 when
// its answer is not listed, 3 when the gate did not end as planned.
TEST(RecordsFaults, TwoGamesStartingTogetherOnAFreshFolderBothKeepTheirAnswers) {
    // The clash depends on timing, so one run proves little; each trial starts again with an empty
    // folder.
    constexpr int kTrials = 20;
    int failures = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        simtest::TempDir dir;
        // Both wait on one pipe so that they open the file at the same instant.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        auto game = [&] {
            // The child has to drop its own copy of the write end. The pipe ends only when no
            // process holds that end, so a child keeping it would wait forever on itself.
            close(gate[1]);
            char go;
            // No byte is ever sent. The end of the pipe makes read() return 0 in both children
            // together, where a single byte would have woken just one of them.
            if (read(gate[0], &go, 1) != 0) return 3;
            SqliteRecordStore store(dir.path(), nullptr);
            if (!store.isOpen()) return 1;
            AnswerRecord answer;
            answer.profile = 1;
            store.addAnswer(answer);
            store.waitForWrites();
            // answers() also lists answers still waiting to be written, so this check alone does
            // not show that the row reached the file. The parent's count of 2 below does.
            return store.answers(1).empty() ? 2 : 0;
        };
        const pid_t first = Spawn(game);
        const pid_t second = Spawn(game);
        close(gate[0]);
        close(gate[1]);  // both start now
        // Both children are waited for before the file is opened again. Each comparison adds 0 or
        // 1, so `failures` can reach 40 over the 20 trials.
        failures += ExitStatus(first) != 0;
        failures += ExitStatus(second) != 0;
        SqliteRecordStore after(dir.path(), nullptr);
        ASSERT_TRUE(after.isOpen()) << after.error();
        EXPECT_EQ(after.answers(1).size(), 2u) << "trial " << trial;
    }
    EXPECT_EQ(failures, 0) << "of " << 2 * kTrials << " games";
}

std::string RecordsFile(const std::string& dir) {
    return (std::filesystem::path(dir) / SqliteRecordStore::kFileName).string();
}

// An answer that can be checked on its own: the result is one more than the first number, so
// Numbered(3) holds 3 + 1 = 4. The times rise by 1000 ms per number, in the same order as the
// numbers. The product n * 1000 is int arithmetic, which limits n to about two million.
AnswerRecord Numbered(int n) {
    AnswerRecord r;
    r.timeMs = 1772467200000 + n * 1000;
    r.firstNum = n;
    r.secondNum = 1;
    r.result = n + 1;
    r.tapped = n + 1;
    r.right = true;
    return r;
}

// The first numbers of the answers in the file, in the order they were written.
std::vector<int> WrittenAnswers(const std::string& dir) {
    // Reads through SQLite directly, not through the store, so answers that are still waiting in
    // memory do not show up here. The read-only open cannot create a missing file. If opening or
    // preparing fails, the step does not return a row and the list stays empty, which then fails
    // the caller's comparison.
    std::vector<int> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(RecordsFile(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT first_num FROM answers ORDER BY id", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) out.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Both ends are included: Range(1, 4) is 1, 2, 3, 4. It is empty when `from` is greater than `to`.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// Another program holding the records file with BEGIN EXCLUSIVE from lock() to release().
// Made before the store, while the test has no other thread: a child forked later could
// inherit a lock that thread held and hang.
class OtherProgramsLock {
public:
    // Forks the helper at once but lets it sleep on `orders`. The first byte there means take the
    // lock, the answer comes back on `replies` as "y" or "n", and closing `orders` means let go.
    explicit OtherProgramsLock(const std::string& file) {
        int orders[2], replies[2];
        // Not inherited by the games the test starts: the child must see the end of its orders.
        if (pipe2(orders, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The helper gives up the parent's ends. If it kept the write end of `orders`, it
            // could never see that pipe end.
            close(orders[1]);
            close(replies[0]);
            char c;
            // The pipe ended before any order came: the test finished without locking, so the
            // helper leaves without touching the file.
            if (read(orders[0], &c, 1) != 1) _exit(0);
            // The connection is opened after the order arrives, by which time the store under test
            // has made the file, and no SQLite handle is carried across the fork.
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // This connection has no busy timeout, so BEGIN EXCLUSIVE fails at once if the store
            // is in the middle of a write. That is why the tests with a store of their own call
            // waitForWrites() before lock().
            const bool locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (write(replies[1], locked ? "y" : "n", 1) != 1) _exit(2);
            (void)!read(orders[0], &c, 1);
            // Reached when the parent closes its end. Nothing was changed in the transaction, so
            // the commit just gives up the lock.
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        // With the parent's copy of the reply end closed, the read in lock() returns 0 if the
        // helper dies, instead of hanging.
        close(orders[0]);
        close(replies[1]);
        // Set only when both pipes were made. Otherwise the fields stay -1, lock() returns false
        // and release() does nothing.
        orders_ = orders[1];
        replies_ = replies[0];
    }
    ~OtherProgramsLock() { release(); }
    // True once the helper holds the lock, false when it was refused or is gone. Meant for one
    // call per object: a second byte would wake the helper's last read and end the lock.
    bool lock() {
        char c = 'n';
        return write(orders_, "l", 1) == 1 && read(replies_, &c, 1) == 1 && c == 'y';
    }
    // May be called twice: the destructor calls it again after a test has done so, and the second
    // call finds -1 and returns. Waiting for the helper to exit means the lock is gone by the time
    // this returns.
    void release() {
        if (orders_ < 0) return;
        close(orders_);
        close(replies_);
        orders_ = replies_ = -1;
        ExitStatus(pid_);
    }

private:
    pid_t pid_ = -1;
    int orders_ = -1, replies_ = -1;
};

constexpr std::chrono::seconds kClearsWithin{20};

// What the parents' corner says about the records, once shown.
std::string CornerText(ui_testing::UiScene& screens) {
    screens.ui->popupParents->Show();
    std::string shown = screens.ui->popupParents->secondsText->text;
    for (engine::Text* line : screens.ui->popupParents->missedLines) shown += " " + line->text;
    return shown;
}

// Answer 1 is written before the lock and answers 2 to 4 are given under it, so 3 wait while 4 are
// listed.
TEST(RecordsFaults, AnswersGivenUnderAnotherProgramsLockAreWrittenOnceEachInOrderWhenItClears) {
    simtest::TempDir dir;
    OtherProgramsLock lock(RecordsFile(dir.path()));
    SqliteRecordStore store(dir.path(), nullptr);
    ASSERT_TRUE(store.isOpen()) << store.error();
    store.addAnswer(Numbered(1));
    store.waitForWrites();
    ASSERT_TRUE(lock.lock());
    for (int n = 2; n <= 4; ++n) store.addAnswer(Numbered(n));
    EXPECT_TRUE(store.setCurrentChild(1)) << "the child playing is switched at once";
    // Returns although the file is still locked: it waits for the writes to be tried, while
    // waitUntilWritten() further down waits for them to succeed.
    store.waitForWrites();
    EXPECT_EQ(store.health().waiting, 3);
    EXPECT_NE(store.health().waitingBecause.find("locked"), std::string::npos) << store.health().waitingBecause;
    EXPECT_EQ(store.answers(1).size(), 4u) << "the waiting answers are shown with the written one";
    {
        // The parents' corner says how many wait, and that a killed game loses them.
        Services::Current().records = &store;
        // The scene finds the store through Services, so the pointer is set before the scene is
        // built and dropped by Reset() while the store still exists.
        ui_testing::UiScene screens;
        const std::string shown = CornerText(screens);
        EXPECT_NE(shown.find("3 answers wait to be saved"), std::string::npos) << shown;
        EXPECT_NE(shown.find("lost if the game is killed"), std::string::npos) << shown;
        screens.ui->popupParents->OnClickPeriod(0);
        EXPECT_EQ(screens.ui->popupParents->report().answers, 4);
        Services::Reset();
    }
    lock.release();
    ASSERT_TRUE(store.waitUntilWritten(kClearsWithin));
    EXPECT_EQ(store.health().waiting, 0);
    // Comparing the whole list catches a lost answer, one written twice by a retry, and a changed
    // order.
    EXPECT_EQ(WrittenAnswers(dir.path()), Range(1, 4));
}

TEST(RecordsFaults, WhileAnotherProgramHoldsTheFileTheGamePlaysOnAndListsItsAnswers) {
    simtest::TempDir dir;
    OtherProgramsLock lock(RecordsFile(dir.path()));
    simtest::SimProcess sim({"--data-dir", dir.path()});
    simtest::EnterLevel(sim, 1, 1, "EASY");
    ASSERT_TRUE(lock.lock());
    int given = 0;
    simtest::PlayUntil(
        sim,
        [&](const simtest::Json& s) {
            // Gives a negative number when the right answer is not on the field; such a turn is
            // not counted as an answer given.
            const int n = simtest::RightAnswerOnField(s);
            given += n >= 0;
            return n;
        },
        [&](const simtest::Json&) { return given >= 3; }, 60);
    ASSERT_EQ(given, 3);
    EXPECT_EQ(sim.run("profile 1"), "") << "the child playing is switched while the file is locked";
    EXPECT_EQ(sim.query("records").size(), 3u) << "the waiting answers are listed";
    // The lock has to go before the game is told to finish, so that it can still write its three
    // waiting answers. The file is read after the process has ended.
    lock.release();
    EXPECT_EQ(sim.finish(), 0);
    EXPECT_EQ(WrittenAnswers(dir.path()).size(), 3u);
}

TEST(RecordsFaults, PastTheLimitTheOldestWaitingAnswersGoAndAreCounted) {
    simtest::TempDir dir;
    OtherProgramsLock lock(RecordsFile(dir.path()));
    SqliteRecordStore store(dir.path(), nullptr);
    ASSERT_TRUE(store.isOpen()) << store.error();
    store.waitForWrites();  // the first child, written as the store opens, is in before the lock
    ASSERT_TRUE(lock.lock());
    // Five more than may wait. Answers 1 to 5 are pushed out, and 6 to `over` are exactly
    // kMaxWaiting answers, which is the range expected in the file.
    const int over = static_cast<int>(SqliteRecordStore::kMaxWaiting) + 5;
    for (int n = 1; n <= over; ++n) store.addAnswer(Numbered(n));
    store.waitForWrites();
    EXPECT_EQ(store.health().waiting, static_cast<int>(SqliteRecordStore::kMaxWaiting));
    EXPECT_EQ(store.health().dropped, 5);
    lock.release();
    ASSERT_TRUE(store.waitUntilWritten(kClearsWithin));
    EXPECT_EQ(WrittenAnswers(dir.path()), Range(6, over));
}

// The folder becomes a disk of 1 << 20 bytes, one MiB. Answer 1 goes in while there is room, then
// the filler grows in 4096-byte blocks until a write fails. A few of the next answers may still
// fit, so the test asks for more than 0 waiting and not for all 39. The checks are EXPECT_ because
// the block returns a value, which ASSERT_ does not allow.
TEST(RecordsFaults, AnswersGivenOnAFullDiskAreWrittenWhenSpaceReturns) {
    simtest::TempDir dir;
    IN_OWN_MOUNTS({
        if (!simtest::MountSmallDisk(dir.path(), 1 << 20)) return simtest::kNoOwnMounts;
        SqliteRecordStore store(dir.path(), nullptr);
        EXPECT_TRUE(store.isOpen()) << store.error();
        store.addAnswer(Numbered(1));
        store.waitForWrites();
        // Whatever room is left goes to another file.
        const std::string filler = dir.path() + "/filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (out.write(block.data(), block.size())) {
            }
        }
        for (int n = 2; n <= 40; ++n) store.addAnswer(Numbered(n));
        store.waitForWrites();
        EXPECT_GT(store.health().waiting, 0) << "the disk took every answer: it was not full";
        EXPECT_EQ(store.answers(1).size(), 40u);
        std::filesystem::remove(filler);
        store.addAnswer(Numbered(41));
        EXPECT_TRUE(store.waitUntilWritten(kClearsWithin));
        EXPECT_EQ(WrittenAnswers(dir.path()), Range(1, 41));
        return 0;
    });
}

TEST(RecordsFaults, AReadOnlyFolderShowsAndExportsWhatItHoldsAndSaysNewAnswersCannotBeKept) {
    simtest::TempDir dir, elsewhere;
    {
        // The inner scope closes the store, so the three answers are in the file before the folder
        // turns read-only.
        SqliteRecordStore store(dir.path(), nullptr);
        for (int n = 1; n <= 3; ++n) store.addAnswer(Numbered(n));
    }
    // The exports go to `elsewhere` because this folder takes no new files. The fourth answer
    // lived in the memory of a store that is already gone, so the CSV has one header and three
    // rows.
    IN_OWN_MOUNTS({
        if (!simtest::MountReadOnly(dir.path())) return simtest::kNoOwnMounts;
        {
            SqliteRecordStore store(dir.path(), nullptr);
            EXPECT_TRUE(store.isOpen()) << store.error();
            EXPECT_EQ(store.answers(1).size(), 3u);
            EXPECT_TRUE(store.health().readOnly);
            EXPECT_NE(store.health().problem.find("new answers cannot be kept"), std::string::npos);
            store.addAnswer(Numbered(4));
            store.waitForWrites();
            EXPECT_EQ(store.answers(1).size(), 4u) << "this session's answers still show";
        }
        std::string message;
        const std::string csv = elsewhere.path() + "/out.csv", html = elsewhere.path() + "/out.html";
        EXPECT_TRUE(ExportRecordsCsv(dir.path(), csv, message)) << message;
        EXPECT_TRUE(ExportReportHtml(dir.path(), html, 0, message)) << message;
        std::ifstream in(csv);
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        EXPECT_EQ(lines, 4) << "a header and the three answers";
        return 0;
    });
    EXPECT_EQ(WrittenAnswers(dir.path()), Range(1, 3));
}

// How a records file of a few thousand answers is found damaged.
enum class Damage { MiddlePages, Truncated, Header };

// Returns void because ASSERT_ needs it. The file must be closed by its store first, or later
// writes could mix with the damage.
void DamageFile(const std::string& file, Damage damage) {
    const auto size = static_cast<off_t>(std::filesystem::file_size(file));
    const int fd = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    if (damage == Damage::Truncated) {
        ASSERT_EQ(::ftruncate(fd, size / 2), 0);
    } else {
        // Three pages of the middle, or the first hundred bytes that say what the file is.
        const std::string junk(damage == Damage::Header ? 100 : 3 * 4096, '\xa5');
        // Whole-number division moves the start down to a page boundary. A file of 99 pages is
        // 405504 bytes: half is 202752, divided by 4096 gives 49, so the junk starts at byte
        // 200704 and covers three whole pages.
        const off_t at = damage == Damage::Header ? 0 : (size / 2) / 4096 * 4096;
        ASSERT_EQ(::pwrite(fd, junk.data(), junk.size(), at), static_cast<ssize_t>(junk.size()));
    }
    ::close(fd);
}

std::vector<std::string> SetAside(const std::string& dir) {
    std::vector<std::string> out;
    // rfind with position 0 matches at the start of the name and nowhere else. The directory gives
    // its entries in no fixed order, so the callers check for a single match before using it.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("records.sqlite.corrupt-", 0) == 0)
            out.push_back(entry.path().string());
    return out;
}

class DamagedRecordsFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecordsFile, IsSetAsideWhatCanBeReadIsKeptTheParentIsToldAndNewAnswersAreKept) {
    constexpr int kAnswers = 5003;
    simtest::TempDir dir, elsewhere;
    {
        SqliteRecordStore store(dir.path(), nullptr);
        for (int n = 1; n <= kAnswers; ++n) store.addAnswer(Numbered(n));
    }
    // Taken before the damage, to show later that the file set aside has kept its full length.
    const auto size = std::filesystem::file_size(RecordsFile(dir.path()));
    DamageFile(RecordsFile(dir.path()), GetParam());
    // The same damaged file where only the export reads it.
    simtest::TempDir exported;
    // Copied before any store opens the damaged file, because opening it moves it aside and puts a
    // new one in its place.
    std::filesystem::copy_file(RecordsFile(dir.path()), RecordsFile(exported.path()));
    size_t kept = 0;
    {
        SqliteRecordStore store(dir.path(), nullptr);
        ASSERT_TRUE(store.isOpen()) << store.error();
        const RecordsHealth health = store.health();
        EXPECT_TRUE(health.damaged);
        kept = store.answers(1).size();
        EXPECT_NE(health.problem.find("damaged: " + std::to_string(kept) + " answers could be read"), std::string::npos)
            << health.problem;
        const auto aside = SetAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(health.problem.find(std::filesystem::path(aside[0]).filename().string()), std::string::npos);
        // Overwriting leaves the length as it was and truncating halves it; the file set aside
        // must match, so nothing more was cut from it.
        EXPECT_EQ(std::filesystem::file_size(aside[0]), GetParam() == Damage::Truncated ? size / 2 : size);
        // 5003 * 9 / 10 is 4502 in whole numbers, so between 4503 and 5002 answers must survive.
        if (GetParam() == Damage::MiddlePages) {
            // Only the damaged pages' answers are lost, and every one kept is as it was given.
            EXPECT_GT(kept, static_cast<size_t>(kAnswers) * 9 / 10);
            EXPECT_LT(kept, static_cast<size_t>(kAnswers));
            for (const AnswerRecord& r : store.answers(1)) ASSERT_EQ(r.result, r.firstNum + 1);
        }
        // A cut file must still give up something. For a damaged header no lower limit is set
        // here; the messages must agree with whatever count was kept.
        if (GetParam() == Damage::Truncated) {
            EXPECT_GT(kept, 0u);
        }
        std::printf("[ kept %zu of %d answers ]\n", kept, kAnswers);
        {
            Services::Current().records = &store;
            ui_testing::UiScene screens;
            const std::string corner = CornerText(screens);
            EXPECT_NE(corner.find("damaged"), std::string::npos) << corner;
            screens.ui->popupParents->Hide();
            screens.ui->popupHome->Show();
            std::string note;
            for (engine::Text* line : screens.ui->popupHome->noticeLines) note += line->text + " ";
            EXPECT_NE(note.find("damaged"), std::string::npos) << note;
            Services::Reset();
        }
        std::string message;
        // The export reads its own damaged copy, which no store has repaired, and must come to the
        // same count as the store did.
        EXPECT_FALSE(ExportRecordsCsv(exported.path(), elsewhere.path() + "/out.csv", message))
            << "the export says the records are not whole";
        EXPECT_NE(message.find("damaged: " + std::to_string(kept) + " answers"), std::string::npos) << message;
        store.addAnswer(Numbered(kAnswers + 1));
    }
    // A second opening finds the replacement file whole: the rescued answers plus the new one, no
    // damage reported, and still one file set aside, so the repair did not run again.
    SqliteRecordStore after(dir.path(), nullptr);
    ASSERT_TRUE(after.isOpen()) << after.error();
    EXPECT_FALSE(after.health().damaged) << after.health().problem;
    EXPECT_EQ(after.answers(1).size(), kept + 1);
    EXPECT_EQ(SetAside(dir.path()).size(), 1u);
    std::string message;
    EXPECT_TRUE(ExportRecordsCsv(dir.path(), elsewhere.path() + "/out.csv", message)) << message;
}

INSTANTIATE_TEST_SUITE_P(RecordsFaults, DamagedRecordsFile,
                         ::testing::Values(Damage::MiddlePages, Damage::Truncated, Damage::Header));

}  // namespace
