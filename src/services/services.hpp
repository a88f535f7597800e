#pragma once
// The service locator of the game's outside services. A frontend (or a test) creates the
// backends, points Services::Current() at them before the game scene loads, and clears
// it before they go away; AnalyticsManager and AdsManager read it. LocalServices does
// this for the local backends.
//
// A missing entry is not an error: no dependency checker means the services are
// unavailable (AnalyticsManager says so and sets nothing up), no analytics means every
// send fails, no ad service means no ads, no platform means "not a phone" (no menu or
// level events), no log means stderr.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "services/analytics_service.hpp"

namespace engine {
class Log;
class Platform;
}  // namespace engine

namespace corvane::Sumvale::Utils {

class RemoteConfigService;
class DependencyChecker;
class AdService;
class RecordStore;
class WallClock;
class ChildPrefs;
class SpeechService;

struct Services {
    // Events accepted by the analytics backend and not yet taken; the oldest go first
    // when nobody takes them (a normal game never does).
    static constexpr std::size_t kMaxKeptEvents = 1000;

    AnalyticsService* analytics = nullptr;
    RemoteConfigService* remoteConfig = nullptr;
    DependencyChecker* dependencyChecker = nullptr;
    AdService* ads = nullptr;
    // No speech service: nothing is read aloud.
    SpeechService* speech = nullptr;
    engine::Platform* platform = nullptr;
    engine::Log* log = nullptr;
    // The parents' corner: the records, their clock, and each child's own preferences.
    RecordStore* records = nullptr;
    WallClock* clock = nullptr;
    ChildPrefs* childPrefs = nullptr;
    std::deque<SentEvent> sentEvents;

    // Main thread only, like everything that reads it.
    static Services& Current();
    static void Reset() { Current() = Services{}; }

    // Hands the event to the analytics backend and keeps it when accepted. False (and
    // `error` set) when it was refused or there is no backend.
    static bool SendEvent(const std::string& name, const std::vector<EventParam>& params, std::string& error);
    // The events sent since the last call, oldest first (the scripted driver's view).
    static std::vector<SentEvent> TakeSentEvents();

    // A line to `log`, or to stderr when none is installed.
    static void LogDebug(const std::string& text);
    static void LogError(const std::string& text);
};

}  // namespace corvane::Sumvale::Utils
