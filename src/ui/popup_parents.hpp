#pragma once
// The parents' corner, behind the parent gate: a child's report for the last week, month
// or all of it as charts and a few lines, and erasing that child's records (asked twice).
// It opens on the child playing; with more children the arrows beside the name show the
// others' reports without leaving the corner or changing who plays.
#include <vector>

#include "services/progress_report.hpp"
#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class CustomButton;
class FactsPage;

class PopupParents : public PopupBase {
public:
    static constexpr int kPeriods[] = {7, 30, 0};

    engine::Text* titleText = nullptr;
    std::vector<engine::Text*> summaryLines;
    // Right, wrong and ran out of time, each apart.
    engine::Text* countsText = nullptr;
    engine::Text* secondsText = nullptr;
    std::vector<engine::Text*> missedLines;
    std::vector<engine::Text*> levelsLines;
    std::vector<CustomButton*> periodButtons;  // week, month, all
    std::vector<engine::Node*> childArrows;    // before, after: shown with two children or more
    engine::Node* confirmErase = nullptr;
    // The facts' tab and its page, in the report's place while chosen.
    CustomButton* factsButton = nullptr;
    FactsPage* factsPage = nullptr;

    static Utils::ProgressReport BuildReport(int child, int days);
    // The report the corner shows: its child's while it is open, else the child playing's.
    static Utils::ProgressReport ShownReport(int days);
    const Utils::ProgressReport& report() const { return report_; }
    int days() const { return days_; }
    int child() const { return child_; }

    void OnShowing() override;
    void UpdateContent() override;
    void OnClickPeriod(int days);
    void OnClickFacts();
    bool factsShown() const { return factsShown_; }
    // The next child's report (step 1) or the one before (-1), round the list.
    void OnClickChildArrow(int step);
    void OnClickBtnErase();
    void OnClickBtnEraseYes();
    void OnClickBtnEraseNo();
    void OnClickBtnChildren();
    void OnClickBtnClose() { Hide(); }

    // What a grown-up must know about the keeping of the records: answers waiting to be
    // written (and lost if the game is killed first), answers dropped, a read-only folder,
    // a damaged file set aside. Empty when all is well.
    static std::string KeepingNote(const Utils::RecordsHealth& health);

private:
    Utils::ProgressReport report_;
    int days_ = 7;
    int child_ = 1;
    bool factsShown_ = false;
};

}  // namespace corvane::Sumvale::UI
