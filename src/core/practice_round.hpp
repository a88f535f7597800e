#pragma once
// A practice round on the field: 20 questions or 10 minutes of game time, whichever comes
// first, chosen from the child's fact memory. Nothing is at stake: no saucer attacks, a
// wrong tap only spends that answer and shows a hint, and no level is won or lost.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "questions/practice_chooser.hpp"
#include "questions/practice_facts.hpp"

namespace corvane::Sumvale::Core {

class PracticeRound {
public:
    static constexpr int kQuestions = 20;
    static constexpr double kRoundSeconds = 600;
    // How long the hint after a wrong answer stays up, in game time.
    static constexpr float kHintSeconds = 2;

    // Reads the child's memory from `records` (oldest first) and starts a round of `grade`.
    void Start(int grade, int fluencySetting, const std::vector<Utils::AnswerRecord>& records, uint64_t seed,
               double gameTime, int64_t nowMs);
    void Stop();
    bool active() const { return chooser_ != nullptr; }

    // The next question, or none once the round is over (it then ends, keeping its tallies).
    std::optional<Quest> Next(double gameTime, int64_t nowMs);
    // The answer to the question in play; a second answer to it is ignored.
    void Answer(bool right, double seconds, int64_t nowMs);
    bool over() const { return over_; }

    int grade() const { return grade_; }
    int asked() const { return asked_; }
    int right() const { return right_; }
    const Fact& fact() const { return question_.fact; }
    bool isNew() const { return question_.isNew; }
    // The question in play comes after a wrong answer to the same fact in this round.
    bool afterHint() const { return afterHint_; }
    bool answered() const { return answered_; }

    // For the end box: facts of this round the child now answers within the fluency line that
    // it did not before the round, and facts whose last answer was wrong or slow.
    std::vector<Fact> LearnedToday(int64_t nowMs) const;
    std::vector<Fact> ComeBackTo() const;

private:
    struct Asked {
        Fact fact;
        bool knownBefore;  // known or fluent as the round began
        bool fluentBefore;
    };
    int grade_ = 0;
    FactMemory memory_;
    std::unique_ptr<PracticeChooser> chooser_;
    PracticeQuestion question_;
    std::vector<Asked> askedFacts_;
    std::vector<Fact> missed_;  // wrong this round, so their next attempt follows a hint
    double startedAt_ = 0;
    int64_t startedAtMs_ = 0;
    int asked_ = 0;
    int right_ = 0;
    bool answered_ = true;
    bool afterHint_ = false;
    bool over_ = false;
};

}  // namespace corvane::Sumvale::Core
