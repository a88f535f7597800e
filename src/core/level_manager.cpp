/*
 * Runs the field of a level: it fills the slots with saucers or, in a boss stage, number boards,
 * keeps the one current question, and decides when a stage is won or lost. OnPrepareGame clears
 * the old stage and draws the first question, OnStartGame makes the first spawns and starts the
 * repeating spawn tick, and OnEndGame cancels it. Answers are recorded against lastQuest, so
 * recording must come before the next question replaces it. The phase and the shot lock live in
 * GameManager. Delayed steps compare endCount_ with the value they captured, so ending the level
 * drops them.
 */
#include "core/level_manager.hpp"

#include <algorithm>

#include "core/game_base.hpp"
#include "core/game_links.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/number_text.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/boss_level_manager.hpp"
#include "gameplay/fx_manager.hpp"
#include "gameplay/result_board.hpp"
#include "gameplay/ufo.hpp"
#include "gameplay/wonder.hpp"
#include "services/child_records.hpp"
#include "questions/practice_facts.hpp"
#include "ui/fading.hpp"
#include "ui/popups.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::Core {

namespace {

constexpr float kMinimumSlotDistance = 1.5f;
// Random tries at a free boss slot before GetNewUfo scans the slots in order.
constexpr int kBossSlotDraws = 51;
constexpr float kBoardStartScale = 0.05f;
constexpr float kBoardEndScale = 0.08f;
constexpr float kBoardGrowTime = 0.25f;
constexpr float kSpawnFirst = 1.0f;
constexpr float kSpawnEvery = 3.0f;

// The board that carries a slot's number text in a boss stage.
engine::Node* BoardOf(const UfoStartPos& slot) { return slot.text ? slot.text->node().parent() : nullptr; }

// The in-game board, when the scene has one.
UI::PopupInGame* InGameBoard() {
    UI::UiManager* ui = Ui();
    return ui ? ui->popupInGame : nullptr;
}

}  // namespace

// Without a GameManager the component's own questionGrade decides, so questions can be made in a
// scene that has no controller.
int LevelManager::QuestionGradeIndex() const {
    return GameManager::Instance ? GameManager::Instance->currentSessionChoosingGrade : questionGrade;
}

int LevelManager::QuestionLevelIndex() const {
    return GameManager::Instance ? GameManager::Instance->currentSessionChoosingLevel : questionLevel;
}

void LevelManager::onCreated() { SetQuestionRandom(&world().random()); }

void LevelManager::onSetUp() {
    SetQuestionRandom(&world().random());
    if (bossGroup) bossGroup->setActive(false);
}

void LevelManager::onFrame(float deltaTime) {
    auto* gm = GameManager::Instance;
    const bool open = gm && gm->allowToFire && gm->currentGameState == GameState::PLAYING;
    if (open != lockSeenOpen_) {
        // Reacts to the lock's changes, not its state. If it closes on question 7 and reopens
        // still on 7, the question is read again; if the number has moved to 8, OnGoToNextQuest
        // has already dealt with reading the new one.
        if (!open) lockClosedOn_ = questionNumber_;
        else if (lockClosedOn_ == questionNumber_ && !questHidden_) SpeakQuestAgain();
        lockSeenOpen_ = open;
    }
    // Practice has no countdown: no saucer ever attacks on its own.
    if (!open || gm->IsPracticing()) return;
    _timeRemainToAutoAttack -= deltaTime;
    // Held at 0 rather than refilled: AutoAttack is tried on every open frame until the lock
    // closes or ResetAutoAttackTimmer runs, so a frame in which no saucer can attack does not lose
    // the attack.
    if (_timeRemainToAutoAttack < 0) _timeRemainToAutoAttack = 0;
    if (_timeRemainToAutoAttack <= 0) AutoAttack();
}

