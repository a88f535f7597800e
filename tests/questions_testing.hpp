#pragma once
// Helpers shared by the question tests: deep equality and printing of questions, and
// short names for the operations.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "core/enums.hpp"
#include "questions/quest.hpp"

// Recorded random draws, each as its range {a, b}.
using Calls = std::vector<std::pair<int, int>>;

inline constexpr QuestType CONG = QuestType::CONG;
inline constexpr QuestType TRU = QuestType::TRU;
inline constexpr QuestType NHAN = QuestType::NHAN;
inline constexpr QuestType CHIA = QuestType::CHIA;

// Deep equality for the tests: the second step of a three-number question counts too.
inline bool operator==(const Quest& a, const Quest& b) {
    if (!a.CompareWith(b) || bool(a.additionQuest) != bool(b.additionQuest)) return false;
    return !a.additionQuest || (a.additionQuest->firstNum == b.additionQuest->firstNum &&
                                a.additionQuest->secondNum == b.additionQuest->secondNum);
}

inline void PrintTo(const Quest& q, std::ostream* os) {
    *os << "{" << q.firstNum << " " << ToString(q.type) << " " << q.secondNum;
    if (q.additionQuest) *os << " then " << q.additionQuest->secondNum;
    *os << "}";
}

inline bool Contains(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
