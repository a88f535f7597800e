// The parents' corner's records: the SQLite store (kept across opens, migrated, bound
// values only), the children's facade over any store, the report's figures, and the CSV
// and HTML text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/child_folders.hpp"
#include "platform/sqlite/sqlite_record_store.hpp"
#include "services/child_records.hpp"
#include "services/progress_report.hpp"
#include "services/records_text.hpp"
#include "services/services.hpp"
#include "support/fake_record_store.hpp"
#include "support/sim_process.hpp"

namespace {

using namespace corvane::Sumvale::Utils;

constexpr int64_t kMonday = 1772467200000;  // 2026-03-02T16:00:00Z
constexpr int64_t kDay = 86400000;

// Works out result and right from the operands: TRU 13, 5 with 9 tapped has result 8 and is wrong.
// Nothing is worked out again later, so a test that changes the record must also set the fields
// that depend on the change.
AnswerRecord Answer(int64_t time, QuestType op, int a, int b, int tapped, int profile = 1) {
    AnswerRecord r;
    r.timeMs = time;
    r.profile = profile;
    r.grade = 1;
    r.level = 2;
    r.operation = op;
    r.firstNum = a;
    r.secondNum = b;
    r.result = op == QuestType::CONG ? a + b : a - b;
    r.tapped = tapped;
    r.right = tapped == r.result;
    r.seconds = 2.5;
    return r;
}

// The countdown answered for the child: nothing tapped, `waited` seconds.
AnswerRecord Timeout(int64_t time, QuestType op, int a, int b, double waited = 20) {
    // Starts from an ordinary answer with 0 tapped, then takes the tap away. right has to be
    // cleared by hand, or a question such as 2 - 2, whose result is 0, would count as right.
    AnswerRecord r = Answer(time, op, a, b, 0);
    r.tapped.reset();
    r.right = false;
    r.kind = AnswerKind::TIMEOUT;
    r.seconds = waited;
    return r;
}

TEST(RecordTime, IsoTextReadsBackAndRefusesWhatIsNotADate) {
    EXPECT_EQ(IsoUtc(kMonday), "2026-03-02T16:00:00Z");
    // Times before 1970 round down to the second, not towards zero: -1 ms is 23:59:59 of the day
    // before, not midnight.
    EXPECT_EQ(IsoUtc(-1), "1969-12-31T23:59:59Z");
    int64_t back = 0;
    ASSERT_TRUE(ParseIsoUtc("2026-03-02T16:00:00Z", back));
    EXPECT_EQ(back, kMonday);
    // Each text breaks one rule: a day February lacks, a space for the T, no Z, month 13, hour 24,
    // a plus sign that a number parser might let through, and no text at all.
    for (const char* bad : {"2026-02-31T00:00:00Z", "2026-03-02 16:00:00Z", "2026-03-02T16:00:00",
                            "2026-13-01T00:00:00Z", "2026-03-02T24:00:00Z", "+026-03-02T16:00:00Z", ""})
        EXPECT_FALSE(ParseIsoUtc(bad, back)) << bad;
}

TEST(SqliteRecords, AnswersAndChildrenOutliveTheStoreAndAreKeptApart) {
    simtest::TempDir dir;
    {
        // The block ends this store's life before the second one opens on the same folder, so what
        // is checked further down has been through the file and not through memory.
        SqliteRecordStore store(dir.path(), nullptr);
        ASSERT_TRUE(store.isOpen()) << store.error();
        AnswerRecord three = Answer(kMonday, QuestType::CONG, 3, 4, 7);
        three.thirdNum = 5;
        three.result = 12;
        three.boss = true;
        EXPECT_TRUE(store.addAnswer(three));
        EXPECT_TRUE(store.addAnswer(Answer(kMonday + 1000, QuestType::TRU, 9, 4, 5, 2)));
        // A name is stored as typed, quotes and all: values are bound, never pasted into SQL.
        EXPECT_TRUE(store.saveChild({2, "Zoë'); DROP TABLE answers;--", 1, 1}));
        EXPECT_TRUE(store.setCurrentChild(2));
        EXPECT_TRUE(store.addLevelEnd({kMonday, 2, 1, 2, GameMode::HARD, LevelOutcome::WON, 61.5}));
    }
    SqliteRecordStore store(dir.path(), nullptr);
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.currentChild(), 2);
    ASSERT_EQ(store.children().size(), 2u);
    EXPECT_EQ(store.children()[1].name, "Zoë'); DROP TABLE answers;--");
    ASSERT_EQ(store.answers(1).size(), 1u);
    EXPECT_EQ(store.answers(1)[0].question(), "3 + 4 + 5");
    // The second argument is the earliest time wanted: the answer at kMonday falls 1 ms short of
    // it.
    EXPECT_TRUE(store.answers(1, kMonday + 1).empty());
    // Profile 0 stands for all children. From kMonday + 1 on, only child 2's answer, 1000 ms in,
    // is left.
    EXPECT_EQ(store.answers(0, kMonday + 1).size(), 1u);
    EXPECT_TRUE(store.answers(1)[0].boss);
    EXPECT_EQ(store.answers(0).size(), 2u);
    ASSERT_EQ(store.levelEnds(2).size(), 1u);
    EXPECT_EQ(store.levelEnds(2)[0].mode, GameMode::HARD);
    EXPECT_DOUBLE_EQ(store.levelEnds(2)[0].seconds, 61.5);
    EXPECT_TRUE(store.eraseRecords(2));
    EXPECT_TRUE(store.answers(2).empty());
    EXPECT_TRUE(store.levelEnds(2).empty());
    EXPECT_EQ(store.answers(1).size(), 1u) << "erasing one child's records leaves the others'";
    EXPECT_FALSE(store.removeChild(1)) << "the first child always stays";
}

