#pragma once
// UI widgets living in world space on top of the field: images, text, canvas groups and
// buttons, and the pointer dispatch that sends a press to the topmost element under it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"

namespace engine {

class World;

// A filled, optionally rounded rectangle centred on its node. `fillAmount` (0..1) shows
// only the left part of it, for progress bars. Raycast targets catch presses.
class Image : public Visual {
public:
    ENGINE_COMPONENT(Image, Visual)
    Vec2 size{1, 1};
    Color color;
    float cornerRadius = 0;
    std::string sprite;
    float fillAmount = 1;
    bool raycastTarget = true;

    void draw(DrawList& list) const override;
    // True when the world point lies on the full rectangle (fill amount aside).
    bool contains(Vec2 world) const;
};

// A label centred on its node; `fontSize` is the line height in the node's units. With a
// `maxWidth` (node units; 0: any), a line that would be wider is drawn smaller to fit it.
class Text : public Visual {
public:
    ENGINE_COMPONENT(Text, Visual)
    std::string text;
    float fontSize = 0.5f;
    float maxWidth = 0;
    bool bold = false;
    Color color;
    TextDirection direction = TextDirection::Reading;

    // The size the line is drawn at.
    float shownSize() const;

    void draw(DrawList& list) const override;
};

// How wide a line of text is, in line heights: a slightly generous estimate from the kinds of
// its letters (narrow, wide, Latin, Arabic, CJK), the same for every frontend's font.
float TextWidthEstimate(std::string_view text);
// The text in lines no wider than `width` (line heights, as estimated above), broken at spaces
// and between the characters of a language written without them (Chinese). A word wider than
// a whole line keeps a line of its own.
std::vector<std::string> WrapToWidth(std::string_view text, float width);
// The text followed by `ending` (a sign that it goes on), within `width`: where the two would
// not fit, the text is cut after a whole character.
std::string CutToWidth(std::string_view text, float width, std::string_view ending = " ...");

// Fades and gates a whole subtree: its alpha multiplies everything drawn below it. A
// subtree with alpha 0 or not blocking raycasts catches no press; a non-interactable
// group makes the buttons below it not interactable.
class CanvasGroup : public Component {
public:
    ENGINE_COMPONENT(CanvasGroup, Component)
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;

    void onCreated() override;
    void onDestroyed() override;
};

// Listeners come in two kinds: the ones the scene wires when it is built, which stay
// for good, and the ones code adds at run time, which removeAllListeners takes away.
// Scene listeners run first, each kind in the order added.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    void addSceneListener(Listener listener);
    void addListener(Listener listener);
    void removeAllListeners();
    void invoke();
    size_t listenerCount() const { return sceneListeners_.size() + listeners_.size(); }

private:
    std::vector<Listener> sceneListeners_;
    std::vector<Listener> listeners_;
};

// A pressable element. The press lands on it when the topmost raycast image under the
// pointer is on its node or below it. Down and up reach it whether or not it is
// interactable (subclasses decide what to do); the click needs it interactable.
class Button : public Component {
public:
    ENGINE_COMPONENT(Button, Component)
    ClickEvent onClick;
    Handle<Image> targetImage;

    // Its own flag and every enclosing canvas group's.
    bool isInteractable() const;
    void setInteractable(bool on) { interactable_ = on; }

    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    // Invokes onClick when interactable.
    virtual void onPointerClick();

private:
    bool interactable_ = true;
};

// Pointer dispatch, run in the UI phase of a frame; it uses no game time, so buttons
// work while the game is paused.
//   press:   the topmost hit image's button (if any) gets onPointerDown; an image without
//            a button swallows the press, so panels shield what lies beneath them.
//   release: the pressed button gets onPointerUp, then onPointerClick if the topmost hit
//            at the release point (taken before onPointerUp) still belongs to it.
class UiSystem {
public:
    explicit UiSystem(World& world);
    void dispatchPointer();

    // The raycast-target image a press at this world point lands on: the highest layer,
    // and among equal layers the one drawn last. Null when the point hits no UI.
    Image* hitTest(Vec2 world) const;
    // Whether this frame's press (if any) landed on the UI.
    bool pointerOverUi() const;
    // The button the pointer is held down on, if any.
    Button* pressedButton() const { return pressed_.get(); }

    // The enabled canvas group on this very node, if any (the draw walk asks per node).
    const CanvasGroup* groupOn(const Node& node) const;
    void addGroup(CanvasGroup& group);
    void removeGroup(CanvasGroup& group);

private:
    Vec2 pointerWorld() const;
    static Button* buttonOf(Image* image);

    World* world_;
    Handle<Button> pressed_;
    std::vector<Handle<CanvasGroup>> groups_;
};

}  // namespace engine
