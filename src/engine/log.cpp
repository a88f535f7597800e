/*
 * Fans each line out to the sinks and, when it is on, to the capture. Errors that come before the
 * first listener are held. The first addSink or setCapture(true) ends the holding but keeps the
 * held lines, so later listeners get them too.
 */
#include "engine/log.hpp"

#include <cstdio>

namespace engine {

void Log::write(const LogLine& line) {
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(mutex_);
        if (capture_) captured_.push_back(line);
        for (auto& [id, sink] : sinks_) sinks.push_back(sink);
        if (!anyoneListened_ && line.level == LogLevel::Error && unheard_.size() < kMaxUnheard)
            unheard_.push_back(line);
    }
    // Sinks run as copies after the lock is released, so a sink may log or remove itself without
    // deadlocking on mutex_.
    for (auto& sink : sinks) sink(line);
}

Log::SinkId Log::addSink(Sink sink) {
    std::vector<LogLine> early;
    SinkId id;
    {
        std::lock_guard lock(mutex_);
        anyoneListened_ = true;
        early = unheard_;
        sinks_.emplace_back(nextId_, sink);
        id = nextId_++;
    }
    for (auto& line : early) sink(line);
    return id;
}

void Log::removeSink(SinkId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
}

Log::Sink Log::stderrSink(bool includeDebug) {
    return [includeDebug](const LogLine& line) {
        if (line.level == LogLevel::Debug && !includeDebug) return;
        (void)std::fprintf(stderr, "[%s] %s\n", line.level == LogLevel::Debug ? "debug" : "error", line.text.c_str());
    };
}

void Log::setCapture(bool on) {
    std::lock_guard lock(mutex_);
    // Only the switch from off to on puts held errors in front, so a repeated call adds no
    // duplicates.
    if (on && !capture_) captured_.insert(captured_.begin(), unheard_.begin(), unheard_.end());
    if (on) anyoneListened_ = true;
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