// Reads the schema number over its own SQLite connection, so the tests see what is in the file
// whatever the store believes. Gives -1 when no row comes back; a database that never set a number
// gives 0. sqlite3_finalize accepts a null statement, so a failed prepare needs no branch.
int UserVersion(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return version;
}

TEST(SqliteRecords, AnEmptyFileIsMigratedAndAFileFromANewerGameIsLeftAlone) {
    simtest::TempDir dir;
    const std::string path = (std::filesystem::path(dir.path()) / SqliteRecordStore::kFileName).string();
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // SQLite writes nothing to disk for a bare open. Creating a table makes a real file, still
        // at version 0 and without the store's own tables.
        sqlite3_exec(db, "CREATE TABLE notes (x INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    {
        SqliteRecordStore store(dir.path(), nullptr);
        EXPECT_TRUE(store.isOpen()) << store.error();
        EXPECT_TRUE(store.addAnswer(Answer(kMonday, QuestType::CONG, 1, 1, 2)));
    }
    EXPECT_EQ(UserVersion(path), SqliteRecordStore::kSchemaVersion);
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    SqliteRecordStore newer(dir.path(), nullptr);
    EXPECT_FALSE(newer.isOpen());
    EXPECT_NE(newer.error().find("newer"), std::string::npos) << newer.error();
    // Refusing to open is not enough: the number must still be 99, or the newer game would find
    // its file stamped with an older schema.
    EXPECT_EQ(UserVersion(path), 99);
}

