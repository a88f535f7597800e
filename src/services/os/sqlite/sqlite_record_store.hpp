#pragma once
// The records in one SQLite file in the data directory (records.sqlite), in WAL mode. A
// commit costs more than a frame can spare (tens of microseconds, and now and then a
// checkpoint's sync), so answers and level ends are committed by a writer thread of the
// store's own, each as soon as it comes (several at once when they queue up); everything
// else runs on the caller's thread once those are in. Its schema has a version (PRAGMA
// user_version) and each newer game migrates an older file step by step.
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
    static constexpr int kSchemaVersion = 2;
    static constexpr const char* kFileName = "records.sqlite";

    // Opens (or makes) the file; on failure the store keeps nothing and says why in error().
    SqliteRecordStore(const std::string& directory, engine::Log* log);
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

private:
    struct Statements;
    using Write = std::variant<AnswerRecord, LevelEndRecord>;
    bool migrate();
    bool fail(const std::string& what);
    void writeLoop();
    // Hands a record to the writer thread.
    bool queue(Write write);
    void readChildren();
    bool insert(const AnswerRecord& r);
    bool insert(const LevelEndRecord& r);
    // One statement with one integer bound, run to its end.
    bool runWith(const char* sql, int64_t value);

    // Guards the connection and its statements: the writer and the caller never share it.
    std::mutex dbMutex_;
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<Write> pending_;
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
};

}  // namespace corvane::Sumvale::Utils
