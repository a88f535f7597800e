#pragma once
// One child's progress over a period, made from the records alone (no I/O): what the
// parents' corner draws, the driver's `report` prints and the HTML report shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/answer_records.hpp"

namespace corvane::Sumvale::Utils {

// Answers are the ones the child gave (tapped or typed), right or wrong; a question the
// countdown answered for the child ran out of time and is counted apart.
struct ReportDay {
    std::string date;  // YYYY-MM-DD
    double minutes = 0;
    // Seconds spent on practice questions, as minutes.
    double practiceMinutes = 0;
    int answers = 0;
    int right = 0;
};

struct ReportOperation {
    QuestType operation = QuestType::CONG;
    int answers = 0;
    int right = 0;
    int wrong = 0;
    int timedOut = 0;
    double accuracy = 0;       // 0..1, of the answers given
    double medianSeconds = 0;  // per answer given
    // One entry a day of the period; empty on a day without an answer of this kind.
    std::vector<std::optional<double>> accuracyByDay;
};

struct MissedFact {
    std::string question;  // "7 + 8"
    int missed = 0;
};

struct LevelsPassed {
    int grade = 0;
    GameMode mode = GameMode::EASY;
    int passed = 0;  // different levels won
};

struct ProgressReport {
    static constexpr int kMostMissed = 10;
    int child = 1;
    int days = 0;  // 0: every day there are records for
    std::string from, to;
    int answers = 0;
    int right = 0;
    int wrong = 0;
    int timedOut = 0;
    double accuracy = 0;
    double minutes = 0;
    std::vector<ReportDay> perDay;            // oldest first, one a day, today last
    std::vector<ReportOperation> operations;  // the operations asked, in their enum order
    std::vector<MissedFact> mostMissed;       // most answered wrong first
    std::vector<LevelsPassed> levelsPassed;   // by grade, then mode
    std::string summary;

    // `days` 0 for everything; days are counted in local time `utcOffsetSeconds` east of UTC.
    static ProgressReport Build(int child, const std::vector<AnswerRecord>& answers,
                                const std::vector<LevelEndRecord>& levels, int64_t nowMs, int days,
                                int utcOffsetSeconds = 0);
    // Where a period of `days` days (0: all) starts: only records from then on count, so
    // a reader may fetch those alone.
    static int64_t PeriodStartMs(int64_t nowMs, int days, int utcOffsetSeconds = 0);
    // "adding", "taking away", "multiplying", "dividing": the English the records' tools read.
    static const char* OperationKey(QuestType operation);
    // The same for a parent to read, in the language in use.
    static std::string OperationName(QuestType operation);
    // "This week", "This month", "So far", "The last 3 days".
    static std::string PeriodName(int days);
    // For a parent: "Preschool", "Kindergarten", "Grade 1"…; the number itself for any other.
    static std::string GradeName(int grade);
};

}  // namespace corvane::Sumvale::Utils
