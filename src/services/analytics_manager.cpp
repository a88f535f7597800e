/*
 * Reports game events to analytics and brings remote settings into GameBase. Menu and level events
 * pass through Send, which drops them off mobile. At set-up a dependency check comes first; only
 * if it succeeds are collection switched on, the remote defaults set and a fetch started. When the
 * fetch ends, the values are activated, and each one that parses and lies in its range is copied
 * to GameBase. The later steps run from callbacks, which hold a handle to this component and do
 * nothing once it is gone.
 */
#include "services/analytics_manager.hpp"

#include <chrono>

#include "core/game_base.hpp"
#include "engine/number_text.hpp"
#include "engine/platform.hpp"
#include "services/remote_config_service.hpp"
#include "services/services.hpp"

namespace corvane::Sumvale::Utils {

using Core::GameBase;

namespace {

constexpr const char* kLevelLabel = "ERROR while LogEventLevel: ";
constexpr const char* kRandomTrailLabel = "ERROR while LogEventOnClickRandomTrail: ";
constexpr const char* kOpenShopLabel = "ERROR while LogEventOnClickOpenShop: ";

std::string Str(int number) { return std::to_string(number); }

// The remote values in the order they are copied and logged, with the range each must be
// in to be copied (see RemoteValueRange).
struct RemoteValue {
    const std::string& key;
    // GameBase has a setter and a getter under one name. The types of these two members pick the
    // right overload, which is why each row of the table names the same function twice.
    void (*set)(int);
    int (*get)();
    const char* label;
    AnalyticsManager::RemoteRange range;
};

// Both ends are allowed: 0 and 1000 are copied, -1 and 1001 are refused.
constexpr AnalyticsManager::RemoteRange kAdPacingRange{0, 1000};
// Starts at 1, so a remote 0 is refused and the stored time stays.
constexpr AnalyticsManager::RemoteRange kAutoAttackSecondsRange{1, 600};

const RemoteValue kRemoteValues[] = {
    {GameBase::FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS, GameBase::FirstOpenCountLevelWinTurnOnAds,
     GameBase::FirstOpenCountLevelWinTurnOnAds, " GameBase.FirstOpenCountLevelWinTurnOnAds ", kAdPacingRange},
    {GameBase::COUNT_LEVEL_WIN_SHOW_ADS, GameBase::CountLevelWinShowAds, GameBase::CountLevelWinShowAds,
     "GameBase.CountLevelWinShowAds ", kAdPacingRange},
    {GameBase::INTERSTITIAL_TIME_LEVEL_COMPLETED, GameBase::InterstitialTimeLevelCompleted,
     GameBase::InterstitialTimeLevelCompleted, "GameBase.InterstitialTimeLevelCompleted ", kAdPacingRange},
    {GameBase::AUTO_ATTACK_TIME_EASY, GameBase::AutoAttackTimeEasy, GameBase::AutoAttackTimeEasy,
     "GameBase.AutoAttackTimeEasy ", kAutoAttackSecondsRange},
    {GameBase::AUTO_ATTACK_TIME_NORMAL, GameBase::AutoAttackTimeNormal, GameBase::AutoAttackTimeNormal,
     "GameBase.AutoAttackTimeNormal ", kAutoAttackSecondsRange},
    {GameBase::AUTO_ATTACK_TIME_HARD, GameBase::AutoAttackTimeHard, GameBase::AutoAttackTimeHard,
     "GameBase.AutoAttackTimeHard ", kAutoAttackSecondsRange},
};

}  // namespace

// With no platform set the answer is false, so Send drops its events then too.
bool AnalyticsManager::isMobile() {
    const engine::Platform* platform = Services::Current().platform;
    if (!platform) return false;
    const engine::RuntimePlatform running = platform->runtimePlatform();
    return running == engine::RuntimePlatform::Android || running == engine::RuntimePlatform::IPhonePlayer;
}

// Every LogEvent method ends here. Off mobile the event is dropped without a word. A failed send
// is logged under errorLabel, and a null label keeps the failure quiet.
void AnalyticsManager::Send(const char* errorLabel, const std::string& name, const std::vector<EventParam>& params) {
    if (!isMobile()) return;
    std::string error;
    if (!Services::SendEvent(name, params, error) && errorLabel) Services::LogError(errorLabel + error);
}

// Shared by the completed and failed events so that both carry the same parameters. Grade 2, level
// 5 gives level_by_index "grade-2_level-5"; the grade itself goes under kParameterLevelName.
void AnalyticsManager::SendLevelOutcome(const char* eventName, int gradeId, int levelId) {
    Send(kLevelLabel, eventName,
         {EventParam::Integer(kParameterLevelName, gradeId), EventParam::Integer(kParameterLevel, levelId),
          EventParam::Text("level_by_index", "grade-" + Str(gradeId) + "_level-" + Str(levelId))});
}

void AnalyticsManager::LogEventChoosingGrade(int gradeId) {
    Send(kLevelLabel, "choose_grade", {EventParam::Text("grade_by_index", GameBase::GradeToString(gradeId))});
}

void AnalyticsManager::LogEventChoosingLevel(int gradeId, int levelId) {
    // grade_by_index is an integer here but a text in choose_grade, so reports have to read it by
    // event.
    Send(kLevelLabel, "choose_level",
         {EventParam::Integer("grade_by_index", gradeId), EventParam::Integer("level_by_index", levelId)});
}

void AnalyticsManager::LogEventChoosingMode(int gradeId, int levelId, int modeId) {
    // "grade_inedx" is the name the reports have always used; keep it.
    Send(kLevelLabel, "choose_mode",
         {EventParam::Integer("grade_inedx", gradeId), EventParam::Integer("level_index", levelId),
          EventParam::Integer("mode_by_index", modeId)});
}

void AnalyticsManager::LogEventLevelCompleted(int gradeId, int levelId) {
    SendLevelOutcome("level_completed", gradeId, levelId);
}

void AnalyticsManager::LogEventLevelFailed(int gradeId, int levelId) {
    SendLevelOutcome("level_failed", gradeId, levelId);
}

// Passes a null label, so a failed send is not logged. Unlike the login event sent after the
// dependency check, this one goes out on mobile only.
void AnalyticsManager::LogEventInit() { Send(nullptr, kEventLogin); }

void AnalyticsManager::LogEventLevel(int gradeId, int levelId) {
    SendLevelOutcome("level_completed", gradeId, levelId);
}

// Uses the two level parameters differently from SendLevelOutcome: kParameterLevelName holds the
// level's number and kParameterLevel the map's name. Level 7 on a map named "hill" gives
// "level-7_hill".
void AnalyticsManager::LogEventLevelSkipped(int levelId, const std::string& mapName) {
    Send(kLevelLabel, "level_skipped",
         {EventParam::Integer(kParameterLevelName, levelId), EventParam::Text(kParameterLevel, mapName),
          EventParam::Text("level_by_index", "level-" + Str(levelId) + "_" + mapName)});
}

void AnalyticsManager::LogEventOnClick1kMoneyBtn() {
    Send("ERROR while LogEventOnClick1kMoneyBtn: ", "on_click_button_adding_1k_money");
}

void AnalyticsManager::LogEventOnClickBuySkin(int skinIndex) {
    Send(kLevelLabel, "buySkin", {EventParam::Text("buySkin", "buy-skin-" + Str(skinIndex))});
}

void AnalyticsManager::LogEventOnClickRandomTrail() { Send(kRandomTrailLabel, "on_click_random_trail"); }
void AnalyticsManager::LogEventOnClickx5Reward() { Send(kRandomTrailLabel, "on_click_x5_reward"); }
void AnalyticsManager::LogEventOnSkipReward() { Send(kRandomTrailLabel, "on_skip_reward"); }
void AnalyticsManager::LogEventOnClickOpenShop() { Send(kOpenShopLabel, "open_shop"); }
void AnalyticsManager::LogEventOnClickOpenCastle() { Send(kOpenShopLabel, "open_castle"); }

void AnalyticsManager::LogEventOnBuildingCastle(int worldIndex, int itemIndex) {
    Send(kLevelLabel, "buildingCastle",
         {EventParam::Text("buildingCastle", "build-" + Str(worldIndex) + "_" + Str(itemIndex))});
}

void AnalyticsManager::onSetUp() {
    DependencyChecker* checker = Services::Current().dependencyChecker;
    // Having no checker counts as a failed check: the error is logged, and neither collection nor
    // the remote settings are started.
    if (!checker) {
        OnDependenciesChecked(DependencyStatus::UnavailableOther);
        return;
    }
    // The check ends in a later frame; this component may be gone by then.
    checker->checkAndFixDependencies([self = handle<AnalyticsManager>()](DependencyStatus status) {
        if (self) self->OnDependenciesChecked(status);
    });
}

void AnalyticsManager::OnDependenciesChecked(DependencyStatus status) {
    // Kept on failure as well, so the outcome of the check can still be read from the component.
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Services::LogError(std::string("Could not resolve all analytics and remote configuration dependencies: ") +
                           DependencyStatusName(status));
        return;
    }
    // Runs before the login event so that collection is already on when the event is sent.
    SetUpServices();
    // Sent on every platform, unlike the menu and level events.
    std::string error;
    if (!Services::SendEvent(kEventLogin, {}, error))
        Services::LogError("ERROR while sending the login event: " + error);
}

