#include <benchmark/benchmark.h>

#include <optional>

#include "engine/random.hpp"
#include "questions/level_questions.hpp"

using corvane::Sumvale::Core::LevelQuestions;

// Drawing the next question with five boards on the field, as after a right answer in
// play. Arguments: grade index (-1 to 3) and level (1 to 15). The field is set up the way
// a stage starts: a first question on the empty field, then five boards filled by the
// filling rule; each measured call draws from that field against the current question.
static void BM_GenNewQues(benchmark::State& state) {
    engine::Random random(42);
    LevelQuestions lq;
    lq.SetQuestionRandom(&random);
    lq.questionGrade = static_cast<int>(state.range(0));
    lq.questionLevel = static_cast<int>(state.range(1));
    if (std::optional<Quest> first = lq.GenNewQues(lq.lastQuest)) lq.lastQuest = *first;
    for (int i = 0; i < 5; ++i) lq.FillNextNumber();

    for (auto _ : state) {
        std::optional<Quest> q = lq.GenNewQues(lq.lastQuest);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_GenNewQues)->ArgsProduct({{-1, 0, 1, 2, 3}, benchmark::CreateDenseRange(1, 15, 1)});
