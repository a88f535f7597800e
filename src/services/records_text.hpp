#pragma once
// The records as text for outside the game, made here without I/O: every answer as CSV
// (RFC 4180), and the children's reports as one self-contained HTML page (inline SVG,
// no script, nothing fetched). Every piece of text a person typed is escaped.
#include <string>
#include <vector>

#include "services/answer_records.hpp"
#include "services/fact_grids.hpp"
#include "services/progress_report.hpp"

namespace corvane::Sumvale::Utils {

struct ChildReports {
    ChildProfile child;
    ProgressReport week, month, all;
    FactsReport facts;
};

std::string RecordsCsv(const std::vector<AnswerRecord>& answers, const std::vector<ChildProfile>& children);
std::string ReportHtml(const std::vector<ChildReports>& reports, int64_t nowMs);

// A CSV field: quoted when it holds a comma, a quote or a line break; a typed text that a
// spreadsheet would take for a formula gets a leading apostrophe.
std::string CsvField(const std::string& text, bool typed = false);
std::string HtmlEscape(const std::string& text);

}  // namespace corvane::Sumvale::Utils
