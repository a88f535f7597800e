#include <benchmark/benchmark.h>

#include <vector>

#include "engine/random.hpp"
#include "questions/practice_chooser.hpp"
#include "questions/practice_facts.hpp"
#include "services/answer_records.hpp"

using namespace corvane::Sumvale::Core;
using corvane::Sumvale::Utils::AnswerRecord;

namespace {

constexpr int64_t kStartMs = 1772467200000;  // 2026-03-02T16:00:00Z

// A child's records over many days: GRADE 3's facts (the largest set), a few seconds apart,
// three answers in four right, with a level's three-number questions among them.
std::vector<AnswerRecord> History(int count) {
    engine::Random random(9);
    const std::vector<Fact>& set = PracticeFacts(3);
    std::vector<AnswerRecord> records(count);
    int64_t now = kStartMs;
    for (AnswerRecord& r : records) {
        const Fact& fact = set[random.range(0, static_cast<int>(set.size()))];
        r.timeMs = now;
        now += 4000 + (random.range(0, 50) == 0 ? kDayMs : 0);
        r.grade = 3;
        r.operation = fact.type();
        r.firstNum = fact.a;
        r.secondNum = fact.b;
        if (random.range(0, 20) == 0) r.thirdNum = 2;
        r.result = fact.answer();
        r.right = random.range(0, 4) != 0;
        r.seconds = random.range(0.5f, 6.0f);
    }
    return records;
}

}  // namespace

// Choosing the next practice question and taking its answer, with 10 000 answers in the
// child's fact memory.
static void BM_PracticeNextQuestion(benchmark::State& state) {
    const std::vector<AnswerRecord> records = History(10000);
    FactMemory memory = FactMemory::FromRecords(records, 0);
    PracticeChooser chooser(3, 3, memory, 1);
    int64_t now = records.back().timeMs + kDayMs;
    chooser.StartRound(now);
    int asked = 0;
    for (auto _ : state) {
        PracticeQuestion question = chooser.Next(now);
        benchmark::DoNotOptimize(question);
        now += 3000;
        chooser.Answer((asked % 5) != 0, 2.0, now);
        if (++asked % 20 == 0) chooser.StartRound(now);
    }
}
BENCHMARK(BM_PracticeNextQuestion);

// Opening a child's fact memory from 100 000 answer records.
static void BM_FactMemoryFromRecords(benchmark::State& state) {
    const std::vector<AnswerRecord> records = History(100000);
    for (auto _ : state) {
        FactMemory memory = FactMemory::FromRecords(records, 0);
        benchmark::DoNotOptimize(memory);
    }
}
BENCHMARK(BM_FactMemoryFromRecords)->Unit(benchmark::kMillisecond);
