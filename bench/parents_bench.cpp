// What the parents' corner costs: one answer recorded on the frame thread, a report over a
// hundred thousand records, and the size of a year of daily play on disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_dir.hpp"
#include "platform/sqlite/sqlite_record_store.hpp"
#include "services/progress_report.hpp"

namespace {

using namespace corvane::Sumvale::Utils;

constexpr int64_t kStart = 1772467200000;  // 2026-03-02T16:00:00Z
constexpr int64_t kDay = 86400000;

// A child's answer as play makes them: mostly adding and taking away up to 20, one in
// seven wrong, a few seconds each, a boss stage now and then.
AnswerRecord PlayedAnswer(int i, int64_t time) {
    AnswerRecord r;
    r.timeMs = time;
    r.grade = 1 + i % 3;
    r.level = 1 + i % 15;
    r.mode = static_cast<GameMode>(i % 3);
    r.operation = static_cast<QuestType>(i % 7 == 0 ? 2 : i % 2);
    r.firstNum = 1 + i * 7 % 19;
    r.secondNum = 1 + i * 3 % 9;
    r.result = r.operation == QuestType::TRU ? r.firstNum - r.secondNum : r.firstNum + r.secondNum;
    r.tapped = i % 7 == 3 ? r.result + 1 : r.result;
    r.right = r.tapped == r.result;
    r.seconds = 1.5 + (i % 13) * 0.4;
    r.boss = i % 20 == 0;
    return r;
}

// `perDay` answers a day over `days` days ending now, and a level's end every 12 answers.
void Play(int days, int perDay, std::vector<AnswerRecord>& answers, std::vector<LevelEndRecord>& levels) {
    for (int d = 0; d < days; ++d)
        for (int k = 0; k < perDay; ++k) {
            const int i = d * perDay + k;
            const int64_t time = kStart - static_cast<int64_t>(days - 1 - d) * kDay + k * 4000;
            answers.push_back(PlayedAnswer(i, time));
            if (k % 12 == 11)
                levels.push_back(
                    {time, 1, 1, 1 + i % 15, GameMode::EASY, i % 5 ? LevelOutcome::WON : LevelOutcome::LOST, 50});
        }
}

// The same written to a record file, each answer committed on its own as the game does.
void Fill(const std::string& directory, int days, int perDay, size_t& answerCount) {
    std::vector<AnswerRecord> answers;
    std::vector<LevelEndRecord> levels;
    Play(days, perDay, answers, levels);
    SqliteRecordStore store(directory, nullptr);
    for (const auto& a : answers) store.addAnswer(a);
    for (const auto& l : levels) store.addLevelEnd(l);
    answerCount = answers.size();
}

}  // namespace

// One answer recorded into a file that already holds a season of play: what the frame that
// took the tap pays (handing it to the writer), the whole way to the file (committed), and
// the frame's wait while another program holds the file locked (the answer is refused and
// waits in memory).
static void BM_RecordOneAnswer(benchmark::State& state) {
    BenchDir dir;
    SqliteRecordStore store(dir.path, nullptr);
    if (!dir.ok || !store.isOpen()) return state.SkipWithError("no record store");
    for (int i = 0; i < 20000; ++i) store.addAnswer(PlayedAnswer(i, kStart + i));
    store.waitForWrites();
    const bool committed = state.range(0) != 0;
    const bool locked = state.range(0) == 2;
    sqlite3* other = nullptr;
    if (locked) {
        sqlite3_open(store.path().c_str(), &other);
        if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return state.SkipWithError("the file could not be locked");
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.addAnswer(PlayedAnswer(i, kStart + 20000 + i)));
        ++i;
        if (committed) store.waitForWrites();
    }
    if (locked) {
        state.counters["waiting"] = store.health().waiting;
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    state.SetLabel(locked ? "locked elsewhere" : committed ? "committed" : "frame thread");
}
BENCHMARK(BM_RecordOneAnswer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The report over 100 000 records (a year of play), for the whole time and for a week.
static void BM_ReportOver100000Records(benchmark::State& state) {
    std::vector<AnswerRecord> answers;
    std::vector<LevelEndRecord> levels;
    Play(250, 400, answers, levels);
    for (auto _ : state)
        benchmark::DoNotOptimize(ProgressReport::Build(1, answers, levels, kStart, static_cast<int>(state.range(0))));
    state.counters["records"] = static_cast<double>(answers.size());
}
BENCHMARK(BM_ReportOver100000Records)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

// The same, read from the file first, as the parents' corner opens: the whole time, a
// month, a week (only the period's records are read).
static void BM_ReadAndReport100000Records(benchmark::State& state) {
    BenchDir dir;
    size_t count = 0;
    Fill(dir.path, 250, 400, count);
    SqliteRecordStore store(dir.path, nullptr);
    const int days = static_cast<int>(state.range(0));
    const int64_t since = ProgressReport::PeriodStartMs(kStart, days);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ProgressReport::Build(1, store.answers(1, since), store.levelEnds(1, since), kStart, days));
}
BENCHMARK(BM_ReadAndReport100000Records)->Arg(0)->Arg(30)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(10);

// A year of daily play: 400 answers a day (twenty-odd minutes), every one committed on its
// own as the game does. The counter is the file's size once the game has closed it.
static void BM_YearOfDailyPlayOnDisk(benchmark::State& state) {
    for (auto _ : state) {
        BenchDir dir;
        size_t count = 0;
        Fill(dir.path, 365, 400, count);
        uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path)) bytes += entry.file_size();
        state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
        state.counters["answers"] = static_cast<double>(count);
    }
}
BENCHMARK(BM_YearOfDailyPlayOnDisk)->Unit(benchmark::kSecond)->Iterations(1);