void AnalyticsManager::SetUpServices() {
    Services& services = Services::Current();
    if (services.analytics) services.analytics->setCollectionEnabled(true);
    RemoteConfigService* remote = services.remoteConfig;
    if (!remote) {
        Services::LogError("RemoteConfig is not available; the stored values stay");
        return;
    }
    // The same six keys as in kRemoteValues, given before the fetch starts. A new remote value
    // needs an entry in both places: here for its default, there to be copied.
    remote->setDefaults({
        {GameBase::FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS, GameBase::DEFAULT_FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS},
        {GameBase::INTERSTITIAL_TIME_LEVEL_COMPLETED, GameBase::DEFAULT_INTERSTITIAL_TIME_LEVEL_COMPLETED},
        {GameBase::COUNT_LEVEL_WIN_SHOW_ADS, GameBase::DEFAULT_COUNT_LEVEL_WIN_SHOW_ADS},
        {GameBase::AUTO_ATTACK_TIME_EASY, GameBase::DEFAULT_AUTO_ATTACK_TIME_EASY},
        {GameBase::AUTO_ATTACK_TIME_NORMAL, GameBase::DEFAULT_AUTO_ATTACK_TIME_NORMAL},
        {GameBase::AUTO_ATTACK_TIME_HARD, GameBase::DEFAULT_AUTO_ATTACK_TIME_HARD},
    });
    Services::LogDebug("RemoteConfig configured and ready!");
    Services::LogDebug("Fetching data...");
    // Zero expiration: always ask the source, never an earlier fetch.
    remote->fetch(std::chrono::seconds(0), [self = handle<AnalyticsManager>()](bool completed) {
        if (self) self->OnFetchComplete(completed);
    });
}

