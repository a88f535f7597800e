#pragma once
// Which fact a practice round asks next. The rules, all from what the child did:
// - a miss (wrong, or right but slower than the fluency line) comes back after 2 to 4
//   other questions, and is due again in the next round;
// - while fewer than 8 facts of the set are known, the round places the child: it asks the
//   set's smallest facts never answered, smallest answer first;
// - after that at most 2 new facts enter a round and 4 a day, a few questions apart, each
//   among known ones; a fact never answered that the child answers fast at first sight was
//   known already and enters nothing. The rest are facts already met, due ones first, those
//   still being learned (missed once, not fluent yet) before those the child knew, then the
//   most overdue (a fluent fact comes back 1, 3, 7 and 21 days after its fast answers);
// - consecutive questions alternate operations where the due facts allow.
// The same seed, clock and answers give the same questions.
#include <cstdint>
#include <vector>

#include "engine/random.hpp"
#include "questions/practice_facts.hpp"

namespace corvane::Sumvale::Core {

struct PracticeQuestion {
    Fact fact;
    bool isNew = false;  // the child has never answered it
    bool reask = false;  // a missed fact brought back
};

class PracticeChooser {
public:
    static constexpr int kKnownToPlace = 8;
    static constexpr int kNewPerRound = 2;
    static constexpr int kNewPerDay = 4;
    // Questions between two new facts of a round, and before the first.
    static constexpr int kNewSpacing = 8;
    static constexpr int kFirstNewAt = 2;

    // `memory` must outlive the chooser; answers given to it are added there.
    PracticeChooser(int grade, int thresholdSeconds, FactMemory& memory, uint64_t seed);

    void StartRound(int64_t nowMs);
    // The question to ask now; a round asks for one, then hands its answer to Answer.
    PracticeQuestion Next(int64_t nowMs);
    void Answer(bool right, double seconds, int64_t nowMs);

    // Fewer than kKnownToPlace facts of the set known.
    bool placing(int64_t nowMs) const;
    int askedThisRound() const { return asked_; }
    int newThisRound() const { return newInRound_; }
    int thresholdSeconds() const { return threshold_; }
    const std::vector<Fact>& facts() const { return set_; }

private:
    struct Reask {
        int index;  // in the set
        int slot;   // the round's question number it is asked at
    };
    bool pending(int index) const;
    // The unanswered fact with the smallest answer, of another operation than the last
    // question's first or only among equal answers; -1 for none.
    int SmallestUnseen(bool alternateFirst) const;
    // The fact met before that should come next; -1 for none.
    int BestReview(int64_t nowMs) const;
    bool OtherOperation(int index) const;
    int Ask(int index, bool reask);

    const std::vector<Fact>& set_;
    int threshold_;
    FactMemory& memory_;
    std::vector<FactRecord*> records_;
    engine::Random random_;

    std::vector<uint32_t> tieRank_;
    std::vector<int> lastAskedAt_;  // question number in this round, -1 when not asked
    std::vector<Reask> reasks_;
    int asked_ = 0;
    int newInRound_ = 0;
    int sinceNew_ = 0;
    int32_t newDay_ = INT32_MIN;
    int newToday_ = 0;
    int current_ = -1;
    bool currentIntroduces_ = false;  // a fact never answered, asked outside placement
    bool hasLastType_ = false;
    QuestType lastType_ = QuestType::CONG;
};

}  // namespace corvane::Sumvale::Core
