#pragma once
// A child's facts laid out for a parent: one grid per kind of question, each cell a fact
// with its state (new, learning, fluent), the facts being learned now, practice minutes a
// day and the fluency line they are judged by. The parents' corner and the HTML report
// draw it; made from the records alone (no I/O).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "questions/practice_facts.hpp"
#include "services/answer_records.hpp"

namespace corvane::Sumvale::Utils {

// Sums by a (rows) and b (columns); differences by b and a - b; products by a and b;
// divisions by divisor and quotient; missing factors by the factor shown and the missing one.
enum class GridKind { SUMS, DIFFERENCES, PRODUCTS, DIVISIONS, MISSING_FACTORS };
inline constexpr int kGridKinds = 5;

struct FactGrid {
    static constexpr int kColumns = 11;  // 0 to 10
    GridKind kind = GridKind::SUMS;
    // Row r stands for the number firstRow() + r; column c for c.
    int firstRow() const { return kind == GridKind::DIVISIONS || kind == GridKind::MISSING_FACTORS ? 1 : 0; }
    int rows() const { return 11 - firstRow(); }
    Core::Fact factAt(int row, int column) const;
    // rows() x kColumns, row after row.
    std::vector<Core::FactState> cells;
    Core::FactState at(int row, int column) const {
        const int index = row * kColumns + column;
        return cells[static_cast<size_t>(index)];
    }
    int count(Core::FactState state) const;
    // "+", "-", "x", "/", "x ?": the sign the tabs and the report's tables show.
    static const char* Sign(GridKind kind);
    // "a - b: b down, the answer across", in the language in use.
    static std::string Title(GridKind kind);
};

struct FactsReport {
    std::array<FactGrid, kGridKinds> grids;
    // Facts answered but not fluent yet, the latest answered first.
    std::vector<std::string> learning;
    int fluencySetting = 0;  // FLUENCY_SECONDS as stored: 2, 3, 6, 12, or 0 for the default
    int fluent = 0;

    // `answers` oldest first (the child's whole history: the memory needs every answer).
    static FactsReport Build(const std::vector<AnswerRecord>& answers, int fluencySetting, int64_t nowMs);
    // The grid of the first kind with a fact answered; sums when none is.
    GridKind firstInPlay() const;
    // "Fluent: right within 3 s (6 s in Preschool and Kindergarten)".
    static std::string FluencyLine(int setting);
};

}  // namespace corvane::Sumvale::Utils
