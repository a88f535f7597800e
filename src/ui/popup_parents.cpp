#include "ui/popup_parents.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/texts.hpp"
#include "engine/ui.hpp"
#include "services/child_records.hpp"
#include "ui/custom_button.hpp"
#include "ui/facts_page.hpp"
#include "ui/popup_profiles.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

namespace {

std::string OneDecimal(double v) {
    char text[32];
    (void)std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// How wide the small text's lines may run across the box, in its line heights (as the screen
// measures them: a Chinese character is about twice a Latin letter, an Arabic one narrower).
constexpr float kLineWidth = 19.5f;
// The summary's lines stay a little narrower, under the corner's tabs.
constexpr float kSummaryWidth = 17.0f;

std::string ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::EASY: return TrC("mode", "easy");
        case GameMode::NORMAL: return TrC("mode", "normal");
        case GameMode::HARD: return TrC("mode", "hard");
        case GameMode::PRACTICE: return TrC("mode", "practice");
    }
    return TrC("mode", "easy");
}

unsigned long Count(int64_t n) { return static_cast<unsigned long>(std::max<int64_t>(n, 0)); }

void FillLines(std::vector<engine::Text*>& lines, const std::vector<std::string>& words) {
    for (size_t i = 0; i < lines.size(); ++i) lines[i]->text = i < words.size() ? words[i] : "";
}

}  // namespace

Utils::ProgressReport PopupParents::BuildReport(int child, int days) {
    const int64_t now = Utils::ChildRecords::NowMs();
    // Only the period's records are read: a week of a year's play opens at once.
    const int64_t since = Utils::ProgressReport::PeriodStartMs(now, days);
    return Utils::ProgressReport::Build(child, Utils::ChildRecords::Answers(child, since),
                                        Utils::ChildRecords::LevelEnds(child, since), now, days);
}

Utils::ProgressReport PopupParents::ShownReport(int days) {
    const UiManager* ui = Ui();
    const PopupParents* corner = ui ? ui->popupParents : nullptr;
    return BuildReport(corner && corner->IsShown() ? corner->child() : Utils::ChildRecords::Current().id, days);
}

std::string PopupParents::KeepingNote(const Utils::RecordsHealth& h) {
    std::string note = h.problem;
    auto add = [&note](const std::string& sentence) { note += (note.empty() ? "" : " ") + sentence; };
    // Why they wait is the records' own error line, in English as the logs have it.
    if (h.waiting > 0)
        add(Texts::Fill(TrN("{0} answer waits to be saved ({1}); waiting answers are lost if the game is killed "
                            "before they are saved.",
                            "{0} answers wait to be saved ({1}); waiting answers are lost if the game is killed "
                            "before they are saved.",
                            Count(h.waiting)),
                        {std::to_string(h.waiting), h.waitingBecause}));
    if (h.dropped > 0)
        add(Texts::Fill(TrN("{0} answer was dropped: too many were waiting.",
                            "{0} answers were dropped: too many were waiting.", Count(h.dropped)),
                        {std::to_string(h.dropped)}));
    return note;
}

void PopupParents::OnShowing() {
    child_ = Utils::ChildRecords::Current().id;
    factsShown_ = false;
    if (confirmErase) confirmErase->setActive(false);
    UpdateContent();
}

