/*
 * Turns one child's answers and level ends into the totals, daily figures and summary sentence of
 * a period. Build numbers the days, drops records outside the period or of other children, and
 * counts the rest by day and by operation in one pass over the answers. Level ends then add
 * minutes and levels passed. Summary comes last because it reads the finished totals and the table
 * of missed facts.
 */
#include "services/progress_report.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "core/texts.hpp"

namespace corvane::Sumvale::Utils {

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr int kOperations = 4;

// Rounds down where plain division rounds towards zero: one millisecond before 1970 gives day -1,
// not day 0. Without it, two days would share the number 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A fact is its operation and numbers; missed ones are counted by it and named only at the end.
struct FactKey {
    int operation, first, second, third;
    bool operator==(const FactKey&) const = default;
};
struct FactHash {
    size_t operator()(const FactKey& k) const {
        uint64_t h = static_cast<uint32_t>(k.operation);
        // The casts make a negative number, such as the -1 for no third number, a defined unsigned
        // value, and the unsigned multiplication may wrap freely.
        for (int v : {k.first, k.second, k.third}) h = h * 1000003u ^ static_cast<uint32_t>(v);
        return static_cast<size_t>(h);
    }
};
// The example is the first wrong answer to the fact; it supplies the question's wording and the
// result.
struct FactCount {
    int missed = 0;
    AnswerRecord example;
};

// Reorders the caller's values. After nth_element nothing before mid is larger than values[mid],
// so with an even count the other middle value is the largest of that first part: 10, 1, 3, 2
// gives 3 and 2, hence 2.5.
double Median(std::vector<float>& values) {
    if (values.empty()) return 0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(mid), values.end());
    double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    double lower = *std::max_element(values.begin(), values.begin() + static_cast<long>(mid));
    return (lower + upper) / 2;
}

int Percent(double fraction) { return static_cast<int>(std::lround(fraction * 100)); }

// Whether most of the misses in this kind of question go past 10.
bool MostlyPastTen(const std::unordered_map<FactKey, FactCount, FactHash>& missed, int operation) {
    int past = 0, within = 0;
    for (const auto& [key, count] : missed) {
        if (key.operation != operation) continue;
        // The result counts as well as the numbers, so 7 + 8 is past 10 because of its 15. An
        // absent third number is -1 and cannot raise the maximum.
        const bool big = std::max({key.first, key.second, key.third, count.example.result}) > 10;
        (big ? past : within) += count.missed;
    }
    // Weighed by misses, not by facts; a tie counts as up to 10.
    return past > within;
}

std::string Summary(const ProgressReport& r, const std::unordered_map<FactKey, FactCount, FactHash>& missed) {
    const std::string period = ProgressReport::PeriodName(r.days);
    const auto count = [](int n) { return static_cast<unsigned long>(std::max(n, 0)); };
    const std::string ranOut =
        r.timedOut ? Texts::Fill(TrN(", {0} ran out of time", ", {0} ran out of time", count(r.timedOut)),
                                 {std::to_string(r.timedOut)})
                   : "";
    // Returns before the share right is used, as there is none without answers.
    if (r.answers == 0)
        return r.timedOut ? Texts::Fill(Tr("{0}: no answers given"), {period}) + ranOut
                          : Texts::Fill(Tr("{0}: no answers yet"), {period});
    std::string line =
        Texts::Fill(TrN("{0}: {1} answer, {2} % right", "{0}: {1} answers, {2} % right", count(r.answers)),
                    {period, std::to_string(r.answers), std::to_string(Percent(r.accuracy))}) +
        ranOut;
    const ReportOperation* strongest = nullptr;
    const ReportOperation* weakest = nullptr;
    for (const ReportOperation& op : r.operations) {
        if (op.answers == 0) continue;
        // Both comparisons are strict, so on a tie the earlier operation stays. Only one with a
        // wrong answer can be the weakest: at 10 of 10 adding and 8 of 10 dividing, adding is the
        // strongest and dividing the one to practise.
        if (!strongest || op.accuracy > strongest->accuracy) strongest = &op;
        if (op.right < op.answers && (!weakest || op.accuracy < weakest->accuracy)) weakest = &op;
    }
    if (strongest && r.operations.size() > 1)
        line += Texts::Fill(Tr(", strongest at {0}"), {ProgressReport::OperationName(strongest->operation)});
    if (!weakest) return line + Tr(", not one missed");
    const std::string practise = ProgressReport::OperationName(weakest->operation);
    line += Texts::Fill(MostlyPastTen(missed, static_cast<int>(weakest->operation)) ? Tr(", practise {0} past 10")
                                                                                    : Tr(", practise {0} up to 10"),
                        {practise});
    return line;
}

