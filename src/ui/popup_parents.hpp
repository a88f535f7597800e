#pragma once
// The parents' corner, behind the parent gate: the child's report for the last week, month
// or all of it as charts and a few lines, and erasing the child's records (asked twice).
#include <vector>

#include "services/progress_report.hpp"
#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class CustomButton;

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
    engine::Node* confirmErase = nullptr;

    // The report the corner shows for the child playing.
    static Utils::ProgressReport BuildReport(int days);
    const Utils::ProgressReport& report() const { return report_; }
    int days() const { return days_; }

    void OnShowing() override;
    void UpdateContent() override;
    void OnClickPeriod(int days);
    void OnClickBtnErase();
    void OnClickBtnEraseYes();
    void OnClickBtnEraseNo();
    void OnClickBtnChildren();
    void OnClickBtnClose() { Hide(); }

    // What a grown-up must know about the keeping of the records: answers waiting to be
    // written (and lost if the game is killed first), answers dropped, a read-only folder,
    // a damaged file set aside. Empty when all is well.
    static std::string KeepingNote(const Utils::RecordsHealth& health);

    // Breaks text into lines of at most `length` characters at spaces.
    static std::vector<std::string> Wrap(const std::string& text, size_t length);

private:
    Utils::ProgressReport report_;
    int days_ = 7;
};

}  // namespace corvane::Sumvale::UI
