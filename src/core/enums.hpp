#pragma once
// The game's shared enumerations. Their printed names appear in log lines and in the
// scripted driver's output, so ToString gives exactly the member names.
#include <cstdint>
#include <string>

enum class GameState : int32_t { PREPARE = 0, PLAYING = 1, STOP = 2 };
// PRACTICE marks a practice round's answers; no level is played in it.
enum class GameMode : int32_t { EASY = 0, NORMAL = 1, HARD = 2, PRACTICE = 3 };
enum class EndGameType : int32_t { WIN = 0, LOSE = 1 };
enum class QuestType : int32_t { CONG = 0, TRU = 1, NHAN = 2, CHIA = 3 };
enum class WonderState : int32_t { LIVING = 0, DEATH = 1 };
enum class LevelObjectState : int32_t { LIVING = 0, DEATH = 1 };
enum class SoundType : int32_t {
    BG_SOUND_DEFAULT = 0,
    BG_SOUND_INGAME = 1,
    WIN = 2,
    LOSE = 3,
    ENEMY_ATTACK = 4,
    BOMB = 5,
    PRESS_BUTTON = 6,
    ENEMY_SCARE = 7,
    ENEMY_HIT = 8,
    ROCKET_FIRE = 9,
    SMALL_BOMB = 10,
    BOSS_SMILE_0 = 11,
    BOSS_SMILE_1 = 12,
    BOSS_SMILE_2 = 13,
    NEXT_QUEST = 14,
    ANSWER_TRUE_1 = 15,
    ANSWER_TRUE_2 = 16,
    ANSWER_TRUE_3 = 17,
    ANSWER_TRUE_4 = 18,
    ANSWER_TRUE_5 = 19,
    ANSWER_FALSE_1 = 20,
    ANSWER_FALSE_2 = 21,
    ANSWER_FALSE_3 = 22,
    // A typed number that no saucer or board carries.
    TYPED_NO = 23,
};
constexpr int kSoundTypeCount = 24;

// Member names; a value without a name prints as its number.
std::string ToString(GameState v);
std::string ToString(GameMode v);
std::string ToString(EndGameType v);
std::string ToString(QuestType v);
std::string ToString(WonderState v);
std::string ToString(LevelObjectState v);
std::string ToString(SoundType v);
