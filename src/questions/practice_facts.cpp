/*
 * Gives each practice fact its answer, text and board question, builds the fixed fact sets of the
 * grades, and keeps what a child did with each fact. FromRecords turns each stored answer into a
 * Fact and hands it to FactMemory::add, which updates the FactRecord under that fact. The record's
 * fluent, known, state and dueMs are then worked out on request from the stored days and the
 * caller's clock, so nothing has to be refreshed as time passes. Answers must be added in time
 * order, because the last answer and the list of fast days depend on it.
 */
#include "questions/practice_facts.hpp"

#include <algorithm>

#include "services/answer_records.hpp"

namespace corvane::Sumvale::Core {

// Subtraction runs left to right, so 9 - 3 - 2 gives 4. A zero divisor, or a zero known factor in
// a missing-factor fact, gives 0 instead of dividing by zero.
int32_t Fact::answer() const {
    switch (op) {
        case FactOp::ADD: return c == kNoThird ? a + b : a + b + c;
        case FactOp::SUB: return c == kNoThird ? a - b : a - b - c;
        case FactOp::MUL: return a * b;
        case FactOp::DIV: return b == 0 ? 0 : a / b;
        case FactOp::MISSING: return a == 0 ? 0 : b / a;
    }
    return 0;
}

std::string Fact::text() const {
    // Indexed by the value of FactOp, so the order must follow the enum. The last entry is the
    // sign of MISSING, written like a product: 7 and 42 become "7 x ? = 42".
    static constexpr const char* kSigns[] = {" + ", " - ", " x ", " / ", " x "};
    const char* sign = kSigns[static_cast<int>(op)];
    std::string line = std::to_string(a) + sign;
    if (op == FactOp::MISSING) return line + "? = " + std::to_string(b);
    line += std::to_string(b);
    if (c != kNoThird) line += sign + std::to_string(c);
    return line;
}

QuestType Fact::type() const {
    switch (op) {
        case FactOp::ADD: return QuestType::CONG;
        case FactOp::SUB: return QuestType::TRU;
        case FactOp::MUL:
        case FactOp::MISSING: return QuestType::NHAN;
        case FactOp::DIV: return QuestType::CHIA;
    }
    return QuestType::CONG;
}

// A missing factor travels as type NHAN plus the flag, which makes Quest::result divide the second
// number by the first. With a third number the quest is built anew, which also puts the flag back
// to false; 3 + 4 + 5 becomes {3, 4} with the second step {4, 5}.
Quest Fact::quest() const {
    Quest asked(a, b, type());
    asked.missingFactor = op == FactOp::MISSING;
    if (c != kNoThird) asked = Quest(a, b, type(), Quest(b, c, type()));
    return asked;
}

// Mixes in the same four fields that operator== compares, so equal facts hash alike. A field added
// to Fact has to be considered here too.
size_t FactHash::operator()(const Fact& fact) const {
    uint64_t h = static_cast<uint64_t>(fact.op);
    for (int32_t n : {fact.a, fact.b, fact.c}) h = (h ^ static_cast<uint32_t>(n)) * 0x100000001B3ULL + (h >> 29);
    return static_cast<size_t>(h);
}

Fact FactOf(const Utils::AnswerRecord& record) {
    // Listed in the numeric order of the record's operation. The mask keeps the index within the
    // four entries whatever number was stored.
    static constexpr FactOp kOps[] = {FactOp::ADD, FactOp::SUB, FactOp::MUL, FactOp::DIV};
    Fact fact{record.missingFactor ? FactOp::MISSING : kOps[static_cast<int>(record.operation) & 3], record.firstNum,
              record.secondNum};
    if (record.thirdNum) fact.c = *record.thirdNum;
    return fact;
}

namespace {

void AddAll(std::vector<Fact>& set, FactOp op, int aFrom, int aTo, int bFrom, int bTo, bool (*keep)(int, int)) {
    for (int a = aFrom; a <= aTo; ++a) {
        for (int b = bFrom; b <= bTo; ++b) {
            if (keep(a, b)) set.push_back({op, a, b});
        }
    }
}

bool Always(int, int) { return true; }

// Both halves stay within ten: 66 sums and 66 differences, since 0 + 0 to 10 + 0 allow 11, 10, 9
// ... 1 partners.
std::vector<Fact> SumsAndDifferencesToTen() {
    std::vector<Fact> set;
    AddAll(set, FactOp::ADD, 0, 10, 0, 10, [](int a, int b) { return a + b <= 10; });
    AddAll(set, FactOp::SUB, 0, 10, 0, 10, [](int a, int b) { return b <= a; });
    return set;
}

std::vector<Fact> GradeOneSet() {
    std::vector<Fact> set;
    AddAll(set, FactOp::ADD, 0, 10, 0, 10, Always);
    // Keeps differences from 0 to 10: 17 - 8 is in, 17 - 5 = 12 is not. That is 11 values of a for
    // each b.
    AddAll(set, FactOp::SUB, 0, 20, 0, 10, [](int a, int b) { return b <= a && a <= b + 10; });
    return set;
}

std::vector<Fact> GradeTwoSet() {
    std::vector<Fact> set = GradeOneSet();
    // One factor from the tables is enough: 7 x 5 and 5 x 7 are in, 3 x 4 is not. Of the 121
    // products, the 8 x 8 with neither factor in the tables drop out, leaving 57.
    auto tables = [](int a, int b) {
        auto inTables = [](int n) { return n == 2 || n == 5 || n == 10; };
        return inTables(a) || inTables(b);
    };
    AddAll(set, FactOp::MUL, 0, 10, 0, 10, tables);
    return set;
}

std::vector<Fact> GradeThreeSet() {
    std::vector<Fact> set;
    AddAll(set, FactOp::MUL, 0, 10, 0, 10, Always);
    // c / b and b x ? = c for c = a * b.
    for (int b = 1; b <= 10; ++b) {
        // Built from the product, so each division comes out whole: a = 6, b = 7 gives 42 / 7. The
        // divisor b starts at 1 to keep zero out.
        for (int a = 0; a <= 10; ++a) set.push_back({FactOp::DIV, a * b, b});
    }
    // The known factor starts at 1, because 0 x ? = 0 would fit any number.
    for (int a = 1; a <= 10; ++a) {
        for (int b = 0; b <= 10; ++b) set.push_back({FactOp::MISSING, a, a * b});
    }
    return set;
}

}  // namespace

const std::vector<Fact>& PracticeFacts(int grade) {
    // Built once, at the first call, and kept until the program ends, so the reference a
    // PracticeChooser holds stays valid. The entries go by grade + 1: PRESCHOOL, -1, is entry 0.
    static const std::vector<Fact> kSets[] = {
        [] {
            std::vector<Fact> set;
            AddAll(set, FactOp::ADD, 0, 5, 0, 5, [](int a, int b) { return a + b <= 5; });
            return set;
        }(),
        SumsAndDifferencesToTen(),
        GradeOneSet(),
        GradeTwoSet(),
        GradeThreeSet(),
    };
    static const std::vector<Fact> kNone;
    return grade >= -1 && grade <= 3 ? kSets[grade + 1] : kNone;
}

int FluencySeconds(int setting, int grade) {
    if (setting == 2 || setting == 3 || setting == 6 || setting == 12) return setting;
    return grade <= 0 ? 6 : 3;
}

int32_t DayOf(int64_t timeMs) {
    int64_t day = timeMs / kDayMs;
    // Division truncates toward zero, so a time of -1 ms would land on day 0; the step back puts
    // it on day -1.
    if (timeMs % kDayMs < 0) --day;
    return static_cast<int32_t>(day);
}

const char* ToString(FactState state) {
    switch (state) {
        case FactState::NEW: return "new";
        case FactState::LEARNING: return "learning";
        case FactState::FLUENT: return "fluent";
    }
    return "new";
}

// The days in fastDays are distinct, so two entries mean two different days. The size test also
// comes first to keep back() off an empty list.
bool FactRecord::fluent(int64_t nowMs) const { return fastDays.size() >= 2 && fastDays.back() >= DayOf(nowMs) - 30; }

// One fast day, 100, keeps a fact known through day 107; a second one, 103, makes it fluent and
// known through day 133.
bool FactRecord::known(int64_t nowMs) const {
    return !fastDays.empty() && (fastDays.back() >= DayOf(nowMs) - 7 || fluent(nowMs));
}

// Goes by seen, not by whether a record exists, since FactMemory::entry creates empty ones. A fact
// with a single fast day is still LEARNING, even while known() is true.
FactState FactRecord::state(int64_t nowMs) const {
    if (seen == 0) return FactState::NEW;
    return fluent(nowMs) ? FactState::FLUENT : FactState::LEARNING;
}

int64_t FactRecord::dueMs() const {
    if (seen == 0) return INT64_MAX;
    if (!lastFast) return lastMs;
    static constexpr int kSpacingDays[] = {1, 3, 7, 21};
    // After a fast answer fastDays has at least one entry, so the subtraction cannot go below
    // zero. Fast days 10, 11 and 14 give step 2, so the fact is due 7 days on, at the UTC start of
    // day 21; from the fourth fast day the gap stays 21.
    const size_t step = std::min(fastDays.size(), std::size(kSpacingDays)) - 1;
    return (static_cast<int64_t>(fastDays.back()) + kSpacingDays[step]) * kDayMs;
}

void FactMemory::add(const Fact& fact, int64_t timeMs, bool right, double seconds, int thresholdSeconds) {
    FactRecord& kept = facts_[fact];
    // An answer exactly on the threshold still counts as fast; a wrong one never does, however
    // quick.
    const bool fast = right && seconds <= thresholdSeconds;
    if (kept.seen == 0) {
        kept.firstMs = timeMs;
        kept.firstFast = fast;
    }
    ++kept.seen;
    if (right) ++kept.right;
    if (kept.keptSeconds == static_cast<int>(FactRecord::kKeptSeconds)) {
        // Moves the oldest time to the end, where the new one overwrites it: 4 3 3 2 2 followed by
        // 1 becomes 3 3 2 2 1.
        std::rotate(kept.lastSeconds.begin(), kept.lastSeconds.begin() + 1, kept.lastSeconds.end());
        kept.lastSeconds.back() = static_cast<float>(seconds);
    } else {
        kept.lastSeconds[kept.keptSeconds++] = static_cast<float>(seconds);
    }
    kept.lastMs = timeMs;
    kept.lastFast = fast;
    // A second fast answer on the same day adds nothing, which keeps the days distinct and rising
    // as fluent() and dueMs() need.
    if (fast && (kept.fastDays.empty() || kept.fastDays.back() < DayOf(timeMs))) kept.fastDays.push_back(DayOf(timeMs));
}

FactMemory FactMemory::FromRecords(const std::vector<Utils::AnswerRecord>& records, int fluencySetting) {
    FactMemory memory;
    for (const Utils::AnswerRecord& record : records) {
        memory.add(FactOf(record), record.timeMs, record.right, record.seconds,
                   FluencySeconds(fluencySetting, record.grade));
    }
    return memory;
}

// Unlike entry(), a lookup here does not create a record.
const FactRecord* FactMemory::find(const Fact& fact) const {
    auto it = facts_.find(fact);
    return it == facts_.end() ? nullptr : &it->second;
}

}  // namespace corvane::Sumvale::Core
