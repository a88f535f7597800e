#pragma once
// The game's only contact with the analytics and remote configuration services.
#include <string>

#include "engine/node.hpp"

namespace corvane::Sumvale::Utils {

class AnalyticsManager : public engine::Component {
public:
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
};

}  // namespace corvane::Sumvale::Utils
