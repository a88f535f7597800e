#pragma once
// Debug and error lines, fanned out to sinks (stderr, a capture for tests and the driver).
// Errors written before anyone listens (the preference store opens first thing) are held
// and handed to every sink or capture that comes later, so none of them goes unseen.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkId = int;

    void debug(const std::string& text) { write({LogLevel::Debug, text}); }
    void error(const std::string& text) { write({LogLevel::Error, text}); }
    void write(const LogLine& line);

    SinkId addSink(Sink sink);
    void removeSink(SinkId id);
    // A sink printing "[debug] text" / "[error] text" lines to stderr.
    static Sink stderrSink(bool includeDebug = true);

    // Keeps every line until taken; thread-safe.
    void setCapture(bool on);
    std::vector<LogLine> takeCaptured();

private:
    std::mutex mutex_;
    std::vector<std::pair<SinkId, Sink>> sinks_;
    SinkId nextId_ = 1;
    bool capture_ = false;
    std::vector<LogLine> captured_;
    bool anyoneListened_ = false;
    std::vector<LogLine> unheard_;
    static constexpr size_t kMaxUnheard = 100;
};

}  // namespace engine
