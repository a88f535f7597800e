/*
 * Appends events as JSON lines to a file of bounded size. logEvent checks that collection is on
 * and a directory is set, FormatLine builds the text, and append writes it, rotating first when
 * the line would not fit. Collection starts disabled, so setCollectionEnabled must come before the
 * first event. Failures return false with the reason in error.
 */
#include "platform/jsonl_analytics_service.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

namespace corvane::Sumvale::Utils {

namespace {

std::string systemError(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// Creates the file when missing, which is how a new one starts after a rotation.
int openForAppend(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

}  // namespace

JsonlAnalyticsService::JsonlAnalyticsService(std::string dataDirectory, std::size_t maxFileBytes, TimeSource now)
    : directory_(std::move(dataDirectory)), maxFileBytes_(maxFileBytes), now_(std::move(now)) {
    if (!now_) now_ = UtcTimestamp;
}

std::string JsonlAnalyticsService::UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same instant as the seconds, so both parts agree; 1740821400123 ms leaves
    // 123, and %03d below pads 7 to 007.
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char date[32];
    if (std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm) == 0) date[0] = '\0';
    char text[48];
    (void)std::snprintf(text, sizeof text, "%s.%03dZ", date, millis);
    return text;
}

std::string JsonlAnalyticsService::FormatLine(const SentEvent& event, const std::string& time) {
    using Json = nlohmann::ordered_json;
    // ordered_json keeps keys in insertion order, where the plain json type would sort them.
    Json params = Json::array();
    for (const EventParam& p : event.params) {
        Json entry = {{"name", p.name}, {"type", p.typeName()}};
        if (p.isText) entry["value"] = p.text;
        else entry["value"] = p.integer;
        params.push_back(std::move(entry));
    }
    const Json line = {{"name", event.name}, {"params", std::move(params)}, {"time", time}};
    // Invalid UTF-8 in a name or text is replaced, never a reason to lose the event.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool JsonlAnalyticsService::logEvent(const std::string& name, const std::vector<EventParam>& params,
                                     std::string& error) {
    if (!collectionEnabled_) {
        error = "analytics collection is not enabled";
        return false;
    }
    // With an empty directory, filePath would point at the root of the file system.
    if (directory_.empty()) {
        error = "no data directory for the analytics file";
        return false;
    }
    return append(FormatLine({name, params}, now_()) + '\n', error);
}

bool JsonlAnalyticsService::append(const std::string& line, std::string& error) {
    // A line longer than the cap would not fit even in a fresh file, so it is refused before any
    // rotation.
    if (line.size() > maxFileBytes_) {
        error = "event of " + std::to_string(line.size()) + " bytes exceeds the analytics file cap";
        return false;
    }
    const std::string path = filePath();
    int fd = openForAppend(path);
    if (fd < 0) {
        error = systemError("cannot open", path, errno);
        return false;
    }
    struct stat st {};
    off_t sizeBefore = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    // With a cap of 1000 and 950 bytes present, a line of 50 still fits exactly, while one of 51
    // rotates first.
    if (sizeBefore > 0 && static_cast<std::size_t>(sizeBefore) + line.size() > maxFileBytes_) {
        ::close(fd);
        // rename replaces an existing rotated file, which is how the older one is dropped.
        if (::rename(path.c_str(), rotatedFilePath().c_str()) != 0) {
            error = systemError("cannot rotate", path, errno);
            return false;
        }
        fd = openForAppend(path);
        if (fd < 0) {
            error = systemError("cannot open", path, errno);
            return false;
        }
        sizeBefore = 0;
    }
    // One write of the whole line: with O_APPEND a line is never interleaved with another.
    ssize_t written;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    // Saved before ftruncate and close can change errno. A short write sets no errno, so a full
    // disk is given as the cause.
    const int writeErrno = written < 0 ? errno : ENOSPC;
    // A half-written line would spoil the file for every reader: take it back.
    if (written > 0 && written != static_cast<ssize_t>(line.size())) (void)::ftruncate(fd, sizeBefore);
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size())) {
        error = systemError("cannot write", path, writeErrno);
        return false;
    }
    return true;
}

}  // namespace corvane::Sumvale::Utils
