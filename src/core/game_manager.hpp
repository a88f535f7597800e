#pragma once
// The one central controller of the game scene: the hub every component reaches the
// others through, the player's current choice, the phase of the level and the shot lock.
#include <functional>

#include "core/enums.hpp"
#include "core/practice_round.hpp"
#include "engine/node.hpp"
#include "services/answer_records.hpp"

namespace corvane::Sumvale::GamePlay {
class FxManager;
}

namespace corvane::Sumvale::UI {
class UiManager;
}

namespace corvane::Sumvale::Utils {
class AdsManager;
}

namespace corvane::Sumvale::Core {

class LevelManager;
class SoundManager;

class GameManager : public engine::Component {
public:
    static GameManager* Instance;

    UI::UiManager* uiManager = nullptr;
    LevelManager* levelManager = nullptr;
    SoundManager* soundManager = nullptr;
    GamePlay::FxManager* fxManager = nullptr;
    Utils::AdsManager* adsManager = nullptr;
    GameState currentGameState = GameState::PREPARE;
    int currentSessionChoosingGrade = 0;
    int currentSessionChoosingLevel = 0;
    GameMode currentGameMode = GameMode::EASY;
    bool videoRewardIsLoaded = false;
    std::function<void()> rewardedAdCallback;
    bool currentAswerIsTrue = false;
    bool allowToFire = false;
    // Game time the shot lock last opened at: an answer's seconds count from then when the
    // question was already up.
    double shotLockOpenedAt = 0;
    // A time budget per level that nothing counts down yet (kept for a future time limit).
    float timeDistanceToEndGame = 60;
    float timeToEndGame = 0;
    // Game time the level in play started at (its first stage), below 0 when none is.
    double levelStartedAt = -1;
    // The practice round in play, or the one whose end box is up; inactive otherwise.
    PracticeRound practice;

    void onCreated() override;
    void onSetUp() override;
    void onDestroyed() override;

    void PrepareGame(bool prepareForBossLevel = false);
    void StartGame();
    void EndGame(EndGameType type);
    // Going home from a level or its end screen: the level stops, and whatever would still
    // carry it on (the next stage waiting behind the fade, the boss's timelines) is dropped.
    void AbandonLevel();
    // A practice round of `grade` on the field, behind the fade, as a level starts; the grade
    // is remembered as the child's last practised.
    void StartPractice(int grade);
    // The round's last question is answered: its end box follows the level pause.
    void FinishPractice();
    bool IsPracticing() const { return practice.active(); }
    // The shot or the attack is over: the next press may fire.
    void OpenShotLock();
    bool IsVideoRewardReady() const;
    void ShowAdsInter(std::function<void()> callback);

private:
    void OnPrepareStep();
    bool practicePending_ = false;
    int practiceGrade_ = 0;
    // The level's end for the parents' corner, once.
    void RecordLevelEnd(Utils::LevelOutcome outcome);
};

}  // namespace corvane::Sumvale::Core
