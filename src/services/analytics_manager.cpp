// Minimal event operations until the analytics backend lands: nothing is sent.
#include "services/analytics_manager.hpp"

namespace corvane::Sumvale::Utils {

bool AnalyticsManager::isMobile() { return false; }
void AnalyticsManager::LogEventChoosingGrade(int) {}
void AnalyticsManager::LogEventChoosingLevel(int, int) {}
void AnalyticsManager::LogEventChoosingMode(int, int, int) {}
void AnalyticsManager::LogEventLevelCompleted(int, int) {}
void AnalyticsManager::LogEventLevelFailed(int, int) {}
void AnalyticsManager::LogEventInit() {}
void AnalyticsManager::LogEventLevel(int, int) {}
void AnalyticsManager::LogEventLevelSkipped(int, const std::string&) {}
void AnalyticsManager::LogEventOnClick1kMoneyBtn() {}
void AnalyticsManager::LogEventOnClickBuySkin(int) {}
void AnalyticsManager::LogEventOnClickRandomTrail() {}
void AnalyticsManager::LogEventOnClickx5Reward() {}
void AnalyticsManager::LogEventOnSkipReward() {}
void AnalyticsManager::LogEventOnClickOpenShop() {}
void AnalyticsManager::LogEventOnClickOpenCastle() {}
void AnalyticsManager::LogEventOnBuildingCastle(int, int) {}
void AnalyticsManager::onSetUp() {}

}  // namespace corvane::Sumvale::Utils
