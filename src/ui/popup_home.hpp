#pragma once
// The home screen: play, practice, settings and feedback, and a note for the grown-ups when the
// saved progress could not be read or saved.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/popup_base.hpp"

namespace engine {
class Text;
}

namespace corvane::Sumvale::UI {

class ChildBadge;

class PopupHome : public PopupBase {
public:
    engine::Node* noticePanel = nullptr;
    std::vector<engine::Text*> noticeLines;
    static constexpr size_t kNoticeLineLength = 44;
    // Who is playing, on the button that opens the children's picker.
    ChildBadge* childBadge = nullptr;
    engine::Text* childName = nullptr;

    void OnShowing() override;
    void OnClickBtnPlay();
    void OnClickBtnPractice();
    void OnClickBtnSetting();
    void OnClickBtnFeedback();
    void OnClickBtnParents();
    void OnClickBtnProfile();
    void UpdateContent() override;

    // Breaks `text` into lines of at most `length` characters, at spaces or after a '/'
    // (a long path breaks between its folders), hard where neither comes in time.
    static std::vector<std::string> WrapNotice(const std::string& text, size_t length);

private:
    // Each problem is told once, at the first showing of the home screen after it happened.
    void ShowNewProblems();
    size_t _problemsTold = 0;
    bool _askedWhoPlays = false;
    std::string _recordsProblemTold;
};

}  // namespace corvane::Sumvale::UI