void LevelManager::OnPrepareGame() {
    auto* gm = GameManager::Instance;
    if (gm) {
        switch (gm->currentGameMode) {
            case GameMode::EASY: _timeDistanceAutoAttack = static_cast<float>(GameBase::AutoAttackTimeEasy()); break;
            case GameMode::NORMAL:
                _timeDistanceAutoAttack = static_cast<float>(GameBase::AutoAttackTimeNormal());
                break;
            case GameMode::HARD: _timeDistanceAutoAttack = static_cast<float>(GameBase::AutoAttackTimeHard()); break;
            // The old interval may stay, since onFrame returns before the countdown in practice.
            case GameMode::PRACTICE: break;
        }
    }
    resultListOnScreen.clear();
    practiceAnswers.clear();
    hintUntil_ = -1;
    if (gm && gm->IsPracticing()) {
        for (const Fact& fact : PracticeFacts(gm->practice.grade())) practiceAnswers.push_back(fact.answer());
        std::sort(practiceAnswers.begin(), practiceAnswers.end());
        // unique drops only neighbouring duplicates, hence the sort first: 6, 4, 6 becomes 4, 6, 6
        // and then 4, 6.
        practiceAnswers.erase(std::unique(practiceAnswers.begin(), practiceAnswers.end()), practiceAnswers.end());
    }
    // A boss stage continues the same level, so the aliens and the landmarks stay as the first
    // stage left them.
    if (!_isFightingWithBoss) {
        for (size_t i = 0; i < alienList.size(); ++i) {
            if (engine::Node* alien = alienList[i].get()) {
                alien->setActive(false);
                // Hidden at once, then destroyed with growing delays: 0.5, 0.6, 0.7 and so on.
                alien->destroy(0.5f + 0.1f * static_cast<float>(i));
            }
        }
        alienList.clear();
    }
    for (size_t i = 0; i < ufoList.size(); ++i) {
        if (GamePlay::Ufo* ufo = ufoList[i].get()) {
            // Cleared away: nothing it was still going to do (free its slot, strike a
            // landmark, leave) happens in the new level.
            world().tweens().killAll(ufo->node());
            ufo->node().setActive(false);
            ufo->node().destroy(0.5f + 0.1f * static_cast<float>(i));
        }
    }
    ufoList.clear();
    if (!_isFightingWithBoss)
        for (auto* wonder : wonderList) wonder->OnPrepareGame();
    for (auto& slot : ufoStartPosList) {
        slot->Clear();
        if (engine::Node* board = BoardOf(*slot)) board->setActive(false);
    }
    _timeRemainToAutoAttack = _timeDistanceAutoAttack;
    // Must be cleared before the next call, which shows and speaks the question only while this
    // flag is off.
    questHidden_ = false;
    OnGoToNextQuest();
    if (_isFightingWithBoss) {
        if (bossGroup) bossGroup->setActive(true);
        if (bossLevelManager) bossLevelManager->OnPrepareGame();
    } else if (bossGroup) {
        bossGroup->setActive(false);
    }
    // Last of all, so the fade lifts on a field that is already cleared and holds its question.
    if (UI::Fading::Instance) UI::Fading::Instance->FadingOut({});
}

void LevelManager::OnStartGame() {
    killedEnemiesCount = 0;
    if (!_isFightingWithBoss) {
        if (!ufoStartPosList.empty()) {
            UfoStartPos* first = ufoStartPosList[0].get();
            // Taken before the spawn, because GetNewUfo1 copies the slot's current holder into the
            // saucer as its ticket.
            first->Take();
            GetNewUfo1(first->startPos->position(), first, true);
        }
        GetNewUfo();
        GetNewUfo();
    } else {
        GetNewUfo();
        GetNewUfo();
        GetNewUfo();
    }
    // Registered under this component, which is how cancelAll in OnEndGame finds and stops it.
    world().timers().repeat(this, kSpawnFirst, kSpawnEvery, [this] { GetNewUfo(); });
}

void LevelManager::OnEndGame() {
    // Makes every pause begun earlier stale. A follow-up to this very end must therefore call
    // AfterLevelPause after OnEndGame, not before, or it would be dropped too.
    ++endCount_;
    HideQuestUntilNextStage();
    _isFightingWithBoss = false;
    world().timers().cancelAll(this);
}

