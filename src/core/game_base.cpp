#include "core/game_base.hpp"

#include <array>

namespace {
engine::PreferenceStore* g_store = nullptr;
}

void GameBase::Bind(engine::PreferenceStore* store) { g_store = store; }
engine::PreferenceStore* GameBase::Store() { return g_store; }

std::string GameBase::GradeToString(int gradeIndex) {
    static const std::array<const char*, 5> names{"PRESCHOOL", "KINDERGARTEN", "GRADE 1", "GRADE 2", "GRADE 3"};
    // The index + 1 taken as unsigned, so -2 wraps far past the table and reads as empty.
    unsigned slot = static_cast<unsigned>(gradeIndex + 1);
    return slot <= 4 ? names[slot] : std::string();
}
