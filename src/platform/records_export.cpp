#include "platform/records_export.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <filesystem>
#include <random>

#include "core/game_base.hpp"
#include "core/texts.hpp"
#include "engine/prefs.hpp"
#include "platform/child_folders.hpp"
#include "platform/platform_records.hpp"
#include "questions/practice_facts.hpp"
#include "services/records_text.hpp"

namespace corvane::Sumvale::Utils {

namespace {

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// A name beside the target that nobody else is using (the process and a random part).
std::string TemporaryName(const std::filesystem::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    char tail[40];
    (void)std::snprintf(tail, sizeof tail, ".part-%ld-%016llx", static_cast<long>(::getpid()),
                        static_cast<unsigned long long>(random()));
    return target.string() + tail;
}

// Standard output for "-"; a pipe or a terminal named as the file is written as it is;
// anything else is written beside the file first (a new file of its own, never following
// a link planted there) and renamed over it, so a reader never sees half of it.
bool WriteWhole(const std::string& file, const std::string& text, std::string& message) {
    if (file == "-") {
        if (!WriteAll(STDOUT_FILENO, text)) {
            message = std::string("cannot write to standard output: ") + std::strerror(errno);
            return false;
        }
        message = "standard output";
        return true;
    }
    const std::filesystem::path path = std::filesystem::absolute(file);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && WriteAll(fd, text);
        const int err = errno;
        if (fd >= 0) ::close(fd);
        message = ok ? path.string() : "cannot write " + path.string() + ": " + std::strerror(err);
        return ok;
    }
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        message = "cannot write beside " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool wrote = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!wrote || ::rename(temporary.c_str(), path.c_str()) != 0) {
        message = "cannot write " + path.string() + ": " + std::strerror(wrote ? errno : err);
        ::unlink(temporary.c_str());
        return false;
    }
    message = path.string();
    return true;
}

std::unique_ptr<RecordStore> Open(const std::string& dataDirectory, std::string& message) {
    // Writing out never makes a data folder: a mistyped one is an error, not an empty report.
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDirectory, ec)) {
        message = "there is no data folder at " + dataDirectory;
        return nullptr;
    }
    std::string error;
    auto store = OpenPlatformRecords(dataDirectory, nullptr, error);
    if (error.empty()) return store;
    message = error;
    return nullptr;
}

// A file found damaged was replaced by what could be read of it: that much was written
// out, but it is not the whole record, so the command says so and fails.
bool WholeRecords(RecordStore& store, bool wrote, std::string& message) {
    const RecordsHealth health = store.health();
    if (!wrote || !health.damaged) return wrote;
    message = health.problem + " Only those were written to " + message + ".";
    return false;
}

}  // namespace

bool ExportRecordsCsv(const std::string& dataDirectory, const std::string& file, std::string& message) {
    const auto store = Open(dataDirectory, message);
    if (!store) return false;
    return WholeRecords(*store, WriteWhole(file, RecordsCsv(store->answers(0), store->children()), message), message);
}

namespace {

// A setting as the game keeps it in a child's preferences, read without touching the file; 0
// when it is not there (for the fluency line: the usual line; for the language: none chosen).
int StoredSetting(const std::string& dataDirectory, int child, const std::string& key) {
    const std::string folder = child == 1 ? dataDirectory : ChildFolderIn(dataDirectory, child);
    const std::map<std::string, int> values = engine::PreferenceStore::Peek(folder);
    const auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

// The texts speak a language while the report is made, and the one in use after.
class SpeakingIn {
public:
    explicit SpeakingIn(Language language) { Texts::Use(language); }
    ~SpeakingIn() { Texts::Use(before_); }
    SpeakingIn(const SpeakingIn&) = delete;
    SpeakingIn& operator=(const SpeakingIn&) = delete;

private:
    Language before_ = Texts::InUse();
};

}  // namespace

bool ExportReportHtml(const std::string& dataDirectory, const std::string& file, int64_t nowMs, std::string& message,
                      Language language) {
    const auto store = Open(dataDirectory, message);
    if (!store) return false;
    // As the game would open: in the language of the child who played last, when they chose one.
    if (language == Language::System)
        language = Texts::FromSaved(StoredSetting(dataDirectory, store->currentChild(), Core::GameBase::LANGUAGE));
    const SpeakingIn speaking(language == Language::System ? Texts::InUse() : language);
    std::vector<ChildReports> reports;
    for (const ChildProfile& child : store->children()) {
        const auto answers = store->answers(child.id);
        const auto levels = store->levelEnds(child.id);
        reports.push_back(
            {child, ProgressReport::Build(child.id, answers, levels, nowMs, 7),
             ProgressReport::Build(child.id, answers, levels, nowMs, 30),
             ProgressReport::Build(child.id, answers, levels, nowMs, 0),
             FactsReport::Build(answers, StoredSetting(dataDirectory, child.id, Core::kFluencySecondsKey), nowMs)});
    }
    const std::string target = file.empty() ? (std::filesystem::path(dataDirectory) / "report.html").string() : file;
    return WholeRecords(*store, WriteWhole(target, ReportHtml(reports, nowMs), message), message);
}

}  // namespace corvane::Sumvale::Utils
