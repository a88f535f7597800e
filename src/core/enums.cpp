/*
 * Turns enum values into printable text through one shared table lookup. Each ToString overload
 * casts its value to int32_t and passes a table indexed by that number, so the order of names has
 * to follow the enumerators, which start at zero without gaps. A number outside the table comes
 * back as decimal digits instead of failing.
 */
#include "core/enums.hpp"

#include <array>

namespace {
template <size_t N>
std::string Name(const std::array<const char*, N>& names, int32_t value) {
    // For GameMode, 3 gives "PRACTICE", while 4 and -1 miss the table and give "4" and "-1".
    if (value >= 0 && static_cast<size_t>(value) < N) return names[static_cast<size_t>(value)];
    return std::to_string(value);
}
}  // namespace

std::string ToString(GameState v) { return Name(std::array{"PREPARE", "PLAYING", "STOP"}, static_cast<int32_t>(v)); }
std::string ToString(GameMode v) {
    return Name(std::array{"EASY", "NORMAL", "HARD", "PRACTICE"}, static_cast<int32_t>(v));
}
std::string ToString(EndGameType v) { return Name(std::array{"WIN", "LOSE"}, static_cast<int32_t>(v)); }
std::string ToString(QuestType v) { return Name(std::array{"CONG", "TRU", "NHAN", "CHIA"}, static_cast<int32_t>(v)); }
std::string ToString(WonderState v) { return Name(std::array{"LIVING", "DEATH"}, static_cast<int32_t>(v)); }
std::string ToString(LevelObjectState v) { return Name(std::array{"LIVING", "DEATH"}, static_cast<int32_t>(v)); }
std::string ToString(SoundType v) {
    // Position is the value: NEXT_QUEST is 14 and so the fifteenth entry. The array takes its size
    // from the list, so a name left out still compiles, shifts every later name down by one and
    // makes 23 print as "23".
    static const std::array names{"BG_SOUND_DEFAULT",
                                  "BG_SOUND_INGAME",
                                  "WIN",
                                  "LOSE",
                                  "ENEMY_ATTACK",
                                  "BOMB",
                                  "PRESS_BUTTON",
                                  "ENEMY_SCARE",
                                  "ENEMY_HIT",
                                  "ROCKET_FIRE",
                                  "SMALL_BOMB",
                                  "BOSS_SMILE_0",
                                  "BOSS_SMILE_1",
                                  "BOSS_SMILE_2",
                                  "NEXT_QUEST",
                                  "ANSWER_TRUE_1",
                                  "ANSWER_TRUE_2",
                                  "ANSWER_TRUE_3",
                                  "ANSWER_TRUE_4",
                                  "ANSWER_TRUE_5",
                                  "ANSWER_FALSE_1",
                                  "ANSWER_FALSE_2",
                                  "ANSWER_FALSE_3",
                                  "TYPED_NO"};
    return Name(names, static_cast<int32_t>(v));
}
