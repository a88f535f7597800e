#pragma once
// The records in one SQLite file in the data directory (records.sqlite), in WAL mode. A
// commit costs more than a frame can spare (tens of microseconds, and now and then a
// checkpoint's sync), so every write (answers, level ends, children, the child playing,
// erasing) is queued and committed in order by a writer thread of the store's own; the
// children and the child playing are kept in memory too, so the frame thread never waits
// on the file. Past set-up nothing waits on another game's lock: a write the file refuses
// (locked, disk full) stays queued and is tried again, in order, until it lands; reads
// show it meanwhile. Its schema has a version (PRAGMA user_version) and each newer game
// migrates an older file step by step.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "services/answer_records.hpp"

struct sqlite3;

namespace engine {
class Log;
}

namespace corvane::Sumvale::Utils {

class SqliteRecordStore : public RecordStore {
public:
    static constexpr int kSchemaVersion = 3;
    static constexpr const char* kFileName = "records.sqlite";
    // Answers and level ends the file refused that are kept in memory; past this the
    // oldest go (and are counted).
    static constexpr size_t kMaxWaiting = 10000;

    // Opens (or makes) the file; on failure the store keeps nothing and says why in error().
    SqliteRecordStore(const std::string& directory, engine::Log* log);
    // Tries once more to write what waits, then says in the log what it could not.
    ~SqliteRecordStore() override;
    SqliteRecordStore(const SqliteRecordStore&) = delete;
    SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }
    std::string path() const { return path_; }

    bool addAnswer(const AnswerRecord& record) override;
    bool addLevelEnd(const LevelEndRecord& record) override;
    std::vector<AnswerRecord> answers(int profile, int64_t sinceMs = kAllTime) override;
    std::vector<LevelEndRecord> levelEnds(int profile, int64_t sinceMs = kAllTime) override;
    bool eraseRecords(int profile) override;
    std::vector<ChildProfile> children() override;
    bool saveChild(const ChildProfile& child) override;
    bool removeChild(int id) override;
    int currentChild() override;
    bool setCurrentChild(int id) override;
    void waitForWrites() override;
    void finishWriting() override;
    RecordsHealth health() override;
    // Waits until nothing waits to be written, or `limit` passes; true when nothing does.
    bool waitUntilWritten(std::chrono::milliseconds limit);

private:
    struct Statements;
    struct RemoveChild {
        int id;
    };
    struct PlayingChild {
        int id;
    };
    struct EraseRecords {
        int profile;
    };
    using Write = std::variant<AnswerRecord, LevelEndRecord, ChildProfile, RemoveChild, PlayingChild, EraseRecords>;

    // Opens the file only to read it (the folder or the file refuses writing); says so.
    bool openReadOnly();
    // The file failed its check: what can still be read goes into a new file put in its
    // place, the damaged one is kept aside, and problem_ says so; false when that failed.
    bool replaceDamagedFile();
    bool migrate();
    bool fail(const std::string& what);
    void writeLoop();
    // Everything queued in one transaction; true when it landed. What the file refused goes
    // back in front of the queue.
    bool writeQueued();
    // SQLITE_OK, or why the file refused the batch (which is then left as it was).
    int writeBatch(std::deque<Write>& batch);
    bool queue(Write write);
    // Lets the oldest waiting answers go while more than kMaxWaiting wait; queueMutex_ held.
    void dropOverLimit();
    void readChildren();
    // Each write, run inside the writer's transaction: SQLITE_OK or the extended error.
    int apply(const AnswerRecord& r);
    int apply(const LevelEndRecord& r);
    int apply(const ChildProfile& c);
    int apply(const RemoveChild& w);
    int apply(const PlayingChild& w);
    int apply(const EraseRecords& w);
    // One statement with one integer bound, run to its end.
    int runWith(const char* sql, int64_t value);
    // The rows read from the file with what still waits laid over them, as the file will
    // hold them once it is written.
    template <class Record, class Read>
    std::vector<Record> withWaiting(int profile, int64_t sinceMs, Read read);

    // Guards the connection and its statements; never held while waiting on another game.
    std::mutex dbMutex_;
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    // Oldest first: writes not yet in the file. The last `untried_` have not been tried yet.
    std::deque<Write> queued_;
    size_t untried_ = 0;
    size_t waitingAnswers_ = 0;  // answers in queued_ or being written
    int64_t dropped_ = 0;
    bool readOnly_ = false;
    bool damaged_ = false;
    bool refusing_ = false;  // the last try was refused: what comes waits
    std::string refusal_;    // why
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
    sqlite3* db_ = nullptr;
    // Read once and kept up to date, so the frame thread never waits on the file for them.
    std::vector<ChildProfile> children_;
    int currentChild_ = 1;
    Statements* statements_ = nullptr;
    engine::Log* log_;
    std::string path_;
    std::string error_;
    std::string problem_;
};

}  // namespace corvane::Sumvale::Utils
