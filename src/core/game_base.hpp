#pragma once
// Static facade over the preference store: the player's settings, the remote tuning
// values and the per-level flags. It keeps no state of its own; every member goes
// straight to the store, so a value written anywhere is seen by every later read.
#include <string>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace corvane::Sumvale::Core {

class GameBase {
public:
    // The store every member reads and writes; bound once at start-up (and by tests).
    // Unbound, reads give the defaults and writes go nowhere.
    static void Bind(engine::PreferenceStore* store);
    static engine::PreferenceStore* Store();
    // What went wrong with the saved progress in this run (a file kept aside, a save that
    // failed), oldest first; empty when all is well.
    static std::vector<std::string> SavedProgressProblems();

    static inline const std::string SETTING_SOUND_FX = "SETTING_SOUND_FX";
    static inline const std::string SETTING_SOUND_BG = "SETTING_SOUND_BG";
    static inline const std::string SETTING_VIBRATION = "SETTING_VIBRATION";
    static inline const std::string SETTING_READ_ALOUD = "SETTING_READ_ALOUD";
    static inline const std::string LANGUAGE = "LANGUAGE";
    static inline const std::string AUTO_ATTACK_TIME_EASY = "AUTO_ATTACK_TIME_EASY";
    static inline const std::string AUTO_ATTACK_TIME_NORMAL = "AUTO_ATTACK_TIME_NORMAL";
    static inline const std::string AUTO_ATTACK_TIME_HARD = "AUTO_ATTACK_TIME_HARD";
    static inline const std::string FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS = "FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS";
    static inline const std::string COUNT_LEVEL_WIN_SHOW_ADS = "COUNT_LEVEL_WIN_SHOW_ADS";
    static inline const std::string INTERSTITIAL_TIME_LEVEL_COMPLETED = "INTERSTITIAL_TIME_LEVEL_COMPLETED";
    static inline const std::string PRACTICE_LAST_GRADE = "PRACTICE_LAST_GRADE";
    static inline const std::string LEVEL_UNLOCKED = "LEVEL_UNLOCKED_{0}_{1}";
    static inline const std::string LEVEL_PASSED = "LEVEL_PASSED_{0}_{1}";

    static constexpr int DEFAULT_AUTO_ATTACK_TIME_EASY = 20;
    static constexpr int DEFAULT_AUTO_ATTACK_TIME_NORMAL = 12;
    static constexpr int DEFAULT_AUTO_ATTACK_TIME_HARD = 7;
    static constexpr int DEFAULT_FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS = 2;
    static constexpr int DEFAULT_COUNT_LEVEL_WIN_SHOW_ADS = 2;
    static constexpr int DEFAULT_INTERSTITIAL_TIME_LEVEL_COMPLETED = 30;

    // Settings: stored as 1 / 0, true exactly when the stored value is 1.
    static bool FxSoundSetting();
    static void FxSoundSetting(bool on);
    static bool BgSoundSetting();
    static void BgSoundSetting(bool on);
    static bool VibrationSetting();
    static void VibrationSetting(bool on);
    // Questions read aloud: until the player chooses, on for the grades whose children do
    // not read yet (PRESCHOOL and KINDERGARTEN) and off for the others.
    static bool ReadAloudSetting(int gradeIndex);
    static void ReadAloudSetting(bool on);
    // The language the child chose, as its fixed code (1 English ... 10 Chinese); 0 when
    // none was chosen, which follows the system's.
    static int LanguageSetting();
    static void LanguageSetting(int code);

    // Remote tuning values (seconds where they are times).
    static int AutoAttackTimeEasy();
    static void AutoAttackTimeEasy(int value);
    static int AutoAttackTimeNormal();
    static void AutoAttackTimeNormal(int value);
    static int AutoAttackTimeHard();
    static void AutoAttackTimeHard(int value);
    static int FirstOpenCountLevelWinTurnOnAds();
    static void FirstOpenCountLevelWinTurnOnAds(int value);
    static int CountLevelWinShowAds();
    static void CountLevelWinShowAds(int value);
    static int InterstitialTimeLevelCompleted();
    static void InterstitialTimeLevelCompleted(int value);

    // The grade this child last practised (-1 to 3), or kNeverPractised.
    static constexpr int kNeverPractised = -100;
    static int LastPracticeGrade();
    static void LastPracticeGrade(int gradeIndex);

    // Level 1 of every grade is always open; others return the raw stored integer.
    static int GetUnlockedLevel(int gradeIndex, int levelIndex);
    // Writes and flushes at once: a won level is never lost.
    static void SetUnlockedLevel(int gradeIndex, int levelIndex, bool isUnlocked = true);
    // Whether the unlock flag is stored as 1, read for level 1 as for any other.
    static bool IsUnlockStored(int gradeIndex, int levelIndex);
    static bool IsLevelIsPassed(int gradeIndex, int levelIndex);
    static void PassedThisLevel(int gradeIndex, int levelIndex);

    static std::string GradeToString(int gradeIndex);
    // "{0}" and "{1}" of a per-level key pattern replaced by grade and level in decimal.
    static std::string LevelKey(const std::string& pattern, int gradeIndex, int levelIndex);
};

}  // namespace corvane::Sumvale::Core
