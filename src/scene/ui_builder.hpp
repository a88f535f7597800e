#pragma once
// Builds every popup of the game scene and the loading canvas: nodes, layout, texts and
// the wiring of their buttons.
#include <string>

#include "core/texts.hpp"
#include "engine/draw_list.hpp"
#include "engine/math.hpp"

namespace engine {
class Scene;
class Node;
class Text;
class Image;
}  // namespace engine
namespace corvane::Sumvale::UI {
class PopupHome;
class PopupSelectingGrade;
class PopupSelectLevel;
class PopupSelectMode;
class PopupInGame;
class PopupPause;
class PopupEndgame;
class PopupSetting;
class PopupFeedback;
class PopupParents;
class PopupProfiles;
class PopupParentGate;
class PopupPractice;
class PopupPracticeEnd;
class PopupLanguage;
class CustomButton;
}  // namespace corvane::Sumvale::UI

namespace corvane::Sumvale::Scene {

struct UiPopups {
    UI::PopupHome* home = nullptr;
    UI::PopupSelectingGrade* grade = nullptr;
    UI::PopupSelectLevel* level = nullptr;
    UI::PopupSelectMode* mode = nullptr;
    UI::PopupInGame* inGame = nullptr;
    UI::PopupPause* pause = nullptr;
    UI::PopupEndgame* win = nullptr;
    UI::PopupEndgame* lose = nullptr;
    UI::PopupSetting* setting = nullptr;
    UI::PopupFeedback* feedback = nullptr;
    UI::PopupParents* parents = nullptr;
    UI::PopupProfiles* profiles = nullptr;
    UI::PopupParentGate* gate = nullptr;
    UI::PopupPractice* practice = nullptr;
    UI::PopupPracticeEnd* practiceEnd = nullptr;
    UI::PopupLanguage* language = nullptr;
};

// In drawing order: the in-game board under the menus, the overlays on top.
void BuildMenuPopups(engine::Scene& scene, UiPopups& popups);
void BuildPlayPopups(engine::Scene& scene, UiPopups& popups);
void BuildSettingPopups(engine::Scene& scene, UiPopups& popups);
void BuildLoadingCanvas(engine::Scene& scene);
// The parents' corner, the children's picker and the parent gate (ui_builder_parents.cpp).
void BuildParentsPopups(engine::Scene& scene, UiPopups& popups);
// The home screen's child and Parents buttons.
void BuildHomeParentsButtons(engine::Node& homeRoot, UI::PopupHome& home);

// What a builder writes: a catalogue text, which is written again when the language changes;
// or words as they are (numbers and signs, or a text the popup fills in later).
struct Label {
    Label(TextKey catalogueText) : key(catalogueText) {}
    Label(std::string words) : plain(std::move(words)) {}
    Label(const char* words) : plain(words) {}
    // A name that reads the same in every language (the game's own).
    static Label Name(std::string name) { return Label(Texts::Verbatim(name)); }
    std::string text() const { return key.english ? key.text() : plain; }

    TextKey key;
    std::string plain;
};

// The popups' parts, for the builders in other files.
namespace Kit {
extern const engine::Color kPanelColour, kButtonColour, kBackButtonColour, kTextColour, kButtonTextColour;
engine::Text& Text(engine::Node& parent, const std::string& name, engine::Vec2 at, float size, const Label& content,
                   int layer, engine::Color color = kTextColour);
engine::Image& Panel(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                     engine::Color color, int layer, float radius = 0.3f);
UI::CustomButton& Button(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                         const Label& label, int layer, float fontSize = 0.45f, engine::Color color = kButtonColour);
void Dim(engine::Node& root, int layer);
void MenuBackdrop(engine::Node& root);
}  // namespace Kit

}  // namespace corvane::Sumvale::Scene
