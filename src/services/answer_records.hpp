#pragma once
// What the parents' corner remembers: every answer a child gives, how each level ended,
// and the children themselves. The records stay on the device; a backend keeps them (SQLite
// on the desktop, a fake in the tests, the browser's own store on the web).
#include <cstdint>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/enums.hpp"

namespace corvane::Sumvale::Utils {

// How an answer came: a tap on a saucer or board, digits typed, or the countdown running
// out before the child gave one.
enum class AnswerKind : int32_t { TAP = 0, TYPED = 1, TIMEOUT = 2 };

struct AnswerRecord {
    int64_t timeMs = 0;  // UTC, milliseconds since 1970
    int profile = 1;
    int grade = 0;
    int level = 0;
    GameMode mode = GameMode::EASY;
    QuestType operation = QuestType::CONG;
    int firstNum = 0;
    int secondNum = 0;
    std::optional<int> thirdNum;  // the third number of a three-number question
    int result = 0;
    std::optional<int> tapped;  // the number tapped or typed; none when the time ran out
    bool right = false;
    double seconds = 0;  // how long the question waited for this answer
    bool boss = false;
    AnswerKind kind = AnswerKind::TAP;
    bool practice = false;  // a practice round's, not a level's
    // "7 x ? = 42": firstNum 7 and secondNum 42 of a product, the factor asked for.
    bool missingFactor = false;
    // The attempt that followed a wrong answer's hint on the same fact.
    bool afterHint = false;

    // "7 + 8", "3 + 4 + 5", "7 x ? = 42", as the in-game board shows it.
    std::string question() const;
};

enum class LevelOutcome : int32_t { WON = 0, LOST = 1, LEFT = 2 };

struct LevelEndRecord {
    int64_t timeMs = 0;
    int profile = 1;
    int grade = 0;
    int level = 0;
    GameMode mode = GameMode::EASY;
    LevelOutcome outcome = LevelOutcome::LEFT;
    double seconds = 0;  // from the level's start to its end
};

// A child: a picture (an animal or a shape) in a colour, and a name a parent may type.
struct ChildProfile {
    static constexpr int kPictures = 6;
    static constexpr int kColours = 6;
    int id = 1;
    std::string name;
    int picture = 0;
    int colour = 0;
};
// The typed name, or "Child 2" in the language in use.
std::string ChildName(const ChildProfile& child);
// The same for exported records: "Child 2" in English, as every file from any language reads.
std::string ChildNameInFiles(const ChildProfile& child);
// Keeps `children` in id order with `child` in it, in place of a child of the same id.
void PutChild(std::vector<ChildProfile>& children, const ChildProfile& child);

// How the keeping of the records stands, for the parents' corner.
struct RecordsHealth {
    int waiting = 0;             // answers the file refused for now, kept in memory until it takes them
    int64_t dropped = 0;         // answers let go because too many were waiting
    bool readOnly = false;       // the folder refuses writing: what is there shows, nothing new is kept
    std::string waitingBecause;  // why the file refuses them ("database is locked"); empty when none wait
    std::string problem;         // what was found wrong with the file at start, for a grown-up
    bool damaged = false;        // the file was damaged at start: only what could be read of it is kept
};

// The records' backend. Every call returns at once; a write is kept before it returns
// (a killed game loses nothing it was told), unless the backend says in health() that
// some wait.
class RecordStore {
public:
    static constexpr int kMaxChildren = 6;
    virtual ~RecordStore() = default;
    virtual bool addAnswer(const AnswerRecord& record) = 0;
    virtual bool addLevelEnd(const LevelEndRecord& record) = 0;
    // Oldest first, from `sinceMs` on; profile 0 gives every child's.
    static constexpr int64_t kAllTime = INT64_MIN;
    virtual std::vector<AnswerRecord> answers(int profile, int64_t sinceMs = kAllTime) = 0;
    virtual std::vector<LevelEndRecord> levelEnds(int profile, int64_t sinceMs = kAllTime) = 0;
    // A child's answers and levels go; the child stays.
    virtual bool eraseRecords(int profile) = 0;

    // Child 1 is always there (an old data folder is one child).
    virtual std::vector<ChildProfile> children() = 0;
    virtual bool saveChild(const ChildProfile& child) = 0;
    virtual bool removeChild(int id) = 0;
    virtual int currentChild() = 0;
    virtual bool setCurrentChild(int id) = 0;
    // Blocks until every answer and level's end handed over is kept or, where the file
    // refuses it for now, held to be written later (a backend that keeps them off the
    // frame thread); the scripted driver calls it before each frame.
    virtual void waitForWrites() {}
    // Writes what waits, as far as the file takes it, and stops writing; called before the game's
    // world (and its log) goes, so the store's last words reach a live log.
    virtual void finishWriting() {}
    virtual RecordsHealth health() { return {}; }
};

// Wall-clock time for the records and practice; the headless driver's clock starts at a
// fixed instant and moves with its frames, so a run repeats. A script may move it on by days
// without running a frame, to see what a child's practice looks like later.
class WallClock {
public:
    virtual ~WallClock() = default;
    int64_t nowMs() const { return sourceMs() + skippedMs_; }
    void skip(int64_t ms) { skippedMs_ += ms; }

protected:
    virtual int64_t sourceMs() const = 0;

private:
    int64_t skippedMs_ = 0;
};

const char* ToString(LevelOutcome outcome);
// "tap", "typed", "timeout", and back; false for anything else.
const char* ToString(AnswerKind kind);
bool ParseAnswerKind(const std::string& text, AnswerKind& kind);
// "2026-03-02T16:00:00Z" (seconds, UTC), and back; false for anything else.
std::string IsoUtc(int64_t timeMs);
bool ParseIsoUtc(const std::string& text, int64_t& timeMs);

}  // namespace corvane::Sumvale::Utils
