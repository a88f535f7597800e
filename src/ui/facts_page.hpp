#pragma once
// The parents' corner's facts: one grid per kind of question with each fact's state shown
// by a symbol and a colour together, the facts being learned now, practice minutes a day,
// and the fluency line (right within 2, 3, 6 or 12 seconds, or the usual line) of the
// child shown, kept in that child's own preferences whether or not they are playing.
#include <vector>

#include "engine/node.hpp"
#include "services/fact_grids.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class CustomButton;

// What the grid's painter draws: the grid shown and where its cells sit.
class FactGridView : public engine::Component {
public:
    ENGINE_COMPONENT(FactGridView, engine::Component)
    const Utils::FactGrid* grid = nullptr;
    engine::Vec2 origin{};  // the centre of the first cell (row 0, column 0)
    engine::Vec2 pitch{0.47f, 0.36f};
    engine::Vec2 cell{0.43f, 0.32f};
    engine::Vec2 centre(int row, int column) const {
        return {origin.x + pitch.x * static_cast<float>(column), origin.y - pitch.y * static_cast<float>(row)};
    }
};

// The key beside its count: one symbol of a state.
class FactSymbol : public engine::Component {
public:
    ENGINE_COMPONENT(FactSymbol, engine::Component)
    Core::FactState state = Core::FactState::NEW;
};

class FactsPage : public engine::Component {
public:
    static constexpr int kFluencyChoices[] = {2, 3, 6, 12, 0};  // 0: the usual line

    std::vector<CustomButton*> kindButtons;     // sums, differences, products, divisions, missing factors
    std::vector<CustomButton*> fluencyButtons;  // in kFluencyChoices order
    FactGridView* gridView = nullptr;
    engine::Text* gridTitle = nullptr;
    std::vector<engine::Text*> rowHeads, columnHeads;
    std::vector<engine::Text*> keyTexts;  // new, learning, fluent
    std::vector<engine::Text*> learningLines;
    engine::Text* fluencyText = nullptr;
    // The report's page, hidden while the facts show.
    std::vector<engine::Node*> reportPage;

    // The child's facts, judged by their own fluency line.
    void Fill(int child);
    void ShowKind(Utils::GridKind kind);
    void OnClickKind(int kind) { ShowKind(static_cast<Utils::GridKind>(kind)); }
    void OnClickFluency(int seconds);

    const Utils::FactsReport& facts() const { return facts_; }
    Utils::GridKind shownKind() const { return kind_; }

private:
    void fillFluency();

    Utils::FactsReport facts_;
    Utils::GridKind kind_ = Utils::GridKind::SUMS;
    int child_ = 0;
};

}  // namespace corvane::Sumvale::UI
