#pragma once
// The game's only contact with the analytics and remote configuration services (reached
// through Services::Current()). At set-up it checks the services, switches collection
// on, registers the six remote defaults, fetches them and copies the ones within their
// key's range into the preference store through GameBase. The static event operations
// report the menu choices and level outcomes; on anything but a phone they send nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "services/analytics_service.hpp"
#include "services/dependency_checker.hpp"

namespace corvane::Sumvale::Utils {

class RemoteConfigService;

class AnalyticsManager : public engine::Component {
public:
    ENGINE_COMPONENT(AnalyticsManager, engine::Component)
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    static bool isMobile();
    static void LogEventChoosingGrade(int gradeId);
    static void LogEventChoosingLevel(int gradeId, int levelId);
    static void LogEventChoosingMode(int gradeId, int levelId, int modeId);
    static void LogEventLevelCompleted(int gradeId, int levelId);
    static void LogEventLevelFailed(int gradeId, int levelId);
    static void LogEventInit();
    static void LogEventLevel(int gradeId, int levelId);
    static void LogEventLevelSkipped(int levelId, const std::string& mapName);
    static void LogEventOnClick1kMoneyBtn();
    static void LogEventOnClickBuySkin(int skinIndex);
    static void LogEventOnClickRandomTrail();
    static void LogEventOnClickx5Reward();
    static void LogEventOnSkipReward();
    static void LogEventOnClickOpenShop();
    static void LogEventOnClickOpenCastle();
    static void LogEventOnBuildingCastle(int worldIndex, int itemIndex);

    void onSetUp() override;

    // A fetched value as the preference store takes it: optional minus sign and decimal
    // digits, within the 32-bit range. False for anything else.
    static bool ParseDecimal(const std::string& text, int& out);

    // The values a remote tuning key may take, both ends included.
    struct RemoteRange {
        int min;
        int max;
    };
    // The range of one of the six remote tuning keys; false for any other key.
    //   AUTO_ATTACK_TIME_EASY / _NORMAL / _HARD: 1 to 600 seconds. Below 1 the saucers would
    //   attack every frame; ten minutes is already far longer than a child waits, and from
    //   2^19 s on the float countdown no longer drops by a frame's 1/60 s, so the
    //   auto-attack would never come.
    //   FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS, COUNT_LEVEL_WIN_SHOW_ADS (level wins) and
    //   INTERSTITIAL_TIME_LEVEL_COMPLETED (seconds): 0 to 1000.
    static bool RemoteValueRange(const std::string& key, RemoteRange& out);
    // Copies the six tuning values from `remote` into the preference store through
    // GameBase. A value that is not a decimal integer within its key's range is not
    // copied: it is logged as rejected (key, value, range), the stored value stays, and
    // the other keys still copy. False when any value was rejected.
    static bool CopyRemoteValues(const RemoteConfigService& remote);

private:
    void OnDependenciesChecked(DependencyStatus status);
    void SetUpServices();
    void OnFetchComplete(bool completed);

    // Sends on phones only; a failure becomes one error line "<label><description>"
    // (no line when `errorLabel` is null).
    static void Send(const char* errorLabel, const std::string& name, const std::vector<EventParam>& params = {});
    static void SendLevelOutcome(const char* eventName, int gradeId, int levelId);
};

}  // namespace corvane::Sumvale::Utils
