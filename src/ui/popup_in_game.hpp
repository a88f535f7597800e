#pragma once
// The board over the battlefield: title, question, counters, timer and the pause button.
#include <string>

#include "core/enums.hpp"
#include "ui/popup_base.hpp"

class Quest;

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace corvane::Sumvale::UI {

class PopupInGame : public PopupBase {
public:
    engine::Text* questText = nullptr;
    engine::Text* timmerText = nullptr;
    engine::Image* progressImage = nullptr;
    engine::Text* titleText = nullptr;
    // Its parent node is the saucer-counter panel.
    engine::Text* remainUfoText = nullptr;
    engine::Text* remainWonderText = nullptr;
    engine::Node* btnPlay = nullptr;
    engine::Node* btnPause = nullptr;
    bool gamePaused = false;

    void OnShowing() override;
    void ShowNextQuest(const Quest& quest);
    void HideQuest();
    void UpdateBoardInfo(int killedUfo, int remainWonder);
    void UpdateRemainWonder(int remainWonder);
    void UpdateTimmerBar(float remainTime, float percentToUpate);
    void OnClickBtnPause();
    // The question, pressed: read aloud again; never an answer.
    void OnClickBtnQuestion();
    static std::string GetQuestTypeString(QuestType questType);
    // "a op b", or "a op b op c" for a three-number question.
    static std::string QuestLine(const Quest& quest);
    // Minutes and seconds, "mm : ss".
    static std::string TimerLine(float remainTime);
};

}  // namespace corvane::Sumvale::UI
