/*
 * Lays a child's answers out as grids of facts. Build replays the records through a FactMemory,
 * asks factAt which fact each cell stands for and looks up its state as of nowMs. Cells are pushed
 * row by row, the order at() computes its index in, so the two loops in Build must keep their
 * nesting.
 */
#include "services/fact_grids.hpp"

#include <algorithm>

#include "core/texts.hpp"

namespace corvane::Sumvale::Utils {

using Core::Fact;
using Core::FactOp;
using Core::FactState;

// Differences and divisions are worked back from the answer, so their cells hold whole-number
// questions. Row 3, column 4 gives 7 - 3 among differences; division rows start at 1, which keeps
// 0 out of the divisor, so there the same cell gives 16 / 4.
Fact FactGrid::factAt(int row, int column) const {
    const int r = firstRow() + row;
    switch (kind) {
        case GridKind::SUMS: return {FactOp::ADD, r, column};
        case GridKind::DIFFERENCES: return {FactOp::SUB, r + column, r};
        case GridKind::PRODUCTS: return {FactOp::MUL, r, column};
        case GridKind::DIVISIONS: return {FactOp::DIV, r * column, r};
        case GridKind::MISSING_FACTORS: return {FactOp::MISSING, r, r * column};
    }
    return {};
}

int FactGrid::count(FactState state) const { return static_cast<int>(std::count(cells.begin(), cells.end(), state)); }

const char* FactGrid::Sign(GridKind kind) {
    // In the order of GridKind, whose value is the index: a new kind needs its sign at the same
    // place.
    static constexpr const char* kSigns[] = {"+", "-", "x", "/", "x ?"};
    return kSigns[static_cast<int>(kind)];
}

std::string FactGrid::Title(GridKind kind) {
    switch (kind) {
        case GridKind::SUMS: return Tr("a + b: a down, b across");
        case GridKind::DIFFERENCES: return Tr("a - b: b down, the answer across");
        case GridKind::PRODUCTS: return Tr("a x b: a down, b across");
        case GridKind::DIVISIONS: return Tr("a / b: b down, the answer across");
        case GridKind::MISSING_FACTORS: return Tr("a x ? = c: a down, ? across");
    }
    return "";
}

std::string FactsReport::FluencyLine(int setting) {
    for (int seconds : {2, 3, 6, 12})
        if (setting == seconds) return Texts::Fill(Tr("Fluent: right within {0} s"), {std::to_string(seconds)});
    return Tr("Fluent: right within 3 s (6 s in Preschool and Kindergarten)");
}

FactsReport FactsReport::Build(const std::vector<AnswerRecord>& answers, int fluencySetting, int64_t nowMs) {
    FactsReport report;
    report.fluencySetting = fluencySetting;
    const Core::FactMemory memory = Core::FactMemory::FromRecords(answers, fluencySetting);
    for (int k = 0; k < kGridKinds; ++k) {
        FactGrid& grid = report.grids[static_cast<size_t>(k)];
        grid.kind = static_cast<GridKind>(k);
        grid.cells.reserve(static_cast<size_t>(grid.rows()) * FactGrid::kColumns);
        for (int row = 0; row < grid.rows(); ++row)
            for (int column = 0; column < FactGrid::kColumns; ++column) {
                const Core::FactRecord* r = memory.find(grid.factAt(row, column));
                grid.cells.push_back(r ? r->state(nowMs) : FactState::NEW);
            }
    }
    std::vector<std::pair<int64_t, std::string>> learning;
    // Goes over the memory, not the cells, so a fact without a cell in the grids counts here too.
    for (const auto& [fact, record] : memory.all()) {
        const FactState state = record.state(nowMs);
        if (state == FactState::FLUENT) ++report.fluent;
        else if (state == FactState::LEARNING) learning.emplace_back(record.lastMs, fact.text());
    }
    // Facts last answered at the same moment go by their text, so the order does not hang on the
    // memory's own.
    std::sort(learning.begin(), learning.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first > y.first : x.second < y.second;
    });
    for (auto& [when, text] : learning) report.learning.push_back(std::move(text));
    return report;
}

// A grid whose cells were not filled fails the test too (0 < 0), so an unbuilt report gives sums.
GridKind FactsReport::firstInPlay() const {
    for (const FactGrid& grid : grids)
        if (grid.count(FactState::NEW) < static_cast<int>(grid.cells.size())) return grid.kind;
    return GridKind::SUMS;
}

}  // namespace corvane::Sumvale::Utils
