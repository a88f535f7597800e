/*
 * Settles which language Texts uses, from two values kept for the whole run and the setting saved
 * in GameBase. StartRun fills both values, so it has to come before a Resolve that should honour
 * them; Choose saves a new setting and has Apply refresh the labels.
 */
#include "ui/language_choice.hpp"

#include "core/game_base.hpp"
#include "ui/catalogue_text.hpp"

namespace corvane::Sumvale::UI {

namespace {
Language g_forced = Language::System;
std::vector<std::string> g_system;
}  // namespace

void LanguageChoice::StartRun(Language forced, std::vector<std::string> systemNames) {
    g_forced = forced;
    g_system = std::move(systemNames);
    Texts::Use(Resolve());
}

Language LanguageChoice::Resolve() {
    if (g_forced != Language::System) return g_forced;
    if (const Language saved = Texts::FromSaved(Core::GameBase::LanguageSetting()); saved != Language::System)
        return saved;
    const Language system = Texts::FromSystem(g_system);
    return system == Language::System ? Language::En : system;
}

void LanguageChoice::Apply(engine::World& world) {
    Texts::Use(Resolve());
    CatalogueText::RefreshAll(world);
}

void LanguageChoice::Choose(engine::World& world, Language language) {
    // FromSaved serves as the check here: a code it maps to System is refused before anything is
    // saved.
    if (Texts::FromSaved(static_cast<int>(language)) == Language::System) return;
    Core::GameBase::LanguageSetting(static_cast<int>(language));
    // Left set, the forced language would win in Resolve over the choice just saved.
    g_forced = Language::System;
    Apply(world);
}

int LanguageChoice::CodeForNewChild() {
    const Language inUse = Texts::InUse();
    return Texts::FromSaved(static_cast<int>(inUse)) == Language::System ? 0 : static_cast<int>(inUse);
}

}  // namespace corvane::Sumvale::UI
