#pragma once
// What the game needs from an analytics service: collection on/off and named events
// with an ordered list of typed parameters. Engine-free on purpose: a backend may live
// anywhere, and tests plug in a recording double.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::Sumvale::Utils {

// The service's predefined names. Ours are plain words, the same on every platform:
// the login event, and the level and level-name parameters of level events.
inline constexpr const char* kEventLogin = "login";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kParameterLevelName = "level_name";

// A parameter is either a text or a signed 64-bit integer; `isText` says which.
struct EventParam {
    std::string name;
    bool isText = false;
    std::string text;
    std::int64_t integer = 0;

    static EventParam Text(std::string name, std::string value) { return {std::move(name), true, std::move(value), 0}; }
    static EventParam Integer(std::string name, std::int64_t value) { return {std::move(name), false, {}, value}; }

    // "string" or "int64", as the event file and the driver print it.
    const char* typeName() const { return isText ? "string" : "int64"; }

    bool operator==(const EventParam&) const = default;
};

struct SentEvent {
    std::string name;
    std::vector<EventParam> params;

    bool operator==(const SentEvent&) const = default;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void setCollectionEnabled(bool enabled) = 0;
    // False when the event was not recorded; `error` then says why. Never throws.
    virtual bool logEvent(const std::string& name, const std::vector<EventParam>& params, std::string& error) = 0;
};

}  // namespace corvane::Sumvale::Utils
