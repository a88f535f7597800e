#pragma once
// Who is playing: up to six children, each a picture and maybe a name. A tap on a child
// switches to them; adding and removing a child (after the parent gate) sit in the same
// popup, managing.
#include <string>
#include <vector>

#include "services/answer_records.hpp"
#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class ChildBadge;

class PopupProfiles : public PopupBase {
public:
    struct ChildSlot {
        engine::Node* button = nullptr;
        ChildBadge* badge = nullptr;
        engine::Text* name = nullptr;
    };
    std::vector<ChildSlot> slots;
    engine::Text* titleText = nullptr;
    // Said when the records hold more children than the picker shows.
    engine::Text* moreText = nullptr;
    engine::Node* btnManage = nullptr;
    engine::Node* managing = nullptr;  // add and remove
    engine::Node* confirmRemove = nullptr;
    engine::Text* confirmText = nullptr;

    // Switches to the child as the picker does (their settings, music and progress); false
    // for a child who is not there.
    static bool SwitchChild(int id);

    void ShowManaging(bool manage);
    void OnShowing() override;
    void UpdateContent() override;
    void OnClickChild(int slot);
    void OnClickBtnManage();
    void OnClickBtnAdd();
    void OnClickBtnRemove();
    void OnClickBtnRemoveYes();
    void OnClickBtnRemoveNo();
    // Naming the chosen child: a tap starts it, typing (a keyboard's text) fills it, a
    // second tap or Enter keeps the name. The typed text comes through TypeText; false
    // when no name is being typed. '\b' takes the last character back.
    void OnClickBtnName();
    bool TypeText(const std::string& text);
    bool isNaming() const { return naming_ != 0; }
    void OnClickBtnClose() { Hide(); }

    bool isManaging() const { return manage_; }
    int selected() const { return selected_; }

private:
    std::vector<Utils::ChildProfile> children_;
    bool manage_ = false;
    int selected_ = 1;
    int naming_ = 0;
    std::string typed_;
};

}  // namespace corvane::Sumvale::UI