// Draws the next question, from the practice round or from the generator, and makes it the current
// one. While hidden, a question is still drawn and numbered but neither shown nor spoken.
void LevelManager::OnGoToNextQuest() {
    auto* gm = GameManager::Instance;
    const bool practice = gm && gm->IsPracticing();
    std::optional<Quest> next;
    if (practice) {
        // A round hands out questions only while preparing or playing. No question during play
        // means the round is over; in any other state the call simply ends.
        if (gm->currentGameState == GameState::PREPARE || gm->currentGameState == GameState::PLAYING)
            next = gm->practice.Next(world().clock().time(), Utils::ChildRecords::NowMs());
        if (!next) {
            if (gm->currentGameState == GameState::PLAYING) gm->FinishPractice();
            return;
        }
    } else {
        next = GenNewQues(lastQuest);
    }
    if (!next) return;
    lastQuest = *next;
    ++questionNumber_;
    if (UI::PopupInGame* board = InGameBoard(); board && !questHidden_) {
        board->ShowNextQuest(lastQuest);
        if (SoundManager* sound = Sound()) sound->SpeakQuestion(lastQuest);
    }
    questShownAt_ = world().clock().time();
    if (practice) PutAnswerOnTheField();
    world().log().debug(std::to_string(lastQuest.firstNum) + " " + ToString(lastQuest.type) + " " +
                        std::to_string(lastQuest.secondNum) + "|_timeRemainToAutoAttack" +
                        engine::ShortestText(_timeRemainToAutoAttack));
}

// The round picks practice questions without looking at the field, so this makes sure a shot can
// answer them. If 3 x 4 comes up while the saucers hold 8 and 15, the first living one with a
// visible number is changed to 12. With no such saucer nothing changes.
void LevelManager::PutAnswerOnTheField() {
    const int32_t answer = lastQuest.result();
    if (std::find(resultListOnScreen.begin(), resultListOnScreen.end(), answer) != resultListOnScreen.end()) return;
    for (auto& handle : ufoList) {
        GamePlay::Ufo* ufo = handle.get();
        if (!ufo || ufo->state != LevelObjectState::LIVING || !ufo->answerText ||
            !ufo->answerText->node().activeInHierarchy())
            continue;
        // The old number leaves the on-screen list as the new one enters, so the list keeps
        // matching what the saucers show.
        RemoveNumberOnScreen(ufo->holdingNumber);
        resultListOnScreen.push_back(answer);
        ufo->ShowNumber(answer);
        return;
    }
}

void LevelManager::OnPracticeMiss() {
    // Set before the board is updated, so HintShown already holds when the board redraws.
    hintUntil_ = world().clock().time() + PracticeRound::kHintSeconds;
    if (UI::PopupInGame* board = InGameBoard()) board->UpdateBoardInfo(killedEnemiesCount, StandingWonders());
    world()
        .tweens()
        .sequence(node())
        .appendInterval(PracticeRound::kHintSeconds)
        .appendCallback([this, endCount = endCount_] {
            auto* gm = GameManager::Instance;
            // The hint may outlast the round: after an end or a change of state the callback must
            // neither reopen the lock nor draw a question.
            if (endCount != endCount_ || !gm || gm->currentGameState != GameState::PLAYING) return;
            hintUntil_ = -1;
            // The lock opens and the question changes in the same callback, so onFrame sees a new
            // question number and does not read the question twice.
            gm->OpenShotLock();
            OnGoToNextQuest();
        });
}

bool LevelManager::HintShown() const { return hintUntil_ > world().clock().time() && !questHidden_; }

void LevelManager::AfterPracticeRound() {
    // Comes first, since the pause below captures the count that this call raises.
    OnEndGame();
    AfterLevelPause([] {
        if (UI::UiManager* ui = Ui(); ui && ui->popupPracticeEnd) ui->popupPracticeEnd->Show();
    });
}

void LevelManager::SpeakQuestAgain() {
    auto* gm = GameManager::Instance;
    if (!gm || gm->currentGameState != GameState::PLAYING || questHidden_) return;
    if (SoundManager* sound = Sound()) sound->SpeakQuestion(lastQuest);
}

