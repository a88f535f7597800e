/*
 * Carries a level through its phases and reports how it ends. PrepareGame starts the fade, whose
 * callback OnPrepareStep sets the state to PREPARE and lets the board and the level manager set
 * up; StartGame then opens play, and EndGame or AbandonLevel stops it. A practice round takes the
 * same road, marked by a pending flag that the prepare step consumes. The linked parts are plain
 * pointers that may be null, so each is tested before it is used.
 */
#include "core/game_manager.hpp"

#include "core/game_base.hpp"
#include "core/level_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/number_text.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "gameplay/boss_level_manager.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/child_records.hpp"
#include "ui/fading.hpp"
#include "ui/popups.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::Core {

GameManager* GameManager::Instance = nullptr;

void GameManager::onCreated() {
    world().platform().setTargetFrameRate(60);
    Instance = this;
}

void GameManager::onDestroyed() {
    // Cleared only while it still points here, so a manager created later keeps its place when the
    // older one goes.
    if (Instance == this) Instance = nullptr;
}

void GameManager::onSetUp() {
    if (uiManager && uiManager->popupHome) uiManager->popupHome->Show();
    const auto& platform = world().platform();
    // The screen's shape measured against 9:16: 1080 x 1920 gives 1.0 and a view size of 5.8,
    // while the taller 1080 x 2400 gives 0.8 and the larger 6.0.
    float ratio = static_cast<float>(platform.screenWidth() * 16) / static_cast<float>(platform.screenHeight() * 9);
    world().log().debug(engine::ShortestText(ratio));
    world().camera().setOrthographicSize(ratio < 0.9f ? 6.0f : 5.8f);
}

void GameManager::PrepareGame(bool prepareForBossLevel) {
    if (levelManager) levelManager->_isFightingWithBoss = prepareForBossLevel;
    if (UI::Fading::Instance) UI::Fading::Instance->FadingIn([this] { OnPrepareStep(); });
}

void GameManager::OnPrepareStep() {
    currentGameState = GameState::PREPARE;
    if (practicePending_) {
        // Used up here, so the next prepare without StartPractice takes the other branch and ends
        // the round. Either branch must come before LevelManager::OnPrepareGame, which asks
        // IsPracticing and draws the first question.
        practicePending_ = false;
        const engine::PreferenceStore* prefs = GameBase::Store();
        practice.Start(practiceGrade_, prefs ? prefs->getInt(kFluencySecondsKey) : 0,
                       Utils::ChildRecords::Answers(Utils::ChildRecords::Current().id), world().random().next(),
                       world().clock().time(), Utils::ChildRecords::NowMs());
    } else {
        practice.Stop();
    }
    // Nothing counts this budget down yet; it is kept for a future time limit.
    const int levelGroup = (currentSessionChoosingLevel - 1) / 5;
    // Levels 1 to 5 get 120 and 6 to 10 get 180; in practice the level is 0, and -1 / 5 truncates
    // to 0, which gives 120 too.
    timeDistanceToEndGame = static_cast<float>(levelGroup * 60 + 120);
    // The boss stage keeps the first stage's start, so the recorded seconds span both.
    if (levelManager && !levelManager->_isFightingWithBoss && !practice.active())
        levelStartedAt = world().clock().time();
    if (uiManager) uiManager->OnPrepareGame();
    if (levelManager) levelManager->OnPrepareGame();
}

void GameManager::RecordLevelEnd(Utils::LevelOutcome outcome) {
    // The start time doubles as the once-only guard: it is reset below, so going home from an end
    // screen records no second outcome.
    if (levelStartedAt < 0) return;
    Utils::LevelEndRecord r;
    r.grade = currentSessionChoosingGrade;
    r.level = currentSessionChoosingLevel;
    r.mode = currentGameMode;
    r.outcome = outcome;
    r.seconds = world().clock().time() - levelStartedAt;
    levelStartedAt = -1;
    Utils::ChildRecords::RecordLevelEnd(r);
}

void GameManager::StartGame() {
    if (soundManager) soundManager->PlayBackgroundSound(SoundType::BG_SOUND_INGAME);
    currentGameState = GameState::PLAYING;
    timeToEndGame = timeDistanceToEndGame;
    currentAswerIsTrue = false;
    // The first question was stamped while preparing; this later stamp makes its answer's seconds
    // count from the start of play.
    OpenShotLock();
    if (levelManager) levelManager->OnStartGame();
}

void GameManager::EndGame(EndGameType type) {
    currentGameState = GameState::STOP;
    if (levelManager) levelManager->OnEndGame();
    RecordLevelEnd(type == EndGameType::WIN ? Utils::LevelOutcome::WON : Utils::LevelOutcome::LOST);
    if (type != EndGameType::WIN) {
        Utils::AnalyticsManager::LogEventLevelFailed(currentSessionChoosingGrade, currentSessionChoosingLevel);
        if (uiManager && uiManager->popupEndgameLose) uiManager->popupEndgameLose->Show();
        return;
    }
    Utils::AnalyticsManager::LogEventLevelCompleted(currentSessionChoosingGrade, currentSessionChoosingLevel);
    if (uiManager && uiManager->popupEndgameWin) uiManager->popupEndgameWin->Show();
    // Winning level 5 opens level 6 of the same grade.
    GameBase::SetUnlockedLevel(currentSessionChoosingGrade, currentSessionChoosingLevel + 1, true);
}

void GameManager::StartPractice(int grade) {
    currentSessionChoosingGrade = grade;
    // Level 0 stands for practice. The round itself starts only behind the fade, in OnPrepareStep.
    currentSessionChoosingLevel = 0;
    GameBase::LastPracticeGrade(grade);
    practiceGrade_ = grade;
    practicePending_ = true;
    PrepareGame(false);
}

void GameManager::FinishPractice() {
    currentGameState = GameState::STOP;
    if (levelManager) levelManager->AfterPracticeRound();
}

void GameManager::AbandonLevel() {
    currentGameState = GameState::STOP;
    // Without this, a round dropped during the fade would turn the next level prepared into
    // practice.
    practicePending_ = false;
    practice.Stop();
    RecordLevelEnd(Utils::LevelOutcome::LEFT);
    if (levelManager) {
        if (levelManager->bossLevelManager) levelManager->bossLevelManager->CancelTimelines();
        levelManager->OnEndGame();
    }
    if (UI::Fading::Instance) UI::Fading::Instance->CancelFadingIn();
}

void GameManager::OpenShotLock() {
    allowToFire = true;
    shotLockOpenedAt = world().clock().time();
}

bool GameManager::IsVideoRewardReady() const { return videoRewardIsLoaded; }

void GameManager::ShowAdsInter(std::function<void()> callback) {
    // With no ads manager the callback runs at once, so whatever waits for the ad still goes on.
    if (adsManager) adsManager->ShowInter(std::move(callback));
    else if (callback) callback();
}

}  // namespace corvane::Sumvale::Core
