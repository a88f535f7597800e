#pragma once
// Practice works on facts: one question with its numbers in order (3 + 4 and 4 + 3 are
// two facts), written with the in-game board's signs. Each grade has a fixed set of them;
// what a child did with each fact is kept in a FactMemory built from the answer records.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/enums.hpp"
#include "questions/quest.hpp"

namespace corvane::Sumvale::Utils {
struct AnswerRecord;
}

namespace corvane::Sumvale::Core {

// MISSING is the missing factor "a x ? = b".
enum class FactOp : uint8_t { ADD, SUB, MUL, DIV, MISSING };

struct Fact {
    static constexpr int32_t kNoThird = INT32_MIN;
    FactOp op = FactOp::ADD;
    int32_t a = 0;
    int32_t b = 0;
    // A level's three-number question keeps its third number; no grade's set has one.
    int32_t c = kNoThird;

    // The number that answers it: a / b for a division, the factor for a missing factor.
    int32_t answer() const;
    // "3 + 4", "9 - 5", "7 x 6", "42 / 6", "7 x ? = 42", "3 + 4 + 5".
    std::string text() const;
    // What the operation counts as when questions alternate: a missing factor is a product.
    QuestType type() const;
    // The question the in-game board asks for it.
    Quest quest() const;
    bool operator==(const Fact&) const = default;
};

struct FactHash {
    size_t operator()(const Fact& fact) const;
};

// The fact of a recorded answer: its numbers and operation as the board showed them.
Fact FactOf(const Utils::AnswerRecord& record);

// The practice set of a grade (-1 PRESCHOOL, 0 KINDERGARTEN, 1 to 3 GRADE 1 to 3), each
// fact once; empty for any other grade.
const std::vector<Fact>& PracticeFacts(int grade);

// Seconds within which a right answer counts as fluent: a parent's setting of 2, 3, 6 or
// 12 seconds, otherwise 6 for PRESCHOOL and KINDERGARTEN and 3 for the older grades.
int FluencySeconds(int setting, int grade);
// The child's own preference holding that setting (whole seconds; 0 or absent: the default).
inline constexpr const char* kFluencySecondsKey = "FLUENCY_SECONDS";

// Days counted in UTC from 1970, so a record's day never depends on where it is read.
int32_t DayOf(int64_t timeMs);
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

enum class FactState { NEW, LEARNING, FLUENT };
const char* ToString(FactState state);

// What one child did with one fact.
struct FactRecord {
    static constexpr size_t kKeptSeconds = 5;
    int seen = 0;
    int right = 0;
    // The seconds of the last answers, oldest first (at most kKeptSeconds).
    std::array<float, kKeptSeconds> lastSeconds{};
    int keptSeconds = 0;
    // The distinct days on which it was answered right within the threshold, in order.
    std::vector<int32_t> fastDays;
    int64_t firstMs = 0;
    bool firstFast = false;  // its first answer was right within the threshold
    int64_t lastMs = 0;
    bool lastFast = false;  // its last answer was right within the threshold

    // Right within the threshold on two different days, the last within 30 days.
    bool fluent(int64_t nowMs) const;
    // Fluent, or right within the threshold within the last 7 days.
    bool known(int64_t nowMs) const;
    FactState state(int64_t nowMs) const;
    // When it should be asked again: at once after a miss (wrong, or right but slow); else
    // 1, 3, 7 or 21 days after the last day it was fast, by how many such days it has.
    // INT64_MAX for a fact never answered.
    int64_t dueMs() const;
};

class FactMemory {
public:
    // One answer, given in time order; `thresholdSeconds` is the fluency line it was given
    // under.
    void add(const Fact& fact, int64_t timeMs, bool right, double seconds, int thresholdSeconds);
    // The child's records, oldest first; each answer is judged by the threshold of the grade
    // it was given in.
    static FactMemory FromRecords(const std::vector<Utils::AnswerRecord>& records, int fluencySetting);

    // Null for a fact never met.
    const FactRecord* find(const Fact& fact) const;
    // The fact's record, made empty when it was never met; stays at its address.
    FactRecord& entry(const Fact& fact) { return facts_[fact]; }
    const std::unordered_map<Fact, FactRecord, FactHash>& all() const { return facts_; }

private:
    std::unordered_map<Fact, FactRecord, FactHash> facts_;
};

}  // namespace corvane::Sumvale::Core
