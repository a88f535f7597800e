/*
 * Lists the children and works in two modes: picking who plays, and managing the list by naming,
 * adding and removing. manage_ decides what a tap on a child does. selected_ is the child being
 * managed, who need not be the one playing; naming_ is the id of the child being renamed, 0 for
 * none, and typed_ is the unsaved draft. After the records or the draft change, UpdateContent
 * reads the list again and redraws the slots from it.
 */
#include "ui/popup_profiles.hpp"

#include "core/game_base.hpp"
#include "core/sound_manager.hpp"
#include "core/texts.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "services/child_records.hpp"
#include "ui/parents_pictures.hpp"
#include "ui/popup_home.hpp"
#include "ui/popup_parent_gate.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

// A failed switch returns early and leaves the music and both popups as they were. Music that is
// already playing goes on without a restart when the new child wants it too.
bool PopupProfiles::SwitchChild(int id) {
    if (!Utils::ChildRecords::SwitchTo(id)) return false;
    // The new child's own music setting.
    if (auto* sound = Sound(); sound && sound->musicSource) {
        if (!Core::GameBase::BgSoundSetting()) sound->musicSource->stop();
        else if (!sound->musicSource->isPlaying()) sound->PlayBackgroundSound(SoundType::BG_SOUND_DEFAULT);
    }
    if (UiManager* ui = Ui(); ui && ui->popupHome) ui->popupHome->UpdateContent();
    if (UiManager* ui = Ui(); ui && ui->popupProfiles && ui->popupProfiles->IsShown())
        ui->popupProfiles->UpdateContent();
    return true;
}

void PopupProfiles::ShowManaging(bool manage) {
    // Set before Show, because the refresh on showing reads it.
    manage_ = manage;
    Show();
}

void PopupProfiles::OnShowing() {
    selected_ = Utils::ChildRecords::Current().id;
    // A draft left from an earlier showing is dropped, not saved.
    naming_ = 0;
    if (confirmRemove) confirmRemove->setActive(false);
    UpdateContent();
}

void PopupProfiles::UpdateContent() {
    // Kept as a member because OnClickChild turns a slot number into a child through this same
    // list.
    children_ = Utils::ChildRecords::All();
    const int playing = Utils::ChildRecords::Current().id;
    for (size_t i = 0; i < slots.size(); ++i) {
        const bool there = i < children_.size();
        slots[i].button->setActive(there);
        if (!there) continue;
        const Utils::ChildProfile& c = children_[i];
        slots[i].badge->picture = c.picture;
        slots[i].badge->colour = c.colour;
        slots[i].badge->selected = (manage_ ? selected_ : playing) == c.id;
        // The underscore stands for the cursor and is only drawn; typed_ does not contain it.
        slots[i].name->text = naming_ == c.id ? typed_ + "_" : Utils::ChildName(c);
    }
    if (titleText) titleText->text = manage_ ? Tr("Children") : Tr("Who is playing?");
    // A file from elsewhere may hold more than six; the first six show.
    if (moreText) {
        // The sizes are unsigned, so they are compared before subtracting: 8 children in 6 slots
        // give 2, while 3 children give 0 instead of wrapping round.
        const size_t more = children_.size() > slots.size() ? children_.size() - slots.size() : 0;
        moreText->text = more == 0
                             ? ""
                             : Texts::Fill(TrN("{0} more child is in the records; the first six show here",
                                               "{0} more children are in the records; the first six show here", more),
                                           {std::to_string(more)});
    }
    if (btnManage) btnManage->setActive(!manage_);
    if (managing) managing->setActive(manage_);
}

void PopupProfiles::OnClickChild(int slot) {
    // A name still being typed is saved before the tap takes effect, whichever child is tapped.
    if (naming_ != 0) OnClickBtnName();
    if (slot < 0 || slot >= static_cast<int>(children_.size())) return;
    const int id = children_[static_cast<size_t>(slot)].id;
    if (manage_) {
        selected_ = id;
        UpdateContent();
        return;
    }
    SwitchChild(id);
    Hide();
}

// One button both starts and ends naming: the first press loads the selected child's stored name
// as the draft, the next saves the draft.
void PopupProfiles::OnClickBtnName() {
    if (naming_ != 0) {
        Utils::ChildRecords::Rename(naming_, typed_);
        naming_ = 0;
        if (UiManager* ui = Ui(); ui && ui->popupHome) ui->popupHome->UpdateContent();
    } else {
        naming_ = selected_;
        typed_.clear();
        for (const auto& c : children_)
            if (c.id == selected_) typed_ = c.name;
    }
    UpdateContent();
}

bool PopupProfiles::TypeText(const std::string& text) {
    // False means the text was not used here, as no name is being typed.
    if (!IsShown() || naming_ == 0) return false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            // Enter saves what has been typed so far, and whatever follows it in the same text is
            // ignored.
            OnClickBtnName();
            return true;
        }
        if (c == '\b') {
            // A whole character goes, however many bytes it took.
            while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80) typed_.pop_back();
            // For "é", the bytes C3 A9 in UTF-8, the loop above drops A9 and this line drops the
            // lead byte C3.
            if (!typed_.empty()) typed_.pop_back();
            continue;
        }
        typed_ += c;
    }
    typed_ = Utils::ChildRecords::CleanName(typed_);
    UpdateContent();
    return true;
}

void PopupProfiles::OnClickBtnManage() {
    UiManager* ui = Ui();
    if (!ui || !ui->popupParentGate) return;
    // The callback holds a bare `this`, so the popup must still exist when the gate is passed.
    ui->popupParentGate->Open([this] { ShowManaging(true); });
}

void PopupProfiles::OnClickBtnAdd() {
    // An id of 0 means no child was added, and the selection then stays where it was.
    if (const int id = Utils::ChildRecords::Add()) selected_ = id;
    UpdateContent();
}

void PopupProfiles::OnClickBtnRemove() {
    // The first child holds the progress from before there were children; they stay.
    if (selected_ == 1 || !confirmRemove) return;
    for (const auto& c : children_)
        if (c.id == selected_ && confirmText)
            confirmText->text = Texts::Fill(Tr("Remove {0} and their records?"), {Utils::ChildName(c)});
    confirmRemove->setActive(true);
}

void PopupProfiles::OnClickBtnRemoveYes() {
    // Asked before the removal, while the records can still name the removed child as the one
    // playing.
    const bool wasPlaying = Utils::ChildRecords::Current().id == selected_;
    Utils::ChildRecords::Remove(selected_);
    // Child 1 is there to fall back on, since OnClickBtnRemove never offers to remove it.
    if (wasPlaying) SwitchChild(1);
    selected_ = Utils::ChildRecords::Current().id;
    if (confirmRemove) confirmRemove->setActive(false);
    UpdateContent();
}

void PopupProfiles::OnClickBtnRemoveNo() {
    if (confirmRemove) confirmRemove->setActive(false);
}

}  // namespace corvane::Sumvale::UI