void LevelManager::RecordAnswer(int given, Utils::AnswerKind kind) { Record(given, kind); }

void LevelManager::RecordTimeout() { Record(std::nullopt, Utils::AnswerKind::TIMEOUT); }

// Builds one record from the current question and the controller's state, then passes it to the
// child's records and, in practice, to the round. The seconds start at the later of two times: a
// question shown at 10 whose lock reopened at 14 after a miss, answered at 17, took 3.
void LevelManager::Record(std::optional<int> given, Utils::AnswerKind kind) {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    Utils::AnswerRecord r;
    const bool practice = gm->IsPracticing();
    r.grade = gm->currentSessionChoosingGrade;
    r.level = practice ? 0 : gm->currentSessionChoosingLevel;
    r.mode = practice ? GameMode::PRACTICE : gm->currentGameMode;
    r.practice = practice;
    r.missingFactor = lastQuest.missingFactor;
    r.afterHint = practice && gm->practice.afterHint();
    r.operation = lastQuest.type;
    r.firstNum = lastQuest.firstNum;
    r.secondNum = lastQuest.secondNum;
    if (lastQuest.additionQuest) r.thirdNum = lastQuest.additionQuest->secondNum;
    r.result = lastQuest.result();
    r.tapped = given;
    // An empty optional equals no number, so a timeout is never right.
    r.right = given == r.result;
    // From the question or, when an attempt at it came before, the lock reopening after it.
    r.seconds = world().clock().time() - std::max(questShownAt_, gm->shotLockOpenedAt);
    r.boss = _isFightingWithBoss && !practice;
    r.kind = kind;
    Utils::ChildRecords::RecordAnswer(r);
    // Told last, so the record, its hint flag included, describes the round as it stood when the
    // answer came.
    if (practice) gm->practice.Answer(r.right, r.seconds, Utils::ChildRecords::NowMs());
}

void LevelManager::HideQuestUntilNextStage() {
    questHidden_ = true;
    // Moves the number on though no question follows, so a lock reopening later does not match
    // lockClosedOn_ and read the hidden question aloud.
    ++questionNumber_;
    if (UI::PopupInGame* board = InGameBoard()) board->HideQuest();
}

// Ends the level as lost once no landmark is LIVING; a single living one keeps it going. Returns
// true only for the call that ends it.
bool LevelManager::OnCheckEndGame() {
    auto* gm = GameManager::Instance;
    if (!gm || gm->currentGameState != GameState::PLAYING) return false;
    for (auto* wonder : wonderList)
        if (wonder->state == WonderState::LIVING) return false;
    // Stops the game at once, before the pause, so further hits during the pause return at the top
    // and cannot end the level twice.
    gm->currentGameState = GameState::STOP;
    OnEndGame();
    AfterLevelPause([] {
        if (GameManager::Instance) GameManager::Instance->EndGame(EndGameType::LOSE);
    });
    return true;
}

void LevelManager::OnKillOneEnemy(bool oneEnemyIsKilled) {
    auto* gm = GameManager::Instance;
    if (_isFightingWithBoss || !gm || gm->currentGameState != GameState::PLAYING) return;
    // Called with false, this only refreshes the board and checks the target again.
    if (oneEnemyIsKilled) ++killedEnemiesCount;
    if (UI::PopupInGame* board = InGameBoard()) board->UpdateBoardInfo(killedEnemiesCount, StandingWonders());
    if (gm->IsPracticing()) return;  // a round counts questions, not saucers
    const int level = gm->currentSessionChoosingLevel;
    if (killedEnemiesCount < KillTarget(level)) return;
    // Every fifth level has a boss stage: reaching the target on level 4 wins outright, while on 5
    // or 10 the boss follows.
    if (level % 5 != 0) {
        gm->currentGameState = GameState::STOP;
        OnEndGame();
        AfterLevelPause([] {
            if (GameManager::Instance) GameManager::Instance->EndGame(EndGameType::WIN);
        });
        return;
    }
    // The boss stage follows: every saucer still flying goes down at once. The spawn tick
    // keeps running and now follows the boss-stage rule until the stage is prepared.
    _isFightingWithBoss = true;
    HideQuestUntilNextStage();
    // The boss flag is already set, so any report from these deaths back to OnKillOneEnemy returns
    // at its first check and cannot start the stage again.
    for (size_t i = 0; i < ufoList.size(); ++i) {
        GamePlay::Ufo* ufo = ufoList[i].get();
        if (ufo && ufo->state == LevelObjectState::LIVING) ufo->OnDeath();
    }
    // The state stays PLAYING and endCount_ is untouched here, so the boss stage is dropped only
    // if the level is ended meanwhile, for instance by going home.
    AfterLevelPause([] {
        if (GameManager::Instance) GameManager::Instance->PrepareGame(true);
    });
}

