#pragma once
// What the parents' corner's pictures show; the scene's painters read these (a child's
// picture, a chart of the report).
#include "engine/node.hpp"
#include "services/progress_report.hpp"

namespace corvane::Sumvale::UI {

// A child's picture: an animal or a shape in a colour (ChildProfile's picture and colour).
class ChildBadge : public engine::Component {
public:
    ENGINE_COMPONENT(ChildBadge, engine::Component)
    int picture = 0;
    int colour = 0;
    bool selected = false;  // ringed
};

enum class ChartKind { MinutesPerDay, AnswersPerDay, AccuracyByOperation, PracticeMinutesPerDay };

class ReportChart : public engine::Component {
public:
    ENGINE_COMPONENT(ReportChart, engine::Component)
    ChartKind kind = ChartKind::AnswersPerDay;
    const Utils::ProgressReport* report = nullptr;
    engine::Vec2 size{5.4f, 1.2f};
};

}  // namespace corvane::Sumvale::UI