// The day number already includes the local offset, so its midnight is formatted as if it were UTC
// and the time is cut off.
std::string Date(int64_t day) { return IsoUtc(day * kDayMs).substr(0, 10); }

}  // namespace

const char* ProgressReport::OperationKey(QuestType operation) {
    switch (operation) {
        case QuestType::CONG: return "adding";
        case QuestType::TRU: return "taking away";
        case QuestType::NHAN: return "multiplying";
        case QuestType::CHIA: return "dividing";
    }
    return "adding";
}

std::string ProgressReport::OperationName(QuestType operation) {
    switch (operation) {
        case QuestType::CONG: return TrC("operation", "adding");
        case QuestType::TRU: return TrC("operation", "taking away");
        case QuestType::NHAN: return TrC("operation", "multiplying");
        case QuestType::CHIA: return TrC("operation", "dividing");
    }
    return TrC("operation", "adding");
}

int64_t ProgressReport::PeriodStartMs(int64_t nowMs, int days, int utcOffsetSeconds) {
    if (days <= 0) return RecordStore::kAllTime;
    const int64_t offsetMs = static_cast<int64_t>(utcOffsetSeconds) * 1000;
    // Must agree with the first day in Build. For 7 days at UTC+7, 20:00 UTC on day 100 is already
    // local day 101; the period starts with local day 95, which is 17:00 UTC on day 94.
    return (FloorDiv(nowMs + offsetMs, kDayMs) - days + 1) * kDayMs - offsetMs;
}

std::string ProgressReport::PeriodName(int days) {
    if (days == 0) return Tr("So far");
    if (days == 1) return Tr("Today");
    if (days == 7) return Tr("This week");
    if (days == 30) return Tr("This month");
    return Texts::Fill(TrN("The last {0} day", "The last {0} days", static_cast<unsigned long>(std::max(days, 0))),
                       {std::to_string(days)});
}

std::string ProgressReport::GradeName(int grade) {
    static constexpr std::array<TextKey, 5> names{
        TrKeyC("grade in a sentence", "Preschool"), TrKeyC("grade in a sentence", "Kindergarten"),
        TrKeyC("grade in a sentence", "Grade 1"), TrKeyC("grade in a sentence", "Grade 2"),
        TrKeyC("grade in a sentence", "Grade 3")};
    // Grade -1 is slot 0 and grade 3 is slot 4. A grade below -1 wraps to a huge unsigned value,
    // so the one comparison rejects it too.
    const unsigned slot = static_cast<unsigned>(grade + 1);
    return slot < names.size() ? names[slot].text() : std::to_string(grade);
}

