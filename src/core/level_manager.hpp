#pragma once
// Runs one level from its preparation to its end: the field's lists, the current
// question (see LevelQuestions), the kill counter, the auto-attack countdown and the
// spawning of saucers and boss answer boards.
#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.hpp"
#include "engine/scene.hpp"
#include "gameplay/ufo_start_pos.hpp"
#include "questions/level_questions.hpp"
#include "services/answer_records.hpp"

namespace corvane::Sumvale::GamePlay {
class BossLevelManager;
class Rocket;
class Ufo;
class Wonder;
}  // namespace corvane::Sumvale::GamePlay

namespace corvane::Sumvale::Core {

class LevelManager : public engine::Component, public LevelQuestions {
public:
    GamePlay::Rocket* rocket = nullptr;
    std::vector<engine::Handle<GamePlay::Ufo>> ufoList;
    std::vector<GamePlay::Wonder*> wonderList;
    engine::Template ufoToSpawn;
    engine::Template ufoToSpawn1;
    engine::Template ufoToSpawn2;
    engine::Template alienToSpawn;
    engine::Node* bossGroup = nullptr;
    GamePlay::BossLevelManager* bossLevelManager = nullptr;
    // The spawn slots, owned here; saucers and boards point at them.
    std::vector<std::unique_ptr<UfoStartPos>> ufoStartPosList;
    std::vector<engine::Handle<engine::Node>> alienList;
    int32_t killedEnemiesCount = 0;
    float _timeRemainToAutoAttack = 0;
    float _timeDistanceAutoAttack = 5;
    bool _isFightingWithBoss = false;

    // Kill target: 2 x level + 4. Level pause before the end screen or the boss stage.
    static int KillTarget(int levelIndex) { return (levelIndex + 2) * 2; }
    static constexpr float kLevelPause = 0.5f;

    void onCreated() override;
    void onSetUp() override;
    void onFrame(float deltaTime) override;

    void OnPrepareGame();
    void OnStartGame();
    void OnEndGame();
    void OnGoToNextQuest();
    // Once the level is decided no saucer can answer the question: it stays off the board
    // until the next stage asks its first.
    void HideQuestUntilNextStage();
    bool OnCheckEndGame();
    void OnKillOneEnemy(bool oneEnemyIsKilled = true);
    // Landmarks whose wreck has not shown yet, on the board's counter.
    int StandingWonders() const;
    void ShowStandingWonders();
    void ResetAutoAttackTimmer();
    // After a wrong answer: the saucer or board that carries the right one glows a moment.
    void ShowRightAnswer();
    void AutoAttack();
    bool IsFightingWithBoss() const { return _isFightingWithBoss; }
    // Counts the questions asked, so a typed answer or a repeat of the question knows
    // whether it still belongs to the one on the board.
    uint64_t QuestionNumber() const { return questionNumber_; }
    // The current question is on the board (not yet taken off by the end of a stage).
    bool QuestShown() const { return !questHidden_; }
    // Reads the question on the board aloud again (a press on it, or the lock reopening on it).
    void SpeakQuestAgain();
    // For the parents' corner: an answer the child gave to the question on the board (the
    // number tapped or typed), or the countdown running out before one came.
    void RecordAnswer(int given, Utils::AnswerKind kind);
    void RecordTimeout();
    // Practice: a wrong answer shows its hint, then the next question comes; the round's end
    // shows its box after the level pause.
    void OnPracticeMiss();
    void AfterPracticeRound();
    // The hint over the field while it shows: for the question on the board.
    bool HintShown() const;
    void SetIsFightingWithBoss(bool value) { _isFightingWithBoss = value; }

    // Spawning.
    void GetNewUfo();
    GamePlay::Ufo* GetNewUfo1(engine::Vec3 position, UfoStartPos* ufoStartPos, bool isAutoSetup = true);

    int QuestionGradeIndex() const override;
    int QuestionLevelIndex() const override;

private:
    // Runs `call` after the level pause, in game time, unless the level is ended again
    // meanwhile (the pause screen's home button): a level left behind shows no end screen.
    void AfterLevelPause(std::function<void()> call);
    void Record(std::optional<int> given, Utils::AnswerKind kind);
    uint64_t endCount_ = 0;
    bool questHidden_ = false;
    uint64_t questionNumber_ = 0;
    // The shot lock as last seen, and the question it closed on: a wrong answer or an attack
    // that leaves the same question up has it read again when the lock reopens.
    bool lockSeenOpen_ = false;
    uint64_t lockClosedOn_ = 0;
    double questShownAt_ = 0;  // game time (scaled), so a pause is not counted as thinking
    double hintUntil_ = -1;    // game time the practice hint goes at
    // A practice question's answer goes on a saucer that shows a board, when none carries it.
    void PutAnswerOnTheField();
};

}  // namespace corvane::Sumvale::Core
