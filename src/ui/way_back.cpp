/*
 * Turns a press of the back key into a tap on a button that is on the screen. Press asks Find for
 * a target; Find gives up while the fade covers the screen, then takes the topmost shown popup,
 * looks up its button's name in the table and searches that popup's nodes for it. Nothing is kept
 * between calls, so the answer follows the scene as it is at that moment. The names in the table
 * must match the ones NamedPopups gives.
 */
#include "ui/way_back.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_manager.hpp"
#include "engine/scene.hpp"
#include "engine/state_animator.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "ui/fading.hpp"
#include "ui/popups.hpp"
#include "ui/ui_manager.hpp"

namespace corvane::Sumvale::UI {

namespace {

// The button that is each screen's way back; a screen left out has none.
constexpr std::pair<std::string_view, const char*> kWayBackButtons[] = {
    {"popupSelectingGrade", "btnBack"}, {"popupSelectingLevel", "btnBack"}, {"popupSetting", "btnBack"},
    {"popupInGame", "btnPause"},        {"popupFeedback", "btnClose"},      {"popupPause", "btnContinue"},
    {"popupSelectMode", "btnBack"},     {"popupProfiles", "btnClose"},      {"popupParentGate", "btnClose"},
    {"popupParents", "btnClose"},       {"popupPractice", "btnBack"},       {"popupPracticeEnd", "btnHome"},
    {"popupLanguage", "btnBack"},
};

// Null means the popup has no way back, as for popupHome and the two end screens.
const char* WayBackButton(std::string_view popup) {
    for (const auto& [name, button] : kWayBackButtons)
        if (name == popup) return button;
    return nullptr;
}

// The highest layer a press can land on in this subtree, or false when none.
bool TopLayer(const engine::Node& node, int& top) {
    if (!node.activeSelf()) return false;
    bool any = false;
    if (auto* image = node.getComponent<engine::Image>(); image && image->enabled() && image->raycastTarget) {
        top = image->layer;
        any = true;
    }
    // childTop is taken as it is while nothing was found yet, so a subtree with only layer -2
    // gives -2 and not 0.
    for (size_t i = 0; i < node.childCount(); ++i) {
        int childTop = 0;
        if (!TopLayer(*node.child(i), childTop)) continue;
        top = any ? std::max(top, childTop) : childTop;
        any = true;
    }
    return any;
}

// Position of `target` in the drawing walk (roots, then children depth first).
bool DrawIndex(const engine::Node& node, const engine::Node& target, int& counter) {
    // The counter ends as the number of nodes visited before the target: under one root with
    // children A and B, the root is 0, A is 1 and B is 2. Inactive nodes count too.
    if (&node == &target) return true;
    ++counter;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (DrawIndex(*node.child(i), target, counter)) return true;
    return false;
}

// One counter runs on through all roots, so indexes from different roots can be compared.
int DrawIndex(const engine::Node& target) {
    int counter = 0;
    engine::Scene& scene = target.scene();
    for (size_t r = 0; r < scene.rootCount(); ++r)
        if (DrawIndex(*scene.root(r), target, counter)) return counter;
    return counter;
}

// An inactive node hides its whole subtree from the search, and a node with the right name but no
// Button is passed over.
engine::Node* FindShownButton(engine::Node& node, const std::string& name) {
    if (!node.activeSelf()) return nullptr;
    if (node.name() == name && node.getComponent<engine::Button>()) return &node;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (auto* found = FindShownButton(*node.child(i), name)) return found;
    return nullptr;
}

}  // namespace

bool WayBack::FadeCovers() {
    auto* fading = UI::Fading::Instance;
    if (!fading || !fading->node().activeSelf()) return false;
    // Until its first clip starts the fade draws nothing.
    return fading->_anim && !fading->_anim->currentClip().empty();
}

std::optional<NamedPopup> WayBack::TopmostPopup() {
    auto* gm = Core::GameManager::Instance;
    if (!gm || !gm->uiManager) return std::nullopt;
    const auto popups = gm->uiManager->NamedPopups();
    const NamedPopup* top = nullptr;
    int topLayer = 0, topIndex = 0;
    for (const NamedPopup& p : popups) {
        if (!p.popup || !p.popup->IsShown()) continue;
        int layer = 0;
        if (!TopLayer(p.popup->node(), layer)) continue;
        int index = DrawIndex(p.popup->node());
        // The layer decides first: layer 20 at index 3 beats layer 10 at index 50. The index only
        // settles equal layers.
        if (!top || layer > topLayer || (layer == topLayer && index > topIndex)) {
            top = &p;
            topLayer = layer;
            topIndex = index;
        }
    }
    if (!top) return std::nullopt;
    return *top;
}

std::optional<WayBackTarget> WayBack::Find() {
    if (FadeCovers()) return std::nullopt;
    const auto top = TopmostPopup();
    // Only the topmost popup is asked. When it has no button, a popup below it is not tried, since
    // a finger could not reach that one either.
    const char* buttonName = top ? WayBackButton(top->name) : nullptr;
    if (!buttonName) return std::nullopt;
    engine::Node* button = FindShownButton(top->popup->node(), buttonName);
    if (!button) return std::nullopt;
    return WayBackTarget{std::string(top->name) + "/" + buttonName, button->position().xy()};
}

bool WayBack::Press(engine::World& world) {
    auto target = Find();
    if (!target) return false;
    engine::Vec2 at = world.camera().worldToScreen(target->world);
    // The input latches one press and then one release: a tap over two frames.
    world.input().pointerDown(at);
    world.input().pointerUp(at);
    return true;
}

}  // namespace corvane::Sumvale::UI