void AnalyticsManager::OnFetchComplete(bool completed) {
    // Looked up again instead of being captured, because the fetch ends later and the service may
    // have changed by then.
    RemoteConfigService* remote = Services::Current().remoteConfig;
    if (!remote) return;
    if (!completed) {
        Services::LogError("Fetching data did not completed!");
        return;
    }
    // A completed fetch is not yet a successful one, so the status is checked separately. On
    // either failure nothing is copied and GameBase keeps its values.
    const FetchStatus status = remote->lastFetchStatus();
    if (status != FetchStatus::Success) {
        std::string line = std::string("RemoteConfig LastFetchStatus: ") + FetchStatusName(status);
        if (const std::string why = remote->lastFetchError(); !why.empty()) line += " (" + why + ")";
        Services::LogError(line);
        return;
    }
    // Has to come before the copy: fetched values are read only once they are activated.
    remote->activate();
    // One refused value is enough to skip the summary lines below, although the good values have
    // been copied by then.
    if (!CopyRemoteValues(*remote)) return;
    for (const RemoteValue& value : kRemoteValues) Services::LogDebug(value.label + Str(value.get()));
    Services::LogDebug("RemoteConfig fetch completed");
}

// Finds the range by key in the table that CopyRemoteValues uses, so the two cannot disagree. For
// an unknown key it returns false and leaves out as it was.
bool AnalyticsManager::RemoteValueRange(const std::string& key, RemoteRange& out) {
    for (const RemoteValue& value : kRemoteValues) {
        if (value.key != key) continue;
        out = value.range;
        return true;
    }
    return false;
}

// Judges each value by itself: a bad one is logged and skipped, and the rest are still copied. For
// an auto attack time "30" is set, while "700" is out of range and "fast" is not a number, so
// either leaves the stored value. Returns true only if all were copied.
bool AnalyticsManager::CopyRemoteValues(const RemoteConfigService& remote) {
    bool all = true;
    for (const RemoteValue& value : kRemoteValues) {
        const std::string text = remote.getString(value.key);
        int number = 0;
        const char* why = nullptr;
        // The range is checked only after the text has parsed, since number means nothing before
        // that.
        if (!ParseDecimal(text, number)) why = "not a decimal integer";
        else if (number < value.range.min || number > value.range.max) why = "out of range";
        if (why) {
            // Names the key, the refused text, the reason, the range and the value that stays, so
            // the log line alone is enough to correct the remote entry.
            Services::LogError("ERROR while reading RemoteConfig value " + value.key + ": rejected \"" +
                               PrintableExcerpt(text) + "\" (" + why + "; the range is " + Str(value.range.min) +
                               " to " + Str(value.range.max) + "), keeping " + Str(value.get()));
            all = false;
            continue;
        }
        value.set(number);
    }
    return all;
}

bool AnalyticsManager::ParseDecimal(const std::string& text, int& out) { return engine::ParseWholeNumber(text, out); }

}  // namespace corvane::Sumvale::Utils
