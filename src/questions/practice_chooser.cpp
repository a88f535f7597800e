#include "questions/practice_chooser.hpp"

#include <algorithm>
#include <tuple>

namespace corvane::Sumvale::Core {

PracticeChooser::PracticeChooser(int grade, int thresholdSeconds, FactMemory& memory, uint64_t seed)
    : set_(PracticeFacts(grade)), threshold_(thresholdSeconds), memory_(memory), random_(seed) {
    records_.reserve(set_.size());
    for (const Fact& fact : set_) records_.push_back(&memory_.entry(fact));
    tieRank_.resize(set_.size());
    lastAskedAt_.assign(set_.size(), -1);
}

void PracticeChooser::StartRound(int64_t nowMs) {
    asked_ = 0;
    newInRound_ = 0;
    sinceNew_ = kNewSpacing - kFirstNewAt;
    reasks_.clear();
    current_ = -1;
    hasLastType_ = false;
    std::fill(lastAskedAt_.begin(), lastAskedAt_.end(), -1);
    for (uint32_t& rank : tieRank_) rank = static_cast<uint32_t>(random_.next());
    const int32_t today = DayOf(nowMs);
    if (today != newDay_) {
        // A game started again the same day counts the facts the child met today and did
        // not already know, so the day's limit holds across games.
        newDay_ = today;
        newToday_ = static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const FactRecord* r) {
            return r->seen > 0 && DayOf(r->firstMs) == today && !r->firstFast;
        }));
    }
}

bool PracticeChooser::placing(int64_t nowMs) const {
    int known = 0;
    for (const FactRecord* record : records_) {
        if (record->known(nowMs) && ++known >= kKnownToPlace) return false;
    }
    return true;
}

bool PracticeChooser::pending(int index) const {
    return std::any_of(reasks_.begin(), reasks_.end(), [&](const Reask& r) { return r.index == index; });
}

bool PracticeChooser::OtherOperation(int index) const { return !hasLastType_ || set_[index].type() != lastType_; }

int PracticeChooser::SmallestUnseen(bool alternateFirst) const {
    int best = -1;
    auto key = [&](int i) {
        const bool same = !OtherOperation(i);
        return std::make_tuple(alternateFirst && same, set_[i].answer(), same);
    };
    for (int i = 0; i < static_cast<int>(set_.size()); ++i) {
        if (records_[i]->seen == 0 && (best < 0 || key(i) < key(best))) best = i;
    }
    return best;
}

int PracticeChooser::BestReview(int64_t nowMs) const {
    int best = -1;
    // Not yet asked this round before asked (the longest ago first); due before not due; a
    // miss before a fast one; a fact still being learned (missed once, not fluent yet) before
    // one the child knew; the other operation; the most overdue; the round's draw.
    auto key = [&](int i) {
        const FactRecord& r = *records_[i];
        const int64_t due = r.dueMs();
        const bool learning = r.right < r.seen && !r.fluent(nowMs);
        return std::make_tuple(lastAskedAt_[i], due > nowMs, r.lastFast, !learning, !OtherOperation(i), due,
                               tieRank_[i]);
    };
    for (int i = 0; i < static_cast<int>(set_.size()); ++i) {
        if (records_[i]->seen == 0 || i == current_ || pending(i)) continue;
        if (best < 0 || key(i) < key(best)) best = i;
    }
    return best;
}

int PracticeChooser::Ask(int index, bool reask) {
    current_ = index;
    if (reask) std::erase_if(reasks_, [&](const Reask& r) { return r.index == index; });
    return index;
}

PracticeQuestion PracticeChooser::Next(int64_t nowMs) {
    currentIntroduces_ = false;
    const auto due = std::find_if(reasks_.begin(), reasks_.end(), [&](const Reask& r) { return r.slot <= asked_; });
    int index = -1;
    bool reask = false;
    if (due != reasks_.end()) {
        index = due->index;
        reask = true;
    } else if (placing(nowMs)) {
        index = SmallestUnseen(false);
    } else if (newInRound_ < kNewPerRound && newToday_ < kNewPerDay && sinceNew_ >= kNewSpacing) {
        index = SmallestUnseen(false);
        currentIntroduces_ = index >= 0;
    }
    if (index < 0) index = BestReview(nowMs);
    if (index < 0) {
        // Nothing met yet outside the pending misses: a small set or a fresh child.
        index = SmallestUnseen(true);
        if (index < 0 && !reasks_.empty()) {
            index = reasks_.front().index;
            reask = true;
        }
        if (index < 0) index = 0;
    }
    Ask(index, reask);
    return {set_[index], records_[index]->seen == 0, reask};
}

void PracticeChooser::Answer(bool right, double seconds, int64_t nowMs) {
    if (current_ < 0) return;
    const int question = asked_;
    memory_.add(set_[current_], nowMs, right, seconds, threshold_);
    if (!records_[current_]->lastFast) {
        // Back after 2 to 4 others, on a question number no other miss holds; the latest of
        // the three is always free, as only this answer can claim it.
        std::vector<int> free;
        for (int slot = question + 3; slot <= question + 5; ++slot) {
            if (std::none_of(reasks_.begin(), reasks_.end(), [&](const Reask& r) { return r.slot == slot; })) {
                free.push_back(slot);
            }
        }
        reasks_.push_back({current_, free[random_.range(0, static_cast<int>(free.size()))]});
    }
    if (currentIntroduces_ && !records_[current_]->lastFast) {
        ++newInRound_;
        ++newToday_;
        sinceNew_ = 0;
    } else {
        ++sinceNew_;
    }
    lastAskedAt_[current_] = question;
    lastType_ = set_[current_].type();
    hasLastType_ = true;
    ++asked_;
    current_ = -1;
}

}  // namespace corvane::Sumvale::Core