TEST(SqliteRecords, AMissingFactorKeepsItsFormThroughTheFileAndOlderAnswersStayProducts) {
    simtest::TempDir dir;
    const std::string path = (std::filesystem::path(dir.path()) / SqliteRecordStore::kFileName).string();
    {
        // The answers table as schema 2 left it, with a product 1 x 3 in it.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // Spelled out in SQL because the store itself leaves files at kSchemaVersion. The row's
        // operation 2 has to read back as a product, so the stored operation numbers are part of
        // the file format and must keep their meaning. The ASSERT stops the test if the old file
        // cannot be built.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE answers (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, profile"
                               " INTEGER NOT NULL, grade INTEGER NOT NULL, level INTEGER NOT NULL, mode INTEGER NOT"
                               " NULL, operation INTEGER NOT NULL, first_num INTEGER NOT NULL, second_num INTEGER NOT"
                               " NULL, third_num INTEGER, result INTEGER NOT NULL, tapped INTEGER, right INTEGER NOT"
                               " NULL, seconds REAL NOT NULL, boss INTEGER NOT NULL, kind TEXT NOT NULL DEFAULT"
                               " 'tap', practice INTEGER NOT NULL DEFAULT 0);"
                               "CREATE INDEX answers_by_profile ON answers (profile, time_ms);"
                               "CREATE TABLE level_ends (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, profile"
                               " INTEGER NOT NULL, grade INTEGER NOT NULL, level INTEGER NOT NULL, mode INTEGER NOT"
                               " NULL, outcome INTEGER NOT NULL, seconds REAL NOT NULL);"
                               "CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL, picture INTEGER"
                               " NOT NULL, colour INTEGER NOT NULL);"
                               "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                               "INSERT INTO answers VALUES (1, 1772467200000, 1, 2, 3, 0, 2, 1, 3, NULL, 3, 3, 1, 1.5,"
                               " 0, 'typed', 0);"
                               "PRAGMA user_version = 2;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        SqliteRecordStore store(dir.path(), nullptr);
        ASSERT_TRUE(store.isOpen()) << store.error();
        AnswerRecord missing = Answer(kMonday + 1000, QuestType::NHAN, 1, 3, 3);
        // The form is a flag on the record: first 1 and second 3 are kept, and the question turns
        // from 1 x 3 into 1 x ? = 3, with 3 now the product.
        missing.missingFactor = true;
        missing.practice = true;
        missing.afterHint = true;
        EXPECT_TRUE(store.addAnswer(missing));
    }
    EXPECT_EQ(UserVersion(path), SqliteRecordStore::kSchemaVersion);
    SqliteRecordStore store(dir.path(), nullptr);
    const std::vector<AnswerRecord> all = store.answers(1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].question(), "1 x 3");
    EXPECT_EQ(all[0].kind, AnswerKind::TYPED);
    // Schema 2 had no columns for these two flags, so old rows must read as false; otherwise an
    // old product would change its question.
    EXPECT_FALSE(all[0].missingFactor);
    EXPECT_FALSE(all[0].afterHint);
    EXPECT_EQ(all[1].question(), "1 x ? = 3");
    EXPECT_TRUE(all[1].missingFactor);
    EXPECT_TRUE(all[1].afterHint);
}