ProgressReport ProgressReport::Build(int child, const std::vector<AnswerRecord>& answers,
                                     const std::vector<LevelEndRecord>& levels, int64_t nowMs, int days,
                                     int utcOffsetSeconds) {
    ProgressReport r;
    r.child = child;
    r.days = std::max(0, days);
    const int64_t offsetMs = static_cast<int64_t>(utcOffsetSeconds) * 1000;
    auto dayOf = [&](int64_t timeMs) { return FloorDiv(timeMs + offsetMs, kDayMs); };
    const int64_t today = dayOf(nowMs);
    // Today is one of the days: a period of 7 starts six days back.
    int64_t first = today - r.days + 1;
    // With no fixed length the period starts at this child's earliest record, or is today alone
    // when there is none. first never passes today, so there is at least one day.
    if (r.days == 0) {
        first = today;
        for (const auto& a : answers)
            if (a.profile == child) first = std::min(first, dayOf(a.timeMs));
        for (const auto& l : levels)
            if (l.profile == child) first = std::min(first, dayOf(l.timeMs));
    }
    const size_t dayCount = static_cast<size_t>(today - first + 1);
    r.from = Date(first);
    r.to = Date(today);
    r.perDay.resize(dayCount);
    for (size_t i = 0; i < dayCount; ++i) r.perDay[i].date = Date(first + static_cast<int64_t>(i));
    auto indexOf = [&](int64_t timeMs, size_t& index) {
        const int64_t d = dayOf(timeMs);
        // Records later than today are dropped too, which keeps the index within perDay.
        if (d < first || d > today) return false;
        index = static_cast<size_t>(d - first);
        return true;
    };

    std::array<ReportOperation, kOperations> ops{};
    std::array<std::vector<float>, kOperations> seconds;
    std::array<std::vector<std::array<int, 2>>, kOperations> byDay;  // answers, right
    for (auto& d : byDay) d.assign(dayCount, {0, 0});
    std::unordered_map<FactKey, FactCount, FactHash> missed;
    for (const AnswerRecord& a : answers) {
        size_t day = 0;
        if (a.profile != child || !indexOf(a.timeMs, day)) continue;
        // Counted before the time-out branch, so a practice question that ran out of time still
        // adds its seconds.
        if (a.practice) r.perDay[day].practiceMinutes += a.seconds / 60.0;
        // The operation indexes the arrays below, so a value outside the four is moved to the
        // nearest one.
        const int op = std::clamp(static_cast<int>(a.operation), 0, kOperations - 1);
        if (a.kind == AnswerKind::TIMEOUT) {
            ++r.timedOut;
            ++ops[op].timedOut;
            // Leaves time-outs out of the answers, the share right, the median and the missed
            // facts.
            continue;
        }
        ++r.answers;
        ++r.perDay[day].answers;
        ++ops[op].answers;
        ++byDay[op][day][0];
        seconds[op].push_back(static_cast<float>(a.seconds));
        if (a.right) {
            ++r.right;
            ++r.perDay[day].right;
            ++ops[op].right;
            ++byDay[op][day][1];
            continue;
        }
        FactCount& count = missed[{op, a.firstNum, a.secondNum, a.thirdNum.value_or(-1)}];
        if (count.missed++ == 0) count.example = a;
    }
    r.wrong = r.answers - r.right;
    r.accuracy = r.answers ? static_cast<double>(r.right) / r.answers : 0;
    for (int op = 0; op < kOperations; ++op) {
        ReportOperation& o = ops[op];
        // An operation with nothing but time-outs keeps its entry, with accuracy and median at 0.
        if (o.answers == 0 && o.timedOut == 0) continue;
        o.operation = static_cast<QuestType>(op);
        o.wrong = o.answers - o.right;
        o.accuracy = o.answers ? static_cast<double>(o.right) / o.answers : 0;
        o.medianSeconds = Median(seconds[op]);
        o.accuracyByDay.resize(dayCount);
        // A day without answers stays empty rather than 0, so a chart can tell it from a day with
        // everything wrong.
        for (size_t d = 0; d < dayCount; ++d)
            if (byDay[op][d][0] > 0) o.accuracyByDay[d] = static_cast<double>(byDay[op][d][1]) / byDay[op][d][0];
        r.operations.push_back(std::move(o));
    }

    std::vector<MissedFact> facts;
    facts.reserve(missed.size());
    for (const auto& [key, count] : missed) facts.push_back({count.example.question(), count.missed});
    // The hash map has no dependable order, so equal counts go by the question; otherwise the cut
    // below could keep different facts from run to run.
    std::sort(facts.begin(), facts.end(), [](const MissedFact& a, const MissedFact& b) {
        return a.missed != b.missed ? a.missed > b.missed : a.question < b.question;
    });
    if (facts.size() > kMostMissed) facts.resize(kMostMissed);
    r.mostMissed = std::move(facts);

    // Levels: minutes on the day each ended; a level won twice is passed once.
    std::map<std::pair<int, int>, std::vector<int>> won;  // (grade, mode) -> levels
    for (const LevelEndRecord& l : levels) {
        size_t day = 0;
        if (l.profile != child || !indexOf(l.timeMs, day)) continue;
        r.perDay[day].minutes += l.seconds / 60.0;
        r.minutes += l.seconds / 60.0;
        // A level that was not won still adds its minutes above.
        if (l.outcome == LevelOutcome::WON) won[{l.grade, static_cast<int>(l.mode)}].push_back(l.level);
    }
    for (auto& [key, list] : won) {
        // unique drops only neighbours that are equal, so the list must be sorted first: levels 3,
        // 1, 3 become 1, 3, 3 and count as 2.
        std::sort(list.begin(), list.end());
        const auto distinct = std::unique(list.begin(), list.end()) - list.begin();
        r.levelsPassed.push_back({key.first, static_cast<GameMode>(key.second), static_cast<int>(distinct)});
    }
    r.summary = Summary(r, missed);
    return r;
}

}  // namespace corvane::Sumvale::Utils
