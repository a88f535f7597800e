/*
 * Fills the home screen whenever it shows and leads from its buttons to the other popups.
 * OnShowing starts the music, tells new problems with the saved progress, refreshes the child's
 * picture and name and may open the children's picker. What was already told or asked is kept in
 * members, so it lasts as long as this object. Play, practice and settings hide this screen first;
 * the other buttons leave it shown.
 */
#include "ui/popup_home.hpp"

#include "core/game_base.hpp"
#include "core/sound_manager.hpp"
#include "core/texts.hpp"
#include "engine/ui.hpp"
#include "services/child_records.hpp"
#include "ui/parents_pictures.hpp"
#include "ui/popup_feedback.hpp"
#include "ui/popup_parent_gate.hpp"
#include "ui/popup_parents.hpp"
#include "ui/popup_practice.hpp"
#include "ui/popup_profiles.hpp"
#include "ui/popup_selecting_grade.hpp"
#include "ui/popup_setting.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

// PopupBase::Show calls this before it activates the node, so the labels are filled by the time
// the screen appears.
void PopupHome::OnShowing() {
    if (auto* sound = Sound()) sound->PlayBackgroundSound(SoundType::BG_SOUND_DEFAULT);
    ShowNewProblems();
    UpdateContent();
    // With brothers and sisters, the first home screen of a launch asks who is playing
    // (Close keeps the last child); later ones go straight on.
    if (!_askedWhoPlays && Utils::ChildRecords::All().size() > 1) OnClickBtnProfile();
    // Set even when there is one child, so adding a second later does not bring up the question.
    _askedWhoPlays = true;
}

void PopupHome::UpdateContent() {
    const Utils::ChildProfile child = Utils::ChildRecords::Current();
    if (childBadge) {
        childBadge->picture = child.picture;
        childBadge->colour = child.colour;
    }
    if (childName) childName->text = Utils::ChildName(child);
}

void PopupHome::ShowNewProblems() {
    const std::vector<std::string> problems = Core::GameBase::SavedProgressProblems();
    // The records' own (a damaged file set aside, a folder that cannot be written).
    const std::string records = Utils::ChildRecords::Health().problem;
    const bool recordsNews = !records.empty() && records != _recordsProblemTold;
    // The list is compared by count, which relies on it only growing: with 2 told and 3 now, just
    // problems[2] is new. The records give a single text, so that is compared by content.
    const bool news = problems.size() > _problemsTold || recordsNews;
    if (noticePanel) noticePanel->setActive(news && !noticeLines.empty());
    // With no labels to write on, this returns before anything is marked as told, and the problems
    // stay news.
    if (!news || noticeLines.empty()) return;
    std::vector<std::string> lines{Tr("For grown-ups: the saved progress had a problem")};
    for (size_t i = _problemsTold; i < problems.size(); ++i)
        for (auto& line : WrapNotice(problems[i], kNoticeLineLength)) lines.push_back(line);
    if (recordsNews)
        for (auto& line : WrapNotice(records, kNoticeLineLength)) lines.push_back(line);
    _problemsTold = problems.size();
    _recordsProblemTold = records;
    if (lines.size() > noticeLines.size()) {
        lines.resize(noticeLines.size());
        lines.back() += " ...";
    }
    // Labels beyond the last line are emptied, or they would keep text from an earlier notice.
    for (size_t i = 0; i < noticeLines.size(); ++i) noticeLines[i]->text = i < lines.size() ? lines[i] : "";
}

std::vector<std::string> PopupHome::WrapNotice(const std::string& text, size_t length) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (rest.size() > length) {
        size_t cut = std::string::npos;
        // Looks backwards for the last break that fits; rest[length] exists because rest is longer
        // than length. With length 10, "/data/saves/x" is cut at 6, giving "/data/" and "saves/x".
        for (size_t i = length; i > 0 && cut == std::string::npos; --i)
            if (rest[i] == ' ' || rest[i - 1] == '/') cut = i;
        // `length` must be at least 1, since a cut of 0 may remove nothing and keep the loop
        // going.
        if (cut == std::string::npos || cut == 0) cut = length;
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
    // An empty text still gives one empty line.
    if (!rest.empty() || lines.empty()) lines.push_back(rest);
    return lines;
}

void PopupHome::OnClickBtnPlay() {
    Hide();
    ShowPopup(&UiManager::popupSelectingGrade);
}

void PopupHome::OnClickBtnPractice() {
    Hide();
    ShowPopup(&UiManager::popupPractice);
}

void PopupHome::OnClickBtnSetting() {
    Hide();
    ShowPopup(&UiManager::popupSetting);
}

// Over the home screen, which stays shown beneath it.
void PopupHome::OnClickBtnFeedback() { ShowPopup(&UiManager::popupFeedback); }

// Behind the gate, over the home screen.
void PopupHome::OnClickBtnParents() {
    UiManager* ui = Ui();
    if (!ui || !ui->popupParentGate) return;
    ui->popupParentGate->Open([] { ShowPopup(&UiManager::popupParents); });
}

void PopupHome::OnClickBtnProfile() {
    if (UiManager* ui = Ui(); ui && ui->popupProfiles) ui->popupProfiles->ShowManaging(false);
}

}  // namespace corvane::Sumvale::UI
