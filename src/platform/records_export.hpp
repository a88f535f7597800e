#pragma once
// `sumvale --export-csv FILE` and `sumvale --report [FILE]`: the records of a data
// directory written out, without a window or a running game.
#include <cstdint>
#include <string>

#include "core/texts.hpp"

namespace corvane::Sumvale::Utils {

// `message` says where the file went, or what went wrong.
bool ExportRecordsCsv(const std::string& dataDirectory, const std::string& file, std::string& message);
// An empty `file` is the data directory's report.html. The page is written in `language`, or
// for System in the language the child who played last chose, else in the one in use. The
// CSV's header is the same in every language.
bool ExportReportHtml(const std::string& dataDirectory, const std::string& file, int64_t nowMs, std::string& message,
                      Language language = Language::System);

}  // namespace corvane::Sumvale::Utils