void PopupParents::UpdateContent() {
    const std::vector<Utils::ChildProfile> children = Utils::ChildRecords::All();
    // A child removed meanwhile gives way to the one playing.
    auto shown = std::find_if(children.begin(), children.end(), [this](const auto& c) { return c.id == child_; });
    const Utils::ChildProfile child = shown != children.end() ? *shown : Utils::ChildRecords::Current();
    child_ = child.id;
    // The arrow to the previous child stands first in the row, so it points to the right in a
    // right-to-left language.
    for (size_t i = 0; i < childArrows.size(); ++i) {
        childArrows[i]->setActive(children.size() > 1);
        engine::Node* label = childArrows[i]->childCount() > 0 ? childArrows[i]->child(0) : nullptr;
        if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
            text->text = (i == 0) != Texts::RightToLeft() ? "<" : ">";
    }
    report_ = BuildReport(child_, days_);
    if (titleText) titleText->text = Utils::ChildName(child);
    FillLines(summaryLines, engine::WrapToWidth(report_.summary, kSummaryWidth));
    if (countsText)
        countsText->text = report_.answers + report_.timedOut == 0
                               ? ""
                               : Texts::Fill(Tr("{0} right, {1} wrong, {2} ran out of time"),
                                             {std::to_string(report_.right), std::to_string(report_.wrong),
                                              std::to_string(report_.timedOut)});
    // A word on the keeping of the records comes first, in place of the seconds and the
    // facts missed, in the warning's colour.
    const std::vector<std::string> note = engine::WrapToWidth(KeepingNote(Utils::ChildRecords::Health()), kLineWidth);
    std::vector<engine::Text*> noteLines;
    if (secondsText) noteLines.push_back(secondsText);
    noteLines.insert(noteLines.end(), missedLines.begin(), missedLines.end());
    // A long one takes the levels' lines too.
    const bool longNote = note.size() > noteLines.size();
    if (longNote) noteLines.insert(noteLines.end(), levelsLines.begin(), levelsLines.end());
    for (engine::Text* line : noteLines) line->color = engine::Color::hex(note.empty() ? 0xffffff : 0xffa94d);
    if (!note.empty()) {
        std::vector<std::string> shown = note;
        if (shown.size() > noteLines.size() && !noteLines.empty()) {
            shown.resize(noteLines.size());
            shown.back() = engine::CutToWidth(shown.back(), kLineWidth);
        }
        FillLines(noteLines, shown);
    } else if (secondsText) {
        std::string line = Tr("Seconds per answer:");
        for (const auto& op : report_.operations)
            if (op.answers > 0)
                line += std::string(" ") + Utils::ProgressReport::OperationName(op.operation) + " " +
                        OneDecimal(op.medianSeconds);
        secondsText->text = report_.answers == 0 ? "" : line;
    }
    // Facts are never broken over two lines.
    std::vector<std::string> missed;
    for (size_t i = 0; i < report_.mostMissed.size(); ++i) {
        std::string fact = Texts::KeepLeftToRight(report_.mostMissed[i].question) + " (" +
                           std::to_string(report_.mostMissed[i].missed) + ")";
        if (missed.empty()) missed.push_back(Texts::Fill(Tr("Missed most: {0}"), {fact}));
        else if (engine::TextWidthEstimate(missed.back() + ", " + fact) > kLineWidth) missed.push_back(fact);
        else missed.back() += ", " + fact;
    }
    if (note.empty()) FillLines(missedLines, missed);
    // By grade, then mode: "Grade 1: easy 4, normal 2; Grade 2: easy 1". What does not fit
    // ends in "..." (the HTML report has the whole table).
    std::string levels = report_.levelsPassed.empty() ? Tr("No level passed yet") : Tr("Levels passed:");
    for (size_t i = 0; i < report_.levelsPassed.size(); ++i) {
        const auto& l = report_.levelsPassed[i];
        const bool newGrade = i == 0 || report_.levelsPassed[i - 1].grade != l.grade;
        if (newGrade) levels += std::string(i == 0 ? " " : "; ") + Utils::ProgressReport::GradeName(l.grade) + ":";
        levels += std::string(newGrade ? " " : ", ") + ModeName(l.mode) + " " + std::to_string(l.passed);
    }
    std::vector<std::string> lines = engine::WrapToWidth(levels, kLineWidth);
    if (lines.size() > levelsLines.size() && !levelsLines.empty()) {
        lines.resize(levelsLines.size());
        lines.back() = engine::CutToWidth(lines.back(), kLineWidth);
    }
    if (!longNote) FillLines(levelsLines, lines);
    // The period shown wears white, the others the buttons' gold.
    for (size_t i = 0; i < periodButtons.size(); ++i)
        if (engine::Image* face = periodButtons[i]->targetImage.get())
            face->color =
                kPeriods[i] == days_ && !factsShown_ ? engine::Color::hex(0xffffff) : engine::Color::hex(0xffc93c);
    if (engine::Image* face = factsButton ? factsButton->targetImage.get() : nullptr)
        face->color = engine::Color::hex(factsShown_ ? 0xffffff : 0xffc93c);
    if (factsPage) {
        for (engine::Node* node : factsPage->reportPage) node->setActive(!factsShown_);
        factsPage->node().setActive(factsShown_);
        if (factsShown_) factsPage->Fill(child_);
    }
}

void PopupParents::OnClickPeriod(int days) {
    days_ = days;
    factsShown_ = false;
    UpdateContent();
}

void PopupParents::OnClickFacts() {
    factsShown_ = true;
    UpdateContent();
}

void PopupParents::OnClickChildArrow(int step) {
    const std::vector<Utils::ChildProfile> children = Utils::ChildRecords::All();
    const size_t count = children.size();
    if (count == 0) return;
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
        if (children[i].id == child_) at = i;
    // Round every child both ways: back from the first is the last.
    const size_t next = step < 0 ? at + count - 1 : at + 1;
    child_ = children[next % count].id;
    if (confirmErase) confirmErase->setActive(false);
    UpdateContent();
}

void PopupParents::OnClickBtnErase() {
    if (confirmErase) confirmErase->setActive(true);
}

void PopupParents::OnClickBtnEraseYes() {
    Utils::ChildRecords::EraseRecords(child_);
    if (confirmErase) confirmErase->setActive(false);
    UpdateContent();
}

void PopupParents::OnClickBtnEraseNo() {
    if (confirmErase) confirmErase->setActive(false);
}

void PopupParents::OnClickBtnChildren() {
    Hide();
    if (UiManager* ui = Ui(); ui && ui->popupProfiles) ui->popupProfiles->ShowManaging(true);
}

}  // namespace corvane::Sumvale::UI
