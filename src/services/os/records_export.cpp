/*
 * Writes the stored records to a file, as CSV or as an HTML report. Both exports open the store,
 * build the whole text in memory and pass it to WriteWhole. On success the message is the absolute
 * path written, on failure the reason.
 */
#include "services/os/records_export.hpp"

#include <filesystem>
#include <fstream>

#include "services/os/platform_records.hpp"
#include "services/records_text.hpp"

namespace corvane::Sumvale::Utils {

namespace {

// Written beside the file first, so a reader never sees half of it.
bool WriteWhole(const std::string& file, const std::string& text, std::string& message) {
    const std::filesystem::path path = std::filesystem::absolute(file);
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // The block closes the stream before the rename, since Windows does not rename a file that
        // is open for writing like this.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes out what is still buffered, so a full disk shows in the test below; a failed open
        // shows there too.
        out.flush();
        if (!out) {
            message = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Put together before the clean-up, which overwrites ec.
        message = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    message = path.string();
    return true;
}

// The error text decides, not the pointer: a store that came with an error is dropped and the
// caller gets null.
std::unique_ptr<RecordStore> Open(const std::string& dataDirectory, std::string& message) {
    std::string error;
    auto store = OpenPlatformRecords(dataDirectory, nullptr, error);
    if (error.empty()) return store;
    message = error;
    return nullptr;
}

}  // namespace

bool ExportRecordsCsv(const std::string& dataDirectory, const std::string& file, std::string& message) {
    const auto store = Open(dataDirectory, message);
    if (!store) return false;
    return WriteWhole(file, RecordsCsv(store->answers(0), store->children()), message);
}

bool ExportReportHtml(const std::string& dataDirectory, const std::string& file, int64_t nowMs, std::string& message) {
    const auto store = Open(dataDirectory, message);
    if (!store) return false;
    std::vector<ChildReports> reports;
    // The whole history is read once per child, and Build picks out the 7 days, the 30 days and
    // everything from it. No offset is passed, so the days are UTC days.
    for (const ChildProfile& child : store->children()) {
        const auto answers = store->answers(child.id);
        const auto levels = store->levelEnds(child.id);
        reports.push_back({child, ProgressReport::Build(child.id, answers, levels, nowMs, 7),
                           ProgressReport::Build(child.id, answers, levels, nowMs, 30),
                           ProgressReport::Build(child.id, answers, levels, nowMs, 0)});
    }
    const std::string target = file.empty() ? (std::filesystem::path(dataDirectory) / "report.html").string() : file;
    return WriteWhole(target, ReportHtml(reports, nowMs), message);
}

}  // namespace corvane::Sumvale::Utils