int LevelManager::StandingWonders() const {
    int standing = 0;
    for (const auto* wonder : wonderList)
        if (wonder->IsStanding()) ++standing;
    return standing;
}

void LevelManager::ShowStandingWonders() {
    if (UI::PopupInGame* board = InGameBoard()) board->UpdateRemainWonder(StandingWonders());
}

// Runs the call after kLevelPause unless the level has ended again since. If the count was 3 when
// the pause began and AbandonLevel raises it to 4, the call is skipped and no end box appears over
// the home screen.
void LevelManager::AfterLevelPause(std::function<void()> call) {
    world()
        .tweens()
        .sequence(node())
        .appendInterval(kLevelPause)
        .appendCallback([this, endCount = endCount_, call = std::move(call)] {
            if (endCount == endCount_) call();
        });
}

void LevelManager::ShowRightAnswer() {
    GamePlay::FxManager* fx = Fx();
    if (!fx) return;
    const int32_t result = lastQuest.result();
    // Boss-stage numbers stand on the slots' boards, the others on the saucers. Each match found
    // is marked, not just the first.
    if (_isFightingWithBoss) {
        for (auto& slot : ufoStartPosList) {
            engine::Node* board = BoardOf(*slot);
            auto* resultBoard = board ? board->getComponent<GamePlay::ResultBoard>() : nullptr;
            // The active check matters: a board hidden by OnPrepareGame still carries its old
            // holdingNumber.
            if (resultBoard && board->activeInHierarchy() && resultBoard->holdingNumber == result)
                fx->SpawnFxRightAnswer(slot->text->node());
        }
        return;
    }
    for (auto& handle : ufoList) {
        GamePlay::Ufo* ufo = handle.get();
        if (!ufo || !ufo->answerText || ufo->state != LevelObjectState::LIVING) continue;
        engine::Node& number = ufo->answerText->node();
        if (number.activeInHierarchy() && ufo->holdingNumber == result) fx->SpawnFxRightAnswer(number);
    }
}

void LevelManager::ResetAutoAttackTimmer() { _timeRemainToAutoAttack = _timeDistanceAutoAttack; }

void LevelManager::AutoAttack() {
    auto* gm = GameManager::Instance;
    // Tested here as well as in onFrame, so a call from elsewhere cannot attack behind a closed
    // lock.
    if (!gm || gm->currentGameState != GameState::PLAYING || !gm->allowToFire) return;
    // The attack answers for the child, once; the saucer it sends records nothing itself.
    if (_isFightingWithBoss) {
        if (!bossLevelManager) return;
        RecordTimeout();
        bossLevelManager->OnAutoAttack();
        return;
    }
    const int32_t result = lastQuest.result();
    for (size_t i = 0; i < ufoList.size(); ++i) {
        GamePlay::Ufo* ufo = ufoList[i].get();
        if (!ufo || ufo->state == LevelObjectState::DEATH) continue;
        // The first saucer with a wrong number attacks; one holding the right answer is passed
        // over and stays available to the child. The timeout is recorded first, while lastQuest is
        // still the question that ran out.
        if (ufo->holdingNumber != result) {
            RecordTimeout();
            ufo->OnAutoAttack();
            return;
        }
    }
}

