#include "engine/log.hpp"

#include <cstdio>

namespace engine {

void Log::write(const LogLine& line) {
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(mutex_);
        if (capture_) captured_.push_back(line);
        for (auto& [id, sink] : sinks_) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(line);
}

Log::SinkId Log::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void Log::removeSink(SinkId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
}

Log::Sink Log::stderrSink(bool includeDebug) {
    return [includeDebug](const LogLine& line) {
        if (line.level == LogLevel::Debug && !includeDebug) return;
        std::fprintf(stderr, "[%s] %s\n", line.level == LogLevel::Debug ? "debug" : "error", line.text.c_str());
    };
}

void Log::setCapture(bool on) {
    std::lock_guard lock(mutex_);
    capture_ = on;
    if (!on) captured_.clear();
}

std::vector<LogLine> Log::takeCaptured() {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> out;
    out.swap(captured_);
    return out;
}

}  // namespace engine