TEST(SqliteRecords, AnOldFilesAnswersBecomeTapsInALevelAndATimeoutTapsNothing) {
    simtest::TempDir dir;
    const std::string path = (std::filesystem::path(dir.path()) / SqliteRecordStore::kFileName).string();
    {
        // A file as the first records-keeping game left it, with one answer.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // Schema 1 has no kind or practice column and declares tapped NOT NULL. A migration that
        // only added columns would still refuse a timeout, which has no tap to store. The row is 3
        // + 4 with 6 tapped, a wrong answer.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE answers (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, profile INTEGER"
                         " NOT NULL, grade INTEGER NOT NULL, level INTEGER NOT NULL, mode INTEGER NOT NULL,"
                         " operation INTEGER NOT NULL, first_num INTEGER NOT NULL, second_num INTEGER NOT NULL,"
                         " third_num INTEGER, result INTEGER NOT NULL, tapped INTEGER NOT NULL, right INTEGER"
                         " NOT NULL, seconds REAL NOT NULL, boss INTEGER NOT NULL);"
                         "CREATE INDEX answers_by_profile ON answers (profile, time_ms);"
                         "CREATE TABLE level_ends (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, profile"
                         " INTEGER NOT NULL, grade INTEGER NOT NULL, level INTEGER NOT NULL, mode INTEGER NOT"
                         " NULL, outcome INTEGER NOT NULL, seconds REAL NOT NULL);"
                         "CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL, picture INTEGER NOT"
                         " NULL, colour INTEGER NOT NULL);"
                         "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                         "INSERT INTO answers VALUES (1, 1772467200000, 1, 1, 2, 0, 0, 3, 4, NULL, 7, 6, 0, 2.5, 0);"
                         "PRAGMA user_version = 1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    {
        SqliteRecordStore store(dir.path(), nullptr);
        ASSERT_TRUE(store.isOpen()) << store.error();
        const std::vector<AnswerRecord> old = store.answers(1);
        ASSERT_EQ(old.size(), 1u);
        EXPECT_EQ(old[0].tapped, 6);
        EXPECT_EQ(old[0].kind, AnswerKind::TAP);
        EXPECT_FALSE(old[0].practice);
        AnswerRecord timeout = Timeout(kMonday + 1000, QuestType::CONG, 1, 3, 2.5);
        AnswerRecord typed = Answer(kMonday + 2000, QuestType::CONG, 2, 3, 5);
        typed.kind = AnswerKind::TYPED;
        typed.practice = true;
        EXPECT_TRUE(store.addAnswer(timeout));
        EXPECT_TRUE(store.addAnswer(typed));
    }
    EXPECT_EQ(UserVersion(path), SqliteRecordStore::kSchemaVersion);
    SqliteRecordStore store(dir.path(), nullptr);
    const std::vector<AnswerRecord> all = store.answers(1);
    ASSERT_EQ(all.size(), 3u);
    // NULL comes back as no value, not as 0, which would be a number the child could have tapped.
    EXPECT_FALSE(all[1].tapped.has_value());
    EXPECT_EQ(all[1].kind, AnswerKind::TIMEOUT);
    EXPECT_EQ(all[2].kind, AnswerKind::TYPED);
    EXPECT_TRUE(all[2].practice);
    const std::string csv = RecordsCsv(all, store.children());
    EXPECT_EQ(csv.substr(0, csv.find('\r')),
              "time,profile,child,grade,level,mode,question,result,tapped,right,seconds,boss,kind,practice");
    EXPECT_NE(csv.find(",3 + 4,7,6,false,2.50,false,tap,false\r\n"), std::string::npos) << csv;
    // Nothing tapped leaves the field empty between two commas: result 4, no tap, then false for
    // right.
    EXPECT_NE(csv.find(",1 + 3,4,,false,2.50,false,timeout,false\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",2 + 3,5,5,true,2.50,false,typed,true\r\n"), std::string::npos) << csv;
}

// The children over the in-memory store a browser build would use.
class ChildrenOverAStore : public ::testing::Test {
protected:
    // The services point at the fixture's own store, so they must be reset before it goes.
    // TearDown is the place for that, as GoogleTest calls it ahead of the destructor. Each test
    // gets a new fixture and so a store of its own.
    void SetUp() override { Services::Current().records = &store; }
    void TearDown() override { Services::Reset(); }
    fakes::FakeRecordStore store;
};

TEST_F(ChildrenOverAStore, SixChildrenAtMostEachWithTheirOwnPictureAndColour) {
    // The first child is there from the start, so five more make six. Add returns the new child's
    // number, or 0 when none was added.
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(ChildRecords::Add(), i);
    EXPECT_EQ(ChildRecords::Add(), 0) << "a seventh child";
    const auto all = ChildRecords::All();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_NE(all[i].picture, all[j].picture);
            EXPECT_NE(all[i].colour, all[j].colour);
        }
    EXPECT_TRUE(ChildRecords::Remove(3));
    EXPECT_EQ(ChildRecords::Add(), 3) << "a freed number is used again";
}

TEST_F(ChildrenOverAStore, AnswersGoToTheChildPlayingAndGoWithARemovedChild) {
    const int second = ChildRecords::Add();
    ChildRecords::RecordAnswer(Answer(0, QuestType::CONG, 1, 2, 3));
    ASSERT_TRUE(ChildRecords::SwitchTo(second));
    // This record says profile 1, the default of Answer, yet is filed under the second child:
    // RecordAnswer goes by who is playing and not by the record.
    ChildRecords::RecordAnswer(Answer(0, QuestType::CONG, 2, 2, 5));
    EXPECT_EQ(ChildRecords::Answers(1).size(), 1u);
    EXPECT_EQ(ChildRecords::Answers(second).size(), 1u);
    EXPECT_FALSE(ChildRecords::SwitchTo(9));
    EXPECT_TRUE(ChildRecords::Remove(second));
    EXPECT_EQ(ChildRecords::Current().id, 1) << "removing the child playing goes back to the first";
    EXPECT_TRUE(ChildRecords::Answers(second).empty());
    EXPECT_FALSE(ChildRecords::Remove(1));
}

TEST(ChildFolders, ARemovedChildsFolderGoesWithItsFilesAndNoOneElsesDoes) {
    simtest::TempDir data;
    const std::filesystem::path root(data.path());
    for (const char* file : {"prefs.txt", "children/2/prefs.txt", "children/2/old/prefs.txt", "children/3/prefs.txt"}) {
        // Must come before the write, as an ofstream does not create folders. For prefs.txt the
        // parent is the temporary folder itself, and a folder that exists is no error.
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "x";
    }
    EXPECT_TRUE(RemoveChildFolder(data.path(), 2));
    EXPECT_FALSE(std::filesystem::exists(root / "children/2"));
    // True does not mean that a folder was deleted: this call and the next have none to remove.
    // For child 1 the data directory has to survive, as the checks below confirm.
    EXPECT_TRUE(RemoveChildFolder(data.path(), 1)) << "the first child's preferences are the data directory's own";
    EXPECT_TRUE(RemoveChildFolder(data.path(), 5)) << "a child who never kept preferences";
    EXPECT_TRUE(std::filesystem::exists(root / "prefs.txt"));
    EXPECT_TRUE(std::filesystem::exists(root / "children/3/prefs.txt"));
}

TEST(ChildNames, ControlBytesGoAndALongNameIsCutBetweenCharacters) {
    EXPECT_EQ(ChildRecords::CleanName("An\na\t"), "Ana");
    // Each é is two bytes in UTF-8, so 23 x's and one é make 25 bytes. The cut has to drop the é
    // whole; keeping just its first byte would leave broken text.
    const std::string cut = ChildRecords::CleanName(std::string(23, 'x') + "éé");
    EXPECT_EQ(cut, std::string(23, 'x'));
}

// One row of the table below. wantRight is a share of wantAnswers, and neither takes in timeouts
// or another child's answers.
struct ReportCase {
    const char* name;
    std::vector<AnswerRecord> answers;
    // Length of the period that ends on kMonday; 0 takes in everything and turns "This week" into
    // "So far".
    int days;
    int wantAnswers, wantRight;
    std::vector<std::string> wantMissed;
    const char* wantSummary;
};

TEST(ProgressReport, FiguresForAPeriod) {
    // Traced for the miss past ten: 13 - 5 is 8, so 9 and 7 are both wrong but make one missed
    // question, while 7 for 3 + 4 and 4 for 9 - 5 are right. That is 2 of 4, or 50 %. An answer 8
    // days back lies outside a week of 7 days, but with days 0 one 40 days back still counts.
    const std::vector<ReportCase> cases{
        {"nothing yet", {}, 7, 0, 0, {}, "This week: no answers yet"},
        {"all right",
         {Answer(kMonday, QuestType::CONG, 3, 4, 7), Answer(kMonday - kDay, QuestType::CONG, 5, 4, 9)},
         7,
         2,
         2,
         {},
         "This week: 2 answers, 100 % right, not one missed"},
        {"a miss past ten taking away",
         {Answer(kMonday, QuestType::CONG, 3, 4, 7), Answer(kMonday, QuestType::TRU, 13, 5, 9),
          Answer(kMonday, QuestType::TRU, 13, 5, 7), Answer(kMonday, QuestType::TRU, 9, 5, 4)},
         7,
         4,
         2,
         {"13 - 5"},
         "This week: 4 answers, 50 % right, strongest at adding, practise taking away past 10"},
        {"older than the period",
         {Answer(kMonday - 8 * kDay, QuestType::CONG, 3, 4, 6), Answer(kMonday, QuestType::CONG, 1, 1, 2)},
         7,
         1,
         1,
         {},
         "This week: 1 answer, 100 % right, not one missed"},
        {"everything",
         {Answer(kMonday - 40 * kDay, QuestType::CONG, 3, 4, 6), Answer(kMonday, QuestType::CONG, 1, 1, 2)},
         0,
         2,
         1,
         {"3 + 4"},
         "So far: 2 answers, 50 % right, practise adding up to 10"},
        {"another child's", {Answer(kMonday, QuestType::CONG, 3, 4, 6, 2)}, 7, 0, 0, {}, "This week: no answers yet"},
        {"a question that ran out of time is neither right nor wrong",
         {Answer(kMonday, QuestType::CONG, 3, 4, 7), Answer(kMonday, QuestType::CONG, 5, 4, 8),
          Timeout(kMonday, QuestType::CONG, 2, 2)},
         7,
         2,
         1,
         {"5 + 4"},
         "This week: 2 answers, 50 % right, 1 ran out of time, practise adding up to 10"},
        {"nothing but timeouts",
         {Timeout(kMonday, QuestType::CONG, 2, 2), Timeout(kMonday, QuestType::TRU, 5, 2)},
         7,
         0,
         0,
         {},
         "This week: no answers given, 2 ran out of time"},
    };
    for (const ReportCase& c : cases) {
        const ProgressReport r = ProgressReport::Build(1, c.answers, {}, kMonday, c.days);
        EXPECT_EQ(r.answers, c.wantAnswers) << c.name;
        EXPECT_EQ(r.right, c.wantRight) << c.name;
        std::vector<std::string> missed;
        for (const auto& m : r.mostMissed) missed.push_back(m.question);
        EXPECT_EQ(missed, c.wantMissed) << c.name;
        EXPECT_EQ(r.summary, c.wantSummary) << c.name;
        if (c.days) {
            EXPECT_EQ(r.perDay.size(), static_cast<size_t>(c.days)) << c.name;
        }
        // The period's records alone make the same report.
        std::vector<AnswerRecord> inPeriod;
        // Build has to leave out the same records as PeriodStartMs does, so that a caller may pass
        // a longer history or just the period and get the same summary.
        for (const auto& a : c.answers)
            if (a.timeMs >= ProgressReport::PeriodStartMs(kMonday, c.days)) inPeriod.push_back(a);
        EXPECT_EQ(ProgressReport::Build(1, inPeriod, {}, kMonday, c.days).summary, r.summary) << c.name;
        // perDay has to end on the day of now even for a child with no answers, or back() would
        // have nothing to return.
        EXPECT_EQ(r.perDay.back().date, "2026-03-02") << c.name;
    }
}

TEST(ProgressReport, MediansMinutesLevelsAndTheTenMostMissed) {
    std::vector<AnswerRecord> answers;
    // -1 is never a sum here, so each of these answers is a miss. The counts run from 12 down to
    // 1, which makes 78 in all, and each i gives a different question.
    for (int i = 0; i < 12; ++i) {
        // Fact i missed 12 - i times.
        for (int k = 0; k < 12 - i; ++k) answers.push_back(Answer(kMonday, QuestType::CONG, i, 1, -1));
    }
    // An even count, so the median is the mean of the middle two: sorted 1, 2, 4, 8 gives (2 + 4)
    // / 2 = 3. If the timeout's 20 s counted, it would be 4.
    std::vector<double> seconds{1, 4, 2, 8};
    for (double s : seconds) {
        answers.push_back(Answer(kMonday - kDay, QuestType::TRU, 5, 2, 3));
        answers.back().seconds = s;
    }
    // Waiting out the countdown is no answer: no slower median, no lower accuracy.
    answers.push_back(Timeout(kMonday - kDay, QuestType::TRU, 6, 2, 20));
    // On kMonday 90 + 30 + 60 s make 3 minutes, the lost level included; the day before has 120 s,
    // or 2 minutes. Only wins count as passed.
    const std::vector<LevelEndRecord> levels{{kMonday, 1, 1, 2, GameMode::EASY, LevelOutcome::WON, 90},
                                             {kMonday, 1, 1, 2, GameMode::EASY, LevelOutcome::WON, 30},
                                             {kMonday, 1, 1, 3, GameMode::EASY, LevelOutcome::LOST, 60},
                                             {kMonday - kDay, 1, 2, 1, GameMode::HARD, LevelOutcome::WON, 120}};
    const ProgressReport r = ProgressReport::Build(1, answers, levels, kMonday, 7);
    ASSERT_EQ(r.mostMissed.size(), 10u);
    EXPECT_EQ(r.mostMissed[0].question, "0 + 1");
    EXPECT_EQ(r.mostMissed[0].missed, 12);
    // Ten of the twelve are kept, most missed first, so 10 + 1 and 11 + 1, missed twice and once,
    // drop out.
    EXPECT_EQ(r.mostMissed[9].question, "9 + 1");
    ASSERT_EQ(r.operations.size(), 2u);
    EXPECT_DOUBLE_EQ(r.operations[1].medianSeconds, 3.0);
    EXPECT_EQ(r.operations[1].answers, 4);
    EXPECT_EQ(r.operations[1].right, 4);
    EXPECT_EQ(r.operations[1].wrong, 0);
    EXPECT_EQ(r.operations[1].timedOut, 1);
    EXPECT_EQ(r.operations[0].wrong, 78);
    EXPECT_EQ(r.wrong, 78);
    EXPECT_EQ(r.timedOut, 1);
    // The last index is today, so with 7 days yesterday is 5. A day without answers has no value,
    // which keeps it apart from a day with 0 % right.
    EXPECT_EQ(r.operations[1].accuracyByDay[5], 1.0);
    EXPECT_FALSE(r.operations[1].accuracyByDay[6].has_value());
    EXPECT_DOUBLE_EQ(r.perDay[6].minutes, 3.0);
    EXPECT_DOUBLE_EQ(r.perDay[5].minutes, 2.0);
    // Grade 1 has level 2 won twice and level 3 lost, which makes one level passed; the win at
    // grade 2 gets an entry of its own.
    ASSERT_EQ(r.levelsPassed.size(), 2u);
    EXPECT_EQ(r.levelsPassed[0].passed, 1) << "a level won twice is passed once";
    EXPECT_EQ(r.levelsPassed[1].grade, 2);
    EXPECT_EQ(r.levelsPassed[1].mode, GameMode::HARD);
    const std::string html = ReportHtml({{{1, "", 0, 0}, r, r, r, {}}}, kMonday);
    EXPECT_NE(html.find("<td>Grade 1</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>Grade 2</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>taking away</td><td>4</td><td>0</td><td>1</td><td>100 %</td><td>3.0</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("Right answers (%) by operation"), std::string::npos);
}

TEST(RecordsText, CsvFieldsAndHtmlTextAreEscaped) {
    EXPECT_EQ(CsvField("plain"), "plain");
    // A comma, a quote or a line break puts the field in quotes, and a quote inside is doubled, so
    // a reader of the CSV finds the same text again.
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\"\n"), "\"say \"\"hi\"\"\n\"");
    // With true, a leading = gets an apostrophe before it, so that a spreadsheet shows the text
    // and does not work it out as a formula.
    EXPECT_EQ(CsvField("=1+2", true), "'=1+2");
    EXPECT_EQ(HtmlEscape("<b>Tom & \"Jo\"</b>'"), "&lt;b&gt;Tom &amp; &quot;Jo&quot;&lt;/b&gt;&#39;");
    // The child's name is text typed by a person and ends up in the page, so it must not turn into
    // a tag. The empty reports also show that the page can be built without any answers.
    const std::string html = ReportHtml({{{2, "<script>x</script>", 0, 0}, {}, {}, {}, {}}}, kMonday);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // Nothing is fetched: no sources, no links.
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href="), std::string::npos);
}

}  // namespace
