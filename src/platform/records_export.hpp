#pragma once
// `sumvale --export-csv FILE` and `sumvale --report [FILE]`: the records of a data
// directory written out, without a window or a running game.
#include <cstdint>
#include <string>

namespace corvane::Sumvale::Utils {

// `message` says where the file went, or what went wrong.
bool ExportRecordsCsv(const std::string& dataDirectory, const std::string& file, std::string& message);
// An empty `file` is the data directory's report.html.
bool ExportReportHtml(const std::string& dataDirectory, const std::string& file, int64_t nowMs, std::string& message);

}  // namespace corvane::Sumvale::Utils
