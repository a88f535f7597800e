/*
 * Hands out a round's questions one at a time and keeps the tallies and the per-fact notes behind
 * the two closing lists. Start loads the memory and builds the chooser; then Next and Answer
 * alternate, with answered_ letting one answer through per question. The closing lists set the
 * fact memory against notes taken when each fact was first asked. Stop drops the chooser, after
 * which Next gives nothing.
 */
#include "core/practice_round.hpp"

#include <algorithm>

#include "services/answer_records.hpp"

namespace corvane::Sumvale::Core {

void PracticeRound::Start(int grade, int fluencySetting, const std::vector<Utils::AnswerRecord>& records, uint64_t seed,
                          double gameTime, int64_t nowMs) {
    grade_ = grade;
    memory_ = FactMemory::FromRecords(records, fluencySetting);
    chooser_ = std::make_unique<PracticeChooser>(grade, FluencySeconds(fluencySetting, grade), memory_, seed);
    chooser_->StartRound(nowMs);
    question_ = {};
    askedFacts_.clear();
    missed_.clear();
    startedAt_ = gameTime;
    startedAtMs_ = nowMs;
    asked_ = right_ = 0;
    // No question is in play yet, so an Answer before the first Next is ignored.
    answered_ = true;
    afterHint_ = false;
    over_ = false;
}

void PracticeRound::Stop() {
    chooser_.reset();
    over_ = false;
}

std::optional<Quest> PracticeRound::Next(double gameTime, int64_t nowMs) {
    if (!chooser_ || over_) return std::nullopt;
    // asked_ grows in Answer, so a question left unanswered does not use up one of the 20. Time is
    // checked only here: a question in play at 600 seconds can still be answered.
    if (asked_ >= kQuestions || gameTime - startedAt_ >= kRoundSeconds) {
        over_ = true;
        return std::nullopt;
    }
    question_ = chooser_->Next(nowMs);
    const Fact& fact = question_.fact;
    if (std::none_of(askedFacts_.begin(), askedFacts_.end(), [&](const Asked& a) { return a.fact == fact; })) {
        const FactRecord* r = memory_.find(fact);
        askedFacts_.push_back({fact, r && r->known(nowMs), r && r->fluent(nowMs)});
    }
    // The mark is spent on this asking: a missed fact has afterHint_ true the next time, then
    // false again unless it is missed once more.
    afterHint_ = std::find(missed_.begin(), missed_.end(), fact) != missed_.end();
    if (afterHint_) std::erase(missed_, fact);
    answered_ = false;
    return fact.quest();
}

void PracticeRound::Answer(bool right, double seconds, int64_t nowMs) {
    if (!chooser_ || answered_) return;
    answered_ = true;
    ++asked_;
    if (right) ++right_;
    else missed_.push_back(question_.fact);
    chooser_->Answer(right, seconds, nowMs);
}

std::vector<Fact> PracticeRound::LearnedToday(int64_t nowMs) const {
    std::vector<Fact> learned;
    for (const Asked& a : askedFacts_) {
        const FactRecord* r = memory_.find(a.fact);
        if (!r || !r->lastFast) continue;
        // A fact answered fast the first time it was ever met was known already.
        const bool knewAtOnce = r->firstFast && r->firstMs >= startedAtMs_;
        // A fact known but not fluent before the round counts only if it is fluent now.
        if ((!a.knownBefore && !knewAtOnce) || (!a.fluentBefore && r->fluent(nowMs))) learned.push_back(a.fact);
    }
    return learned;
}

std::vector<Fact> PracticeRound::ComeBackTo() const {
    std::vector<Fact> missed;
    for (const Asked& a : askedFacts_) {
        const FactRecord* r = memory_.find(a.fact);
        if (r && r->seen > 0 && !r->lastFast) missed.push_back(a.fact);
    }
    return missed;
}

}  // namespace corvane::Sumvale::Core
