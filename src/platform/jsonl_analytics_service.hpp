#pragma once
// The local analytics backend: every event is appended as one JSON line to
// <data dir>/analytics.jsonl. Nothing leaves the machine. When a line would take the
// file past its cap (1 MiB) the file is first rotated to analytics.jsonl.1 (one old
// file kept, the one before it dropped), so the log can never fill a disk.
//
// A line: {"name":N,"params":[{"name":P,"type":"string"|"int64","value":V},...],"time":T}
// with the parameters in the order they were given and T the UTC time of the send,
// e.g. "2025-03-01T09:30:00.123Z".
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "services/analytics_service.hpp"

namespace corvane::Sumvale::Utils {

class JsonlAnalyticsService : public AnalyticsService {
public:
    static constexpr std::size_t kDefaultMaxFileBytes = 1024 * 1024;
    static constexpr const char* kFileName = "analytics.jsonl";
    using TimeSource = std::function<std::string()>;

    // The time stamps come from the system clock unless a test gives its own source.
    explicit JsonlAnalyticsService(std::string dataDirectory, std::size_t maxFileBytes = kDefaultMaxFileBytes,
                                   TimeSource now = {});

    void setCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    bool collectionEnabled() const { return collectionEnabled_; }
    bool logEvent(const std::string& name, const std::vector<EventParam>& params, std::string& error) override;

    std::string filePath() const { return directory_ + "/" + kFileName; }
    std::string rotatedFilePath() const { return filePath() + ".1"; }

    // The line written for an event, without its trailing newline.
    static std::string FormatLine(const SentEvent& event, const std::string& time);
    // Now in UTC, to the millisecond.
    static std::string UtcTimestamp();

private:
    bool append(const std::string& line, std::string& error);

    std::string directory_;
    std::size_t maxFileBytes_;
    TimeSource now_;
    bool collectionEnabled_ = false;
};

}  // namespace corvane::Sumvale::Utils
