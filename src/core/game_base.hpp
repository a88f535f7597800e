#pragma once
// Static facade over the preference store: the player's settings, the remote tuning
// values and the per-level flags. Every member goes straight to the store.
#include <string>

namespace engine {
class PreferenceStore;
}

class GameBase {
public:
    // The store every member reads and writes; bound once by the game scene (and by tests).
    static void Bind(engine::PreferenceStore* store);
    static engine::PreferenceStore* Store();

    static std::string GradeToString(int gradeIndex);
    // Remaining keys, defaults and accessors follow (see game_base.cpp).
};
