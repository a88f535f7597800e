#pragma once
// Which language the game speaks: the run's own (the command line's, never saved), else the
// playing child's saved choice, else the system's, else English.
#include <string>
#include <vector>

#include "core/texts.hpp"

namespace engine {
class World;
}

namespace corvane::Sumvale::UI {

class LanguageChoice {
public:
    // A run starts: `forced` (System for none) and the system's language names, most wanted
    // first (none for a scripted run, which never follows the system). Uses the language.
    static void StartRun(Language forced, std::vector<std::string> systemNames);
    static Language Resolve();
    // Uses the language Resolve gives and writes every label of the world again.
    static void Apply(engine::World& world);
    // The child's own choice: saved, and in use from now on, over the run's.
    static void Choose(engine::World& world, Language language);
    // What a new child's preferences start with: the code of the language in use; 0 for one
    // that is never saved.
    static int CodeForNewChild();
};

}  // namespace corvane::Sumvale::UI
