/*
 * Holds one shared set of service pointers, built on first use, and sends events and log lines
 * through whichever backends are installed at the moment of the call.
 */
#include "services/services.hpp"

#include <cstdio>

#include "engine/log.hpp"

namespace corvane::Sumvale::Utils {

Services& Services::Current() {
    static Services current;
    return current;
}

bool Services::SendEvent(const std::string& name, const std::vector<EventParam>& params, std::string& error) {
    Services& s = Current();
    if (!s.analytics) {
        error = "no analytics service";
        return false;
    }
    if (!s.analytics->logEvent(name, params, error)) return false;
    // Only accepted events get here; with 1000 kept, the oldest leaves before the new one enters.
    if (s.sentEvents.size() >= kMaxKeptEvents) s.sentEvents.pop_front();
    s.sentEvents.push_back({name, params});
    return true;
}

std::vector<SentEvent> Services::TakeSentEvents() {
    std::deque<SentEvent>& kept = Current().sentEvents;
    std::vector<SentEvent> out(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    // Moved-from entries still count in the deque; without this the next call would return them
    // again.
    kept.clear();
    return out;
}

void Services::LogDebug(const std::string& text) {
    if (engine::Log* log = Current().log) log->debug(text);
    else (void)std::fprintf(stderr, "[debug] %s\n", text.c_str());
}

void Services::LogError(const std::string& text) {
    if (engine::Log* log = Current().log) log->error(text);
    else (void)std::fprintf(stderr, "[error] %s\n", text.c_str());
}

}  // namespace corvane::Sumvale::Utils
