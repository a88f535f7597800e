#pragma once
// Every popup of the game scene.
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "ui/popup_base.hpp"

class Quest;

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace corvane::Sumvale::UI {

class PopupHome : public PopupBase {
public:
    void OnShowing() override;
    void OnClickBtnPlay();
    void OnClickBtnSetting();
    void OnClickBtnFeedback();
};

class PopupSelectingGrade : public PopupBase {
public:
    std::vector<engine::Node*> btnList;
    void OnShowing() override;
    void OnShown() override;
    void OnSelectGrade(int grade);
    void OnClickBtnBack();
};

class PopupSelectLevel : public PopupBase {
public:
    std::vector<engine::Node*> levelItems;
    engine::Text* gradeText = nullptr;
    void OnShowing() override;
    void OnShown() override;
    void UpdateContent() override;
    void OnClickBtnBack();
    bool IsLevelUnlocked(int /*levelId*/) const { return true; }
    void OnClickLevel() {}

private:
    void OnClickLevelItem(int level);
};

class PopupSelectMode : public PopupBase {
public:
    engine::Text* levelText = nullptr;
    void OnShowing() override {}
    void OnClickBtnSelectMode(int gameMode);
    void OnClickBtnBack();
};

class PopupInGame : public PopupBase {
public:
    engine::Text* questText = nullptr;
    engine::Text* timmerText = nullptr;
    engine::Image* progressImage = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* remainUfoText = nullptr;
    engine::Text* remainWonderText = nullptr;
    engine::Node* btnPlay = nullptr;
    engine::Node* btnPause = nullptr;
    bool gamePaused = false;

    void OnShowing() override;
    void ShowNextQuest(const Quest& quest);
    void UpdateBoardInfo(int killedUfo, int remainWonder);
    void UpdateTimmerBar(float remainTime, float percentToUpate);
    void OnClickBtnPause();
    static std::string GetQuestTypeString(QuestType questType);
};

class PopupPause : public PopupBase {
public:
    void OnShowing() override {}
    void OnClickBtnContinue();
    void OnClickBtnHome();
};

class PopupEndgame : public PopupBase {
public:
    EndGameType type = EndGameType::WIN;
    void OnShown() override;
    void OnClickBtnHome();
    void OnClickBtnContinue();
};

class PopupSetting : public PopupBase {
public:
    engine::Node* btnBgSound = nullptr;
    engine::Node* btnFxSound = nullptr;
    engine::Node* btnVibration = nullptr;
    std::string androidStoreLink;
    std::string iosStoreLink;
    engine::Node* body = nullptr;

    void OnShowing() override;
    void OnShown() override;
    void UpdateContent() override;
    void ChangeBgSound();
    void ChangeFxSound();
    void ChangeVibration();
    void OnClickBtnRate();
    void OnClickBtnBack();
};

class PopupFeedback : public PopupBase {
public:
    std::string feedbackAddress;
    void OnClickBtnEmail();
    static std::string MyEscapeURL(const std::string& url);
};

}  // namespace corvane::Sumvale::UI
