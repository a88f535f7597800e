/*
 * Shows one child's facts from a report the page keeps. Fill builds that report from the child's
 * answers and fluency setting, writes the learning lines and the fluency row, then hands over to
 * ShowKind, which fills the grid part from the stored report without rebuilding it. A new fluency
 * choice is saved first and then goes through Fill again, because the setting is an input of the
 * build.
 */
#include "ui/facts_page.hpp"

#include "questions/practice_facts.hpp"
#include "core/texts.hpp"
#include "engine/ui.hpp"
#include "services/child_records.hpp"
#include "ui/custom_button.hpp"

namespace corvane::Sumvale::UI {

namespace {

using Utils::GridKind;

// How wide the small text's lines may run across the box, in its line heights.
constexpr float kLineWidth = 19.5f;

void Highlight(const std::vector<CustomButton*>& buttons, size_t chosen) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (engine::Image* face = buttons[i]->targetImage.get())
            face->color = i == chosen ? engine::Color::hex(0xffffff) : engine::Color::hex(0xffc93c);
}

}  // namespace

void FactsPage::Fill(int child) {
    child_ = child;
    // Each child's facts are judged by the line kept in their own preferences.
    const int setting = Utils::ChildRecords::Preference(child, Core::kFluencySecondsKey);
    facts_ = Utils::FactsReport::Build(Utils::ChildRecords::Answers(child), setting, Utils::ChildRecords::NowMs());
    // Facts are never broken over two lines; what does not fit ends in "...".
    std::vector<std::string> lines;
    for (const std::string& learning : facts_.learning) {
        const std::string fact = Texts::KeepLeftToRight(learning);
        if (lines.empty()) lines.push_back(Texts::Fill(Tr("Learning now: {0}"), {fact}));
        else if (engine::TextWidthEstimate(lines.back() + ", " + fact) > kLineWidth) {
            if (lines.size() == learningLines.size()) {
                lines.back() = engine::CutToWidth(lines.back(), kLineWidth);
                break;
            }
            lines.push_back(fact);
        } else lines.back() += ", " + fact;
    }
    if (lines.empty()) lines.push_back(Tr("No fact is being learned now"));
    // Unused lines are blanked, so a shorter list leaves nothing of the previous child's text.
    for (size_t i = 0; i < learningLines.size(); ++i) learningLines[i]->text = i < lines.size() ? lines[i] : "";
    fillFluency();
    ShowKind(facts_.firstInPlay());
}

void FactsPage::ShowKind(GridKind kind) {
    kind_ = kind;
    const Utils::FactGrid& grid = facts_.grids[static_cast<size_t>(kind)];
    // The view gets a pointer into facts_, not a copy, so it relies on this page's report staying
    // alive; Fill ends in ShowKind, which sets it again after each rebuild.
    if (gridView) gridView->grid = &grid;
    if (gridTitle) gridTitle->text = Utils::FactGrid::Title(kind);
    // Heads count from the grid's own first row: if that is 1, the third head reads 3. Heads
    // beyond the grid's rows go blank.
    for (size_t r = 0; r < rowHeads.size(); ++r)
        rowHeads[r]->text =
            static_cast<int>(r) < grid.rows() ? std::to_string(grid.firstRow() + static_cast<int>(r)) : "";
    for (size_t c = 0; c < columnHeads.size(); ++c) columnHeads[c]->text = std::to_string(c);
    // The index is cast to FactState below, so these names must follow the enum's numeric order.
    const TextKey names[] = {TrKey("new: {0}"), TrKey("learning: {0}"), TrKey("fluent: {0}")};
    for (size_t i = 0; i < keyTexts.size() && i < std::size(names); ++i)
        keyTexts[i]->text = Texts::Fill(names[i].text(), {std::to_string(grid.count(static_cast<Core::FactState>(i)))});
    Highlight(kindButtons, static_cast<size_t>(kind));
}

void FactsPage::OnClickFluency(int seconds) {
    Utils::ChildRecords::SetPreference(child_, Core::kFluencySecondsKey, seconds);
    // Fill switches to the first kind in play, so the kind on screen is remembered here and shown
    // again afterwards.
    const GridKind kind = kind_;
    Fill(child_);
    ShowKind(kind);
}

void FactsPage::fillFluency() {
    if (fluencyText) fluencyText->text = Utils::FactsReport::FluencyLine(facts_.fluencySetting);
    // Starts at the last choice, 0, as the fallback: a setting of 6 picks index 2, while 5 matches
    // nothing and leaves index 4 highlighted.
    size_t chosen = std::size(kFluencyChoices) - 1;
    for (size_t i = 0; i < std::size(kFluencyChoices); ++i)
        if (kFluencyChoices[i] == facts_.fluencySetting) chosen = i;
    for (size_t i = 0; i < fluencyButtons.size() && i < std::size(kFluencyChoices); ++i) {
        engine::Node& node = fluencyButtons[i]->node();
        // The usual line's word keeps its own catalogue entry; the seconds read in the language in use.
        engine::Node* label = node.findChild("Label");
        engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
        if (text && kFluencyChoices[i] != 0)
            text->text = Texts::Fill(Tr("{0} s"), {std::to_string(kFluencyChoices[i])});
    }
    Highlight(fluencyButtons, chosen);
}

}  // namespace corvane::Sumvale::UI