// Fills at most one slot per call, and none when all are taken. Ordinary stages take the first
// suitable slot in list order and put a saucer there; boss stages take a random free slot and
// raise its number board.
void LevelManager::GetNewUfo() {
    if (ufoStartPosList.empty()) return;
    if (!_isFightingWithBoss) {
        bool anyOccupied = false;
        for (auto& slot : ufoStartPosList) anyOccupied = anyOccupied || slot->hasOneUfoOnThisPos;
        for (auto& candidate : ufoStartPosList) {
            if (candidate->hasOneUfoOnThisPos) continue;
            bool chosen = !anyOccupied;  // an empty field takes the first free slot
            const engine::Vec3 at = candidate->startPos->position();
            for (auto& other : ufoStartPosList) {
                if (chosen) break;
                // One occupied slot farther off than 1.5 is enough. With saucers at 0 and 5 on a
                // line, a free slot at 1 is 1 away from the first but 4 from the second, so it is
                // taken.
                if (other->hasOneUfoOnThisPos && (other->startPos->position() - at).length() > kMinimumSlotDistance)
                    chosen = true;
            }
            if (!chosen) continue;
            candidate->Take();
            GetNewUfo1(at, candidate.get(), true);
            return;
        }
        return;
    }
    const int count = static_cast<int>(ufoStartPosList.size());
    int index = 0;
    for (int draw = 0; draw < kBossSlotDraws; ++draw) {
        index = world().random().range(0, count);
        if (!ufoStartPosList[static_cast<size_t>(index)]->hasOneUfoOnThisPos) break;
    }
    // The draws may all have hit taken slots: with 9 of 10 full, 51 misses happen about once in
    // 200 times. The scan then finds the first free slot, or gives up with -1.
    if (ufoStartPosList[static_cast<size_t>(index)]->hasOneUfoOnThisPos) {
        index = -1;
        for (int i = 0; i < count && index < 0; ++i)
            if (!ufoStartPosList[static_cast<size_t>(i)]->hasOneUfoOnThisPos) index = i;
        if (index < 0) return;
    }
    UfoStartPos& slot = *ufoStartPosList[static_cast<size_t>(index)];
    const int32_t number = FillNextNumber();
    // The ticket stands for this particular taking of the slot and goes to the board below, just
    // as a saucer gets the slot's holder.
    const uint64_t ticket = slot.Take();
    if (slot.text) slot.text->text = std::to_string(number);
    engine::Node* board = BoardOf(slot);
    if (!board) return;
    if (auto* resultBoard = board->getComponent<GamePlay::ResultBoard>()) {
        resultBoard->ufoStartPos = &slot;
        resultBoard->slotTicket = ticket;
        resultBoard->holdingNumber = number;
    }
    // Shrunk before it is switched on, so a reused board does not flash at the size its last
    // growth left.
    board->setLocalScale({kBoardStartScale, kBoardStartScale, kBoardStartScale});
    board->setActive(true);
    world().tweens().scale(*board, kBoardEndScale, kBoardGrowTime);
}

// Creates one of the two saucer kinds with even odds and ties it to the slot. The slot is not
// taken here: the caller does that first. A null slot gives ticket 0, and a prefab without a Ufo
// component gives null.
GamePlay::Ufo* LevelManager::GetNewUfo1(engine::Vec3 position, UfoStartPos* slot, bool isAutoSetup) {
    ufoToSpawn = world().random().range(0, 2) == 1 ? ufoToSpawn1 : ufoToSpawn2;
    engine::Node& node = scene().instantiate(ufoToSpawn, position);
    auto* ufo = node.getComponent<GamePlay::Ufo>();
    if (!ufo) return nullptr;
    ufo->ufoStartPos = slot;
    // The saucer holds the slot as it was last taken (for it, or for the board it stands in for).
    ufo->slotTicket = slot ? slot->holder : 0;
    // With isAutoSetup false, calling the saucer's OnPrepareGame is left to the caller.
    if (isAutoSetup) ufo->OnPrepareGame();
    return ufo;
}

}  // namespace corvane::Sumvale::Core
