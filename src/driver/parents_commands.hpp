#pragma once
// The driver's view of the parents' corner: the current child's records, the report and
// who is playing, as JSON.
#include <nlohmann/json.hpp>

#include "services/progress_report.hpp"

namespace corvane::Sumvale::Driver {

nlohmann::ordered_json RecordsJson();
nlohmann::ordered_json ReportJson(const Utils::ProgressReport& report);
// The report the corner shows for the last `days` days (0: all).
nlohmann::ordered_json CurrentReportJson(int days);
nlohmann::ordered_json ProfileJson();
// The current child's facts: every fact answered so far, the first met first, with what the
// child did with each, judged by the child's fluency line.
nlohmann::ordered_json FactsJson();

}  // namespace corvane::Sumvale::Driver
