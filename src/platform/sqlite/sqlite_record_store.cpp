#include "platform/sqlite/sqlite_record_store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/files_aside.hpp"
#include "engine/log.hpp"
#include "services/child_records.hpp"

namespace corvane::Sumvale::Utils {

namespace {

// Each step takes the file from the version before it to its own; a file is never newer
// than the game reading it unless a newer game wrote it, and then it is left alone.
const char* const kMigrations[] = {
    // 1: answers, level ends, children and the child playing.
    "CREATE TABLE answers (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, profile INTEGER NOT NULL,"
    " grade INTEGER NOT NULL, level INTEGER NOT NULL, mode INTEGER NOT NULL, operation INTEGER NOT NULL,"
    " first_num INTEGER NOT NULL, second_num INTEGER NOT NULL, third_num INTEGER, result INTEGER NOT NULL,"
    " tapped INTEGER NOT NULL, right INTEGER NOT NULL, seconds REAL NOT NULL, boss INTEGER NOT NULL);"
    "CREATE INDEX answers_by_profile ON answers (profile, time_ms);"
    "CREATE TABLE level_ends (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, profile INTEGER NOT NULL,"
    " grade INTEGER NOT NULL, level INTEGER NOT NULL, mode INTEGER NOT NULL, outcome INTEGER NOT NULL,"
    " seconds REAL NOT NULL);"
    "CREATE INDEX level_ends_by_profile ON level_ends (profile, time_ms);"
    "CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL, picture INTEGER NOT NULL,"
    " colour INTEGER NOT NULL);"
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
    // 2: how each answer came (a tap, digits typed, or the time running out, which taps
    // nothing) and whether it was practice; every older answer was a level's tap. SQLite
    // cannot loosen a column's NOT NULL in place, so the table is made again.
    "CREATE TABLE answers_2 (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, profile INTEGER NOT NULL,"
    " grade INTEGER NOT NULL, level INTEGER NOT NULL, mode INTEGER NOT NULL, operation INTEGER NOT NULL,"
    " first_num INTEGER NOT NULL, second_num INTEGER NOT NULL, third_num INTEGER, result INTEGER NOT NULL,"
    " tapped INTEGER, right INTEGER NOT NULL, seconds REAL NOT NULL, boss INTEGER NOT NULL,"
    " kind TEXT NOT NULL DEFAULT 'tap' CHECK (kind IN ('tap', 'typed', 'timeout')),"
    " practice INTEGER NOT NULL DEFAULT 0);"
    "INSERT INTO answers_2 (id, time_ms, profile, grade, level, mode, operation, first_num, second_num, third_num,"
    " result, tapped, right, seconds, boss) SELECT id, time_ms, profile, grade, level, mode, operation, first_num,"
    " second_num, third_num, result, tapped, right, seconds, boss FROM answers;"
    "DROP TABLE answers;"
    "ALTER TABLE answers_2 RENAME TO answers;"
    "CREATE INDEX answers_by_profile ON answers (profile, time_ms);",
    // 3: a missing factor ("7 x ? = 42", kept as the product's first number and the product)
    // told apart from a product, and an attempt that followed a practice hint; every older
    // answer was neither.
    ("ALTER TABLE answers ADD COLUMN missing_factor INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE answers ADD COLUMN after_hint INTEGER NOT NULL DEFAULT 0;"),
};
constexpr int kMigrationCount = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);
static_assert(kMigrationCount == SqliteRecordStore::kSchemaVersion);

const char* const kAnswerColumns =
    "time_ms, profile, grade, level, mode, operation, first_num, second_num, third_num, result, tapped, right,"
    " seconds, boss, kind, practice, missing_factor, after_hint";

// Finalized with its store; reset after each use so it never holds a read open.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

class Use {
public:
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Use() {
        if (!stmt_) return;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use& bind(int64_t v) {
        sqlite3_bind_int64(stmt_, ++index_, v);
        return *this;
    }
    Use& bind(double v) {
        sqlite3_bind_double(stmt_, ++index_, v);
        return *this;
    }
    Use& bind(const std::string& v) {
        sqlite3_bind_text(stmt_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Use& bindNull() {
        sqlite3_bind_null(stmt_, ++index_);
        return *this;
    }
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        const auto* p = sqlite3_column_text(stmt_, column);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, column)) : std::string();
    }

private:
    sqlite3_stmt* stmt_;
    int index_ = 0;
};

int Finished(sqlite3* db, Use& use) {
    const int rc = use.step();
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(db);
}

// Switching to WAL needs the file to itself and is refused at once (no busy handler) while
// another game is setting it up, so it is tried again for as long as a busy wait would.
bool ExecWhileBusy(sqlite3* db, const char* sql) {
    constexpr int kTries = 200, kPauseMs = 10;
    for (int i = 0; i < kTries; ++i) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) return rc == SQLITE_OK;
        sqlite3_sleep(kPauseMs);
    }
    return false;
}

