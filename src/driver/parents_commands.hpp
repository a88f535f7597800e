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

}  // namespace corvane::Sumvale::Driver
