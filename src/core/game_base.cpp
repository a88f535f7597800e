/*
 * Keeps settings, tuning values and level progress as integers in one preference store, shared
 * through a file-level pointer that Bind sets. The accessors build on ReadInt and WriteInt, so
 * until a store is bound reads give their defaults and writes are dropped. Level progress and the
 * last practice grade are flushed as soon as they are written; the other setters only hand the
 * value to the store.
 */
#include "core/game_base.hpp"

#include <array>

#include "engine/prefs.hpp"

namespace corvane::Sumvale::Core {

namespace {
// Borrowed, never deleted here: the store has to stay alive while bound, and Bind(nullptr)
// detaches it.
engine::PreferenceStore* g_store = nullptr;

int ReadInt(const std::string& key, int defaultValue) {
    return g_store ? g_store->getInt(key, defaultValue) : defaultValue;
}
void WriteInt(const std::string& key, int value) {
    if (g_store) g_store->setInt(key, value);
}
// Only a stored 1 counts as true. Any other stored number reads as false, even for a setting whose
// default is true.
bool ReadBool(const std::string& key, bool defaultValue) { return ReadInt(key, defaultValue ? 1 : 0) == 1; }
void WriteBool(const std::string& key, bool value) { WriteInt(key, value ? 1 : 0); }
void Flush() {
    if (g_store) g_store->flush();
}
}  // namespace

void GameBase::Bind(engine::PreferenceStore* store) { g_store = store; }
engine::PreferenceStore* GameBase::Store() { return g_store; }

std::vector<std::string> GameBase::SavedProgressProblems() {
    return g_store ? g_store->problems() : std::vector<std::string>{};
}

bool GameBase::FxSoundSetting() { return ReadBool(SETTING_SOUND_FX, true); }
void GameBase::FxSoundSetting(bool on) { WriteBool(SETTING_SOUND_FX, on); }
bool GameBase::BgSoundSetting() { return ReadBool(SETTING_SOUND_BG, true); }
void GameBase::BgSoundSetting(bool on) { WriteBool(SETTING_SOUND_BG, on); }
bool GameBase::VibrationSetting() { return ReadBool(SETTING_VIBRATION, true); }
void GameBase::VibrationSetting(bool on) { WriteBool(SETTING_VIBRATION, on); }
// Until the player's choice is stored, the answer depends on the grade: on for -1 and 0, off from
// 1 up. Once stored, the same choice holds for every grade. The marker -1 can't clash with a
// choice, because WriteBool stores just 0 or 1.
bool GameBase::ReadAloudSetting(int gradeIndex) {
    constexpr int kUnset = -1;
    const int stored = ReadInt(SETTING_READ_ALOUD, kUnset);
    return stored == kUnset ? gradeIndex <= 0 : stored == 1;
}
void GameBase::ReadAloudSetting(bool on) { WriteBool(SETTING_READ_ALOUD, on); }
int GameBase::LanguageSetting() { return ReadInt(LANGUAGE, 0); }
void GameBase::LanguageSetting(int code) { WriteInt(LANGUAGE, code); }

int GameBase::LastPracticeGrade() { return ReadInt(PRACTICE_LAST_GRADE, kNeverPractised); }
void GameBase::LastPracticeGrade(int gradeIndex) {
    WriteInt(PRACTICE_LAST_GRADE, gradeIndex);
    Flush();
}

int GameBase::AutoAttackTimeEasy() { return ReadInt(AUTO_ATTACK_TIME_EASY, DEFAULT_AUTO_ATTACK_TIME_EASY); }
// The tuning setters store the number as given; no range is checked here.
void GameBase::AutoAttackTimeEasy(int value) { WriteInt(AUTO_ATTACK_TIME_EASY, value); }
int GameBase::AutoAttackTimeNormal() { return ReadInt(AUTO_ATTACK_TIME_NORMAL, DEFAULT_AUTO_ATTACK_TIME_NORMAL); }
void GameBase::AutoAttackTimeNormal(int value) { WriteInt(AUTO_ATTACK_TIME_NORMAL, value); }
int GameBase::AutoAttackTimeHard() { return ReadInt(AUTO_ATTACK_TIME_HARD, DEFAULT_AUTO_ATTACK_TIME_HARD); }
void GameBase::AutoAttackTimeHard(int value) { WriteInt(AUTO_ATTACK_TIME_HARD, value); }
int GameBase::FirstOpenCountLevelWinTurnOnAds() {
    return ReadInt(FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS, DEFAULT_FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS);
}
void GameBase::FirstOpenCountLevelWinTurnOnAds(int value) { WriteInt(FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS, value); }
int GameBase::CountLevelWinShowAds() { return ReadInt(COUNT_LEVEL_WIN_SHOW_ADS, DEFAULT_COUNT_LEVEL_WIN_SHOW_ADS); }
void GameBase::CountLevelWinShowAds(int value) { WriteInt(COUNT_LEVEL_WIN_SHOW_ADS, value); }
int GameBase::InterstitialTimeLevelCompleted() {
    return ReadInt(INTERSTITIAL_TIME_LEVEL_COMPLETED, DEFAULT_INTERSTITIAL_TIME_LEVEL_COMPLETED);
}
void GameBase::InterstitialTimeLevelCompleted(int value) { WriteInt(INTERSTITIAL_TIME_LEVEL_COMPLETED, value); }

// Fills the first "{0}" with the grade and the first "{1}" with the level, so "X_{0}_{1}" with
// grade 2 and level 15 becomes "X_2_15". A slot the pattern lacks is skipped. Saved progress is
// found again only by the same key, so a changed pattern loses sight of old entries.
std::string GameBase::LevelKey(const std::string& pattern, int gradeIndex, int levelIndex) {
    std::string key = pattern;
    auto replace = [&key](const std::string& slot, int value) {
        auto at = key.find(slot);
        if (at != std::string::npos) key.replace(at, slot.size(), std::to_string(value));
    };
    replace("{0}", gradeIndex);
    replace("{1}", levelIndex);
    return key;
}

int GameBase::GetUnlockedLevel(int gradeIndex, int levelIndex) {
    // Level 1 is open in every grade whatever the store holds, so a new player has somewhere to
    // start.
    if (levelIndex == 1) return 1;
    return ReadInt(LevelKey(LEVEL_UNLOCKED, gradeIndex, levelIndex), 0);
}

void GameBase::SetUnlockedLevel(int gradeIndex, int levelIndex, bool isUnlocked) {
    WriteBool(LevelKey(LEVEL_UNLOCKED, gradeIndex, levelIndex), isUnlocked);
    Flush();
}

// Looks at the stored mark alone: unlike GetUnlockedLevel, it gives false for level 1 until an
// unlock has been written.
bool GameBase::IsUnlockStored(int gradeIndex, int levelIndex) {
    return ReadBool(LevelKey(LEVEL_UNLOCKED, gradeIndex, levelIndex), false);
}

bool GameBase::IsLevelIsPassed(int gradeIndex, int levelIndex) {
    return ReadInt(LevelKey(LEVEL_PASSED, gradeIndex, levelIndex), 0) == 1;
}

// Records the pass only; opening another level takes a separate SetUnlockedLevel call.
void GameBase::PassedThisLevel(int gradeIndex, int levelIndex) {
    WriteInt(LevelKey(LEVEL_PASSED, gradeIndex, levelIndex), 1);
    Flush();
}

std::string GameBase::GradeToString(int gradeIndex) {
    static const std::array<const char*, 5> names{"PRESCHOOL", "KINDERGARTEN", "GRADE 1", "GRADE 2", "GRADE 3"};
    // The index + 1 taken as unsigned, so -2 wraps far past the table and reads as empty.
    unsigned slot = static_cast<unsigned>(gradeIndex + 1);
    // Grade -1 lands on slot 0, "PRESCHOOL", and 3 on slot 4, "GRADE 3"; 4 gives slot 5 and an
    // empty string. The limit 4 is the table's last index and must move with its length.
    return slot <= 4 ? names[slot] : std::string();
}

}  // namespace corvane::Sumvale::Core