// How long set-up waits for another game setting up the same file; after set-up nothing waits.
constexpr int kSetUpWaitMs = 2000;
// A write the file refused is tried again with each new one, and on its own after a pause
// that doubles up to the longest.
constexpr std::chrono::milliseconds kFirstRetry{100}, kLongestRetry{2000};
// At the end the writer waits this long for a lock to clear before giving up what waits.
constexpr int kLastTryWaitMs = 1000;

// Errors that say the write itself is wrong (it would fail again forever); any other error
// is the file refusing it for now (locked, full, read-only, gone) and the write waits.
bool IsWrongWrite(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
        case SQLITE_RANGE: return true;
        default: return false;
    }
}

// True when the file's own check finds damage, it is not a database at all, or it ends
// early. A lock held by another game is not damage.
bool IsDamaged(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    bool damaged = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        const auto* said = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (rc == SQLITE_ROW) damaged = !said || std::strcmp(said, "ok") != 0;
    }
    sqlite3_finalize(stmt);
    return damaged || (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// The columns each table has had, as this game names them; only these are copied out of a
// damaged file, so nothing the file says ever becomes part of a statement.
struct KeptTable {
    const char* name;
    std::vector<const char*> columns;
};
const KeptTable kKeptTables[] = {
    {"answers",
     {"id", "time_ms", "profile", "grade", "level", "mode", "operation", "first_num", "second_num", "third_num",
      "result", "tapped", "right", "seconds", "boss", "kind", "practice", "missing_factor", "after_hint"}},
    {"level_ends", {"id", "time_ms", "profile", "grade", "level", "mode", "outcome", "seconds"}},
    {"children", {"id", "name", "picture", "colour"}},
    {"settings", {"key", "value"}},
};

// Copies into `to` every row of `table` that the damaged file open as `from` still gives up, in rowid order, and
// returns how many. A damaged page ends a scan with an error; the scan starts again past it, at the first start that
// reads, found by doubling the jump and then halving it back, so only the rows on the damaged pages are lost.
int64_t CopyReadableRows(sqlite3* from, sqlite3* to, const KeptTable& table) {
    std::string columns;
    {
        Statement has;
        if (sqlite3_prepare_v2(from, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", -1, &has.stmt, nullptr) !=
            SQLITE_OK)
            return 0;
        for (const char* column : table.columns) {
            Use use(has.stmt);
            use.bind(std::string(table.name)).bind(std::string(column));
            if (use.step() == SQLITE_ROW) columns += std::string(columns.empty() ? "" : ", ") + column;
        }
    }
    if (columns.empty()) return 0;
    const int count = 1 + static_cast<int>(std::count(columns.begin(), columns.end(), ','));
    std::string values;
    for (int i = 0; i < count; ++i) values += i == 0 ? "?" : ",?";
    Statement select, insert;
    if (sqlite3_prepare_v2(
            from, ("SELECT rowid, " + columns + " FROM " + table.name + " WHERE rowid > ? ORDER BY rowid").c_str(), -1,
            &select.stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(
            to,
            ("INSERT OR IGNORE INTO " + std::string(table.name) + " (" + columns + ") VALUES (" + values + ")").c_str(),
            -1, &insert.stmt, nullptr) != SQLITE_OK)
        return 0;
    auto reads = [&](int64_t after) {
        Use use(select.stmt);
        use.bind(after);
        const int rc = use.step();
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    int64_t copied = 0, after = INT64_MIN;
    for (;;) {
        int rc;
        {
            Use use(select.stmt);
            use.bind(after);
            while ((rc = use.step()) == SQLITE_ROW) {
                after = use.integer(0);
                Use put(insert.stmt);
                for (int i = 0; i < count; ++i)
                    sqlite3_bind_value(insert.stmt, i + 1, sqlite3_column_value(select.stmt, i + 1));
                if (put.step() == SQLITE_DONE && sqlite3_changes(to) == 1) ++copied;
            }
        }
        if (rc == SQLITE_DONE) return copied;
        int64_t jump = 1;
        while (jump <= (INT64_MAX - after) / 2 && !reads(after + jump)) jump *= 2;
        if (!reads(after + jump)) return copied;
        int64_t failing = jump == 1 ? after : after + jump / 2, reading = after + jump;
        while (reading - failing > 1) {
            const int64_t middle = failing + (reading - failing) / 2;
            (reads(middle) ? reading : failing) = middle;
        }
        after = reading;
    }
}

}  // namespace

struct SqliteRecordStore::Statements {
    // One child's come through the index, already in order; everyone's (0) in one scan.
    Statement addAnswer, addLevelEnd, answers, allAnswers, levelEnds, allLevelEnds, children, saveChild;
};

SqliteRecordStore::SqliteRecordStore(const std::string& directory, engine::Log* log) : log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    path_ = (std::filesystem::path(directory) / kFileName).string();
    const int opened = sqlite3_open_v2(path_.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // A folder or file that refuses writing (a read-only medium, no permission) still shows
    // what it holds.
    if (opened != SQLITE_OK || sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_close(db_);
        db_ = nullptr;
        if (!openReadOnly()) return;
    }
    sqlite3_busy_timeout(db_, kSetUpWaitMs);
    if (!readOnly_ && IsDamaged(db_) && !replaceDamagedFile()) return;
    // WAL with NORMAL sync: a commit is in the file (the system's cache) when it returns, so
    // a killed game keeps it, at a few microseconds instead of a disk sync per answer.
    if (!readOnly_ &&
        (!ExecWhileBusy(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;") ||
         !migrate())) {
        fail(error_.empty() ? "cannot set up " + path_ : error_);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // From here on a lock held elsewhere refuses at once; the writer tries again later.
    sqlite3_busy_timeout(db_, 0);
    statements_ = new Statements;
    auto prepare = [this](Statement& s, const std::string& sql) {
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) != SQLITE_OK)
            fail("cannot prepare a query of " + path_);
    };
    prepare(statements_->addAnswer,
            std::string("INSERT INTO answers (") + kAnswerColumns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    prepare(statements_->addLevelEnd,
            "INSERT INTO level_ends (time_ms, profile, grade, level, mode, outcome, seconds) VALUES (?,?,?,?,?,?,?)");
    const std::string answers = std::string("SELECT ") + kAnswerColumns + " FROM answers";
    prepare(statements_->answers, answers + " WHERE profile = ? AND time_ms >= ? ORDER BY time_ms, id");
    prepare(statements_->allAnswers, answers + " WHERE time_ms >= ? ORDER BY time_ms, id");
    const std::string levels = "SELECT time_ms, profile, grade, level, mode, outcome, seconds FROM level_ends";
    prepare(statements_->levelEnds, levels + " WHERE profile = ? AND time_ms >= ? ORDER BY time_ms, id");
    prepare(statements_->allLevelEnds, levels + " WHERE time_ms >= ? ORDER BY time_ms, id");
    prepare(statements_->children, "SELECT id, name, picture, colour FROM children ORDER BY id");
    prepare(statements_->saveChild, "INSERT OR REPLACE INTO children (id, name, picture, colour) VALUES (?,?,?,?)");
    readChildren();
    // Named, not dispatched: a subclass is not built yet while this constructor runs.
    if (children_.empty()) SqliteRecordStore::saveChild(ChildProfile{});
    writer_ = std::thread([this] { writeLoop(); });
}

void SqliteRecordStore::finishWriting() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        queueChanged_.notify_all();
        writer_.join();
    }
    // The log belongs to the game's world, which may go before the store does.
    log_ = nullptr;
}

SqliteRecordStore::~SqliteRecordStore() {
    // Named, not dispatched: the destructor of a subclass has run already.
    SqliteRecordStore::finishWriting();
    delete statements_;
    if (db_) sqlite3_close(db_);
}

void SqliteRecordStore::writeLoop() {
    std::chrono::milliseconds pause = kFirstRetry;
    std::unique_lock lock(queueMutex_);
    for (;;) {
        auto due = [this] { return stopping_ || untried_ > 0; };
        if (refusing_) queueChanged_.wait_for(lock, pause, due);
        else queueChanged_.wait(lock, due);
        if (stopping_) break;
        if (queued_.empty()) continue;
        lock.unlock();
        const bool written = writeQueued();
        lock.lock();
        pause = written ? kFirstRetry : std::min(pause * 2, kLongestRetry);
    }
    lock.unlock();
    // Leaving: a lock about to clear is waited for a little, once.
    {
        std::lock_guard db(dbMutex_);
        sqlite3_busy_timeout(db_, kLastTryWaitMs);
    }
    if (!writeQueued() && log_) {
        std::lock_guard queue(queueMutex_);
        log_->error("records: " + std::to_string(waitingAnswers_) + " answers could not be written to " + path_ +
                    " and are lost (" + refusal_ + ")");
    }
}

bool SqliteRecordStore::writeQueued() {
    std::lock_guard db(dbMutex_);
    std::deque<Write> batch;
    {
        std::lock_guard queue(queueMutex_);
        if (queued_.empty()) return true;
        batch = std::exchange(queued_, {});
        untried_ = 0;
        writing_ = true;
    }
    const size_t answersInBatch = static_cast<size_t>(std::count_if(
        batch.begin(), batch.end(), [](const Write& w) { return std::holds_alternative<AnswerRecord>(w); }));
    const int rc = writeBatch(batch);
    std::string why = rc == SQLITE_OK ? std::string() : sqlite3_errstr(rc);
    {
        std::lock_guard queue(queueMutex_);
        const bool wasRefusing = refusing_;
        refusing_ = rc != SQLITE_OK;
        if (refusing_) {
            // Back in front of whatever came meanwhile, in the order they came.
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) queued_.push_front(std::move(*it));
            dropOverLimit();
            if (!wasRefusing && log_)
                log_->error("records: " + path_ + " refuses answers for now (" + why +
                            "); they wait in memory and are written when it takes them");
            refusal_ = std::move(why);
        } else {
            waitingAnswers_ -= std::min(waitingAnswers_, answersInBatch);
            if (wasRefusing && log_) log_->debug("records: the waiting answers are written");
            refusal_.clear();
        }
        writing_ = false;
    }
    queueChanged_.notify_all();
    return rc == SQLITE_OK;
}

int SqliteRecordStore::writeBatch(std::deque<Write>& batch) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db_);
    for (auto it = batch.begin(); it != batch.end();) {
        rc = std::visit([this](const auto& w) { return apply(w); }, *it);
        if (rc == SQLITE_OK) {
            ++it;
            continue;
        }
        if (!IsWrongWrite(rc)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
        // Never written, and never to be: it must not hold back the rest.
        fail("a record was not saved and is dropped");
        if (std::holds_alternative<AnswerRecord>(*it)) {
            std::lock_guard queue(queueMutex_);
            --waitingAnswers_;
        }
        it = batch.erase(it);
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        batch.clear();
        return SQLITE_OK;
    }
    rc = sqlite3_extended_errcode(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

void SqliteRecordStore::dropOverLimit() {
    for (auto it = queued_.begin(); waitingAnswers_ > kMaxWaiting && it != queued_.end();) {
        if (!std::holds_alternative<AnswerRecord>(*it)) {
            ++it;
            continue;
        }
        it = queued_.erase(it);
        --waitingAnswers_;
        ++dropped_;
    }
}

void SqliteRecordStore::waitForWrites() {
    std::unique_lock lock(queueMutex_);
    queueChanged_.wait(lock, [this] { return untried_ == 0 && !writing_; });
}

bool SqliteRecordStore::waitUntilWritten(std::chrono::milliseconds limit) {
    std::unique_lock lock(queueMutex_);
    return queueChanged_.wait_for(lock, limit, [this] { return queued_.empty() && !writing_; });
}

RecordsHealth SqliteRecordStore::health() {
    RecordsHealth h;
    std::lock_guard lock(queueMutex_);
    if (refusing_) {
        h.waiting = static_cast<int>(waitingAnswers_);
        h.waitingBecause = refusal_;
    }
    h.dropped = dropped_;
    h.readOnly = readOnly_;
    h.problem = problem_;
    h.damaged = damaged_;
    return h;
}

bool SqliteRecordStore::openReadOnly() {
    readOnly_ = true;
    problem_ = "The data folder cannot be written: the records there show, but new answers cannot be kept.";
    if (log_) log_->error("records: " + path_ + " cannot be written; showing what it holds, keeping nothing new");
    auto readable = [this](const std::string& name, int flags) {
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
            sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    };
    // Where not even the WAL's index can be made, the file is read as one that nothing changes.
    std::string uri = "file:";
    for (const char c : path_) {
        static const char* const kHex = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("/-._~", c)) uri += c;
        else uri += std::string("%") + kHex[byte >> 4] + kHex[byte & 15];
    }
    if (!readable(path_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW) &&
        !readable(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW))
        return fail("cannot read " + path_);
    int version = 0;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (version == kSchemaVersion) return true;
    sqlite3_close(db_);
    db_ = nullptr;
    return fail(path_ + " is from " + (version > kSchemaVersion ? "a newer" : "an older") +
                " game and cannot be brought up to date where it is");
}

bool SqliteRecordStore::replaceDamagedFile() {
    if (log_) log_->error("records: " + path_ + " is damaged; keeping what can be read in a new file");
    sqlite3_close(db_);
    db_ = nullptr;
    const std::string fresh = path_ + ".new-" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove(fresh, ec);
    std::filesystem::remove(fresh + "-journal", ec);
    auto giveUp = [&](const std::string& why) {
        fail(why);
        sqlite3_close(db_);
        db_ = nullptr;
        std::filesystem::remove(fresh, ec);
        return false;
    };
    if (sqlite3_open_v2(fresh.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK ||
        !migrate())
        return giveUp("cannot make a new file beside the damaged " + path_);
    int64_t answersKept = 0;
    sqlite3* damaged = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &damaged, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
        // Lets a file that ends early be read up to where it ends (only read, never written).
        sqlite3_exec(damaged, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (const KeptTable& table : kKeptTables) {
            const int64_t copied = CopyReadableRows(damaged, db_, table);
            if (std::strcmp(table.name, "answers") == 0) answersKept = copied;
        }
    }
    sqlite3_close(damaged);
    if (sqlite3_get_autocommit(db_) == 0 && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return giveUp("cannot write the readable records of the damaged " + path_);
    sqlite3_close(db_);
    db_ = nullptr;
    // The damaged file goes aside with its journal or log, which belong to it alone.
    std::string aside;
    int err = 0;
    if (!engine::MoveToFreeName(path_, path_ + ".corrupt-" + engine::AsideTimestamp(), aside, err))
        return giveUp("cannot set the damaged " + path_ + " aside: " + std::strerror(err));
    for (const char* tail : {"-wal", "-journal"}) {
        if (std::filesystem::file_size(path_ + tail, ec) > 0 && !ec)
            std::filesystem::rename(path_ + tail, aside + tail, ec);
        else std::filesystem::remove(path_ + tail, ec);
    }
    std::filesystem::remove(path_ + "-shm", ec);
    std::filesystem::rename(fresh, path_, ec);
    if (ec || sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK)
        return giveUp("cannot put the records kept from the damaged file in place at " + path_);
    sqlite3_busy_timeout(db_, kSetUpWaitMs);
    const std::string asideName = std::filesystem::path(aside).filename().string();
    damaged_ = true;
    problem_ = "The records file was damaged: " + std::to_string(answersKept) +
               " answers could be read and are kept. The damaged file is kept as " + asideName + ".";
    if (log_) log_->error("records: " + problem_ + " (" + aside + ")");
    return true;
}

bool SqliteRecordStore::fail(const std::string& what) {
    const bool sqliteSaysWhy = db_ && sqlite3_errcode(db_) != SQLITE_OK;
    error_ = what + (sqliteSaysWhy ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    if (log_) log_->error("records: " + error_);
    return false;
}

bool SqliteRecordStore::migrate() {
    // The version is read and raised in one write transaction: a second game starting on the
    // same fresh folder waits here, then finds the tables made and the version raised.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    int version = -1;
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            version = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    bool ok = version >= 0;
    if (version > kSchemaVersion) {
        error_ = "records.sqlite comes from a newer game (schema " + std::to_string(version) + ")";
        ok = false;
    }
    for (int step = version; ok && step < kMigrationCount; ++step)
        ok = sqlite3_exec(db_, kMigrations[step], nullptr, nullptr, nullptr) == SQLITE_OK &&
             sqlite3_exec(db_, ("PRAGMA user_version = " + std::to_string(step + 1)).c_str(), nullptr, nullptr,
                          nullptr) == SQLITE_OK;
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteRecordStore::addAnswer(const AnswerRecord& r) { return queue(r); }

bool SqliteRecordStore::addLevelEnd(const LevelEndRecord& r) { return queue(r); }

bool SqliteRecordStore::queue(Write write) {
    if (!statements_) return false;
    {
        std::lock_guard lock(queueMutex_);
        if (std::holds_alternative<AnswerRecord>(write)) ++waitingAnswers_;
        queued_.push_back(std::move(write));
        ++untried_;
        // While the writer holds the oldest, what is dropped is decided when they come back.
        if (refusing_ && !writing_) dropOverLimit();
    }
    queueChanged_.notify_all();
    return true;
}

int SqliteRecordStore::apply(const AnswerRecord& r) {
    Use use(statements_->addAnswer.stmt);
    use.bind(r.timeMs).bind(static_cast<int64_t>(r.profile)).bind(static_cast<int64_t>(r.grade));
    use.bind(static_cast<int64_t>(r.level)).bind(static_cast<int64_t>(r.mode)).bind(static_cast<int64_t>(r.operation));
    use.bind(static_cast<int64_t>(r.firstNum)).bind(static_cast<int64_t>(r.secondNum));
    if (r.thirdNum) use.bind(static_cast<int64_t>(*r.thirdNum));
    else use.bindNull();
    use.bind(static_cast<int64_t>(r.result));
    if (r.tapped) use.bind(static_cast<int64_t>(*r.tapped));
    else use.bindNull();
    use.bind(static_cast<int64_t>(r.right)).bind(r.seconds).bind(static_cast<int64_t>(r.boss));
    use.bind(std::string(ToString(r.kind))).bind(static_cast<int64_t>(r.practice));
    use.bind(static_cast<int64_t>(r.missingFactor)).bind(static_cast<int64_t>(r.afterHint));
    return Finished(db_, use);
}

int SqliteRecordStore::apply(const LevelEndRecord& r) {
    Use use(statements_->addLevelEnd.stmt);
    use.bind(r.timeMs).bind(static_cast<int64_t>(r.profile)).bind(static_cast<int64_t>(r.grade));
    use.bind(static_cast<int64_t>(r.level)).bind(static_cast<int64_t>(r.mode)).bind(static_cast<int64_t>(r.outcome));
    use.bind(r.seconds);
    return Finished(db_, use);
}

int SqliteRecordStore::apply(const ChildProfile& c) {
    Use use(statements_->saveChild.stmt);
    use.bind(static_cast<int64_t>(c.id)).bind(c.name).bind(static_cast<int64_t>(c.picture));
    use.bind(static_cast<int64_t>(c.colour));
    return Finished(db_, use);
}

int SqliteRecordStore::runWith(const char* sql, int64_t value) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db_);
    int rc = SQLITE_OK;
    {
        Use use(stmt);
        use.bind(value);
        rc = Finished(db_, use);
    }
    sqlite3_finalize(stmt);
    return rc;
}

int SqliteRecordStore::apply(const RemoveChild& w) { return runWith("DELETE FROM children WHERE id = ?", w.id); }

int SqliteRecordStore::apply(const PlayingChild& w) {
    return runWith("INSERT OR REPLACE INTO settings (key, value) VALUES ('current_child', ?)", w.id);
}

int SqliteRecordStore::apply(const EraseRecords& w) {
    const int rc = runWith("DELETE FROM answers WHERE profile = ?", w.profile);
    return rc != SQLITE_OK ? rc : runWith("DELETE FROM level_ends WHERE profile = ?", w.profile);
}

template <class Record, class Read>
std::vector<Record> SqliteRecordStore::withWaiting(int profile, int64_t sinceMs, Read read) {
    std::vector<Record> out;
    if (!statements_) return out;
    // The writer puts back what the file refused before it lets go of the connection, so
    // the file and the queue are seen together.
    std::lock_guard db(dbMutex_);
    read(out);
    std::lock_guard queue(queueMutex_);
    bool laid = false;
    for (const Write& w : queued_) {
        if (const auto* r = std::get_if<Record>(&w)) {
            if ((profile == 0 || r->profile == profile) && r->timeMs >= sinceMs) {
                out.push_back(*r);
                laid = true;
            }
        } else if (const auto* erase = std::get_if<EraseRecords>(&w)) {
            std::erase_if(out, [&](const Record& kept) { return kept.profile == erase->profile; });
        }
    }
    if (laid)
        std::stable_sort(out.begin(), out.end(), [](const Record& a, const Record& b) { return a.timeMs < b.timeMs; });
    return out;
}

std::vector<AnswerRecord> SqliteRecordStore::answers(int profile, int64_t sinceMs) {
    return withWaiting<AnswerRecord>(profile, sinceMs, [&](std::vector<AnswerRecord>& out) {
        Use use(profile == 0 ? statements_->allAnswers.stmt : statements_->answers.stmt);
        if (profile != 0) use.bind(static_cast<int64_t>(profile));
        use.bind(sinceMs);
        while (use.step() == SQLITE_ROW) {
            AnswerRecord r;
            r.timeMs = use.integer(0);
            r.profile = static_cast<int>(use.integer(1));
            r.grade = static_cast<int>(use.integer(2));
            r.level = static_cast<int>(use.integer(3));
            r.mode = static_cast<GameMode>(use.integer(4));
            r.operation = static_cast<QuestType>(use.integer(5));
            r.firstNum = static_cast<int>(use.integer(6));
            r.secondNum = static_cast<int>(use.integer(7));
            if (!use.isNull(8)) r.thirdNum = static_cast<int>(use.integer(8));
            r.result = static_cast<int>(use.integer(9));
            if (!use.isNull(10)) r.tapped = static_cast<int>(use.integer(10));
            r.right = use.integer(11) != 0;
            r.seconds = use.real(12);
            r.boss = use.integer(13) != 0;
            ParseAnswerKind(use.text(14), r.kind);
            r.practice = use.integer(15) != 0;
            r.missingFactor = use.integer(16) != 0;
            r.afterHint = use.integer(17) != 0;
            out.push_back(r);
        }
    });
}

std::vector<LevelEndRecord> SqliteRecordStore::levelEnds(int profile, int64_t sinceMs) {
    return withWaiting<LevelEndRecord>(profile, sinceMs, [&](std::vector<LevelEndRecord>& out) {
        Use use(profile == 0 ? statements_->allLevelEnds.stmt : statements_->levelEnds.stmt);
        if (profile != 0) use.bind(static_cast<int64_t>(profile));
        use.bind(sinceMs);
        while (use.step() == SQLITE_ROW) {
            LevelEndRecord r;
            r.timeMs = use.integer(0);
            r.profile = static_cast<int>(use.integer(1));
            r.grade = static_cast<int>(use.integer(2));
            r.level = static_cast<int>(use.integer(3));
            r.mode = static_cast<GameMode>(use.integer(4));
            r.outcome = static_cast<LevelOutcome>(use.integer(5));
            r.seconds = use.real(6);
            out.push_back(r);
        }
    });
}

bool SqliteRecordStore::eraseRecords(int profile) { return queue(EraseRecords{profile}); }

std::vector<ChildProfile> SqliteRecordStore::children() {
    return statements_ ? children_ : std::vector<ChildProfile>{ChildProfile{}};
}

bool SqliteRecordStore::saveChild(const ChildProfile& c) {
    if (!queue(c)) return false;
    PutChild(children_, c);
    return true;
}

bool SqliteRecordStore::removeChild(int id) {
    if (id == 1 || !queue(RemoveChild{id})) return false;
    std::erase_if(children_, [id](const ChildProfile& c) { return c.id == id; });
    return true;
}

int SqliteRecordStore::currentChild() { return currentChild_; }

bool SqliteRecordStore::setCurrentChild(int id) {
    if (!queue(PlayingChild{id})) return false;
    currentChild_ = id;
    return true;
}

void SqliteRecordStore::readChildren() {
    Use use(statements_->children.stmt);
    // The file may have been written by anything: a name comes back cleaned as if typed
    // (but for its length),
    // a picture or colour the game does not have as the first.
    auto within = [](int64_t v, int count) { return v >= 0 && v < count ? static_cast<int>(v) : 0; };
    while (use.step() == SQLITE_ROW)
        children_.push_back(
            {static_cast<int>(use.integer(0)), ChildRecords::CleanName(use.text(1), ChildRecords::kMaxReadNameBytes),
             within(use.integer(2), ChildProfile::kPictures), within(use.integer(3), ChildProfile::kColours)});
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = 'current_child'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        currentChild_ = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
}

}  // namespace corvane::Sumvale::Utils
