#pragma once
// The game's only contact with the analytics and remote configuration services (reached
// through Services::Current()). At set-up it checks the services, switches collection
// on, registers the six remote defaults, fetches them and copies them into the
// preference store through GameBase. The static event operations report the menu
// choices and level outcomes; on anything but a phone they send nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "services/analytics_service.hpp"
#include "services/dependency_checker.hpp"

namespace corvane::Sumvale::Utils {

class AnalyticsManager : public engine::Component {
public:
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

private:
    void OnDependenciesChecked(DependencyStatus status);
    void SetUpServices();
    void OnFetchComplete(bool completed);
    // False when a value was refused; the keys after it are left as they were.
    bool CopyRemoteValues();

    // Sends on phones only; a failure becomes one error line "<label><description>"
    // (no line when `errorLabel` is null).
    static void Send(const char* errorLabel, const std::string& name, const std::vector<EventParam>& params = {});
    static void SendLevelOutcome(const char* eventName, int gradeId, int levelId);
};

}  // namespace corvane::Sumvale::Utils
