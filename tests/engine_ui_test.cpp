/*
 * Drives buttons, images and canvas groups through a real world, and checks click events and text
 * wrapping on their own. The fixture turns a world position into a screen position, queues a
 * pointer event and runs a frame; the buttons then write what reached them into a shared journal,
 * whose order the tests compare. Tests that tap more than once clear the journal in between when
 * they compare it whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// A button that writes what reaches it into a journal.
struct ProbeButton : Button {
    // Not owned. It must be set before the first press, because the handlers use it unchecked; the
    // fixture's button() does so.
    std::vector<std::string>* journal = nullptr;
    void onPointerDown() override { journal->push_back(node().name() + ":down"); }
    void onPointerUp() override { journal->push_back(node().name() + ":up"); }
};

struct UiTest : ::testing::Test {
    World world;
    // Members are initialised in the order they are declared, so world has to stay above the scene
    // it creates.
    Scene& scene = world.createScene("ui");
    std::vector<std::string> journal;

    Image& panel(Node& parent, const std::string& name, Vec2 at, Vec2 size, int layer) {
        Node& n = parent.createChild(name);
        n.setLocalPosition(at);
        auto& img = n.addComponent<Image>();
        img.size = size;
        img.layer = layer;
        return img;
    }
    // Builds a 2 by 1 image and puts the button on the same node, so a button at the origin
    // reaches from -1 to 1 across.
    ProbeButton& button(Node& parent, const std::string& name, Vec2 at, int layer) {
        Image& img = panel(parent, name, at, {2, 1}, layer);
        auto& b = img.node().addComponent<ProbeButton>();
        b.journal = &journal;
        b.targetImage = img.handle<Image>();
        // The name is captured by value because the listener outlives this call. It is a scene
        // listener, so removeAllListeners would leave it in place.
        b.onClick.addSceneListener([this, name] { journal.push_back(name + ":click"); });
        return b;
    }
    // The frame run here is what delivers the queued event. Press and release each get a frame of
    // their own, so a tap is seen as two separate changes.
    void press(Vec2 at) {
        world.input().pointerDown(world.camera().worldToScreen(at));
        world.runFrame(1.0f / 60);
    }
    void release(Vec2 at) {
        world.input().pointerUp(world.camera().worldToScreen(at));
        world.runFrame(1.0f / 60);
    }
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
};

}  // namespace

TEST(ClickEvent, RemoveAllListenersKeepsTheSceneWiredOnes) {
    ClickEvent event;
    std::vector<std::string> calls;
    event.addListener([&] { calls.push_back("runtime"); });
    // Added second but expected first: scene listeners run before runtime ones, whatever the order
    // of adding.
    event.addSceneListener([&] { calls.push_back("scene"); });
    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "runtime"}));
    event.removeAllListeners();
    EXPECT_EQ(event.listenerCount(), 1u);
    calls.clear();
    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST(ClickEvent, ListenerMayClearListenersWhileInvoked) {
    ClickEvent event;
    int later = 0;
    // Clearing takes effect after the running invoke: the first call still reaches the second
    // listener, the next call finds none, so the count ends at 1.
    event.addListener([&event] { event.removeAllListeners(); });
    event.addListener([&later] { ++later; });
    event.invoke();
    event.invoke();
    EXPECT_EQ(later, 1);
}

TEST_F(UiTest, TapClicksAButtonAndReleaseOffItDoesNot) {
    Node& root = scene.createNode("root");
    button(root, "ok", {0, 0}, 1);
    tap({0.5f, 0.2f});
    EXPECT_EQ(journal, (std::vector<std::string>{"ok:down", "ok:up", "ok:click"}));
    journal.clear();
    press({0, 0});
    // The point lies beyond the button's edge at x 1. The pressed button still hears the release,
    // so it can undo its pressed look, but no click follows.
    release({3, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"ok:down", "ok:up"}));
    journal.clear();
    tap({3, 0});
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, PressGoesToTheTopmostImageOnly) {
    Node& root = scene.createNode("root");
    button(root, "under", {0, 0}, 5);
    Node& popup = scene.createNode("popup");
    Image& cover = panel(popup, "panel", {0, 0}, {4, 4}, 6);
    tap({0, 0});
    EXPECT_TRUE(journal.empty()) << "the panel above swallows the press";
    EXPECT_EQ(world.ui().hitTest({0, 0}), &cover);

    cover.layer = 5;  // same layer, drawn later: still on top
    tap({0, 0});
    EXPECT_TRUE(journal.empty());

    cover.layer = 4;  // beneath now
    tap({0, 0});
    EXPECT_EQ(journal.back(), "under:click");
}

TEST_F(UiTest, WhatCatchesNoPress) {
    Node& root = scene.createNode("root");
    button(root, "b", {0, 0}, 1);
    Node& over = scene.createNode("over");
    auto& group = over.addComponent<CanvasGroup>();
    Image& cover = panel(over, "cover", {0, 0}, {4, 4}, 9);
    struct Case {
        const char* what;
        bool raycastTarget, coverActive, blocks;
        float alpha;
    };
    // Each row switches off one thing and leaves the rest able to block, so a failure names the
    // one condition that was ignored. The cover has the higher layer, so it would otherwise take
    // the press.
    const Case cases[] = {{"not a raycast target", false, true, true, 1},
                          {"inactive", true, false, true, 1},
                          {"group does not block", true, true, false, 1},
                          {"group faded out", true, true, true, 0}};
    for (const Case& c : cases) {
        cover.raycastTarget = c.raycastTarget;
        cover.node().setActive(c.coverActive);
        group.blocksRaycasts = c.blocks;
        group.alpha = c.alpha;
        journal.clear();
        tap({0, 0});
        EXPECT_EQ(journal, (std::vector<std::string>{"b:down", "b:up", "b:click"})) << c.what;
    }
}

TEST_F(UiTest, OnlyInteractableButtonsClick) {
    Node& root = scene.createNode("root");
    auto& group = root.addComponent<CanvasGroup>();
    ProbeButton& b = button(root, "b", {0, 0}, 1);
    // Being uninteractable stops the click alone; down and up still arrive. The same must hold
    // when a group above the button forbids it.
    b.setInteractable(false);
    tap({0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:down", "b:up"}));

    b.setInteractable(true);
    group.interactable = false;
    EXPECT_FALSE(b.isInteractable());
    journal.clear();
    tap({0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:down", "b:up"}));

    group.interactable = true;
    journal.clear();
    tap({0, 0});
    EXPECT_EQ(journal.back(), "b:click");
}

TEST_F(UiTest, ButtonsWorkWhileTimeIsStopped) {
    // With time scaled to zero, frames still run and must still handle input, or a paused game
    // could not be resumed by a button.
    world.clock().setTimeScale(0);
    button(scene.createNode("root"), "pause", {1, 1}, 1);
    tap({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"pause:down", "pause:up", "pause:click"}));
}

TEST_F(UiTest, ImageBelowAButtonPressesIt) {
    ProbeButton& b = button(scene.createNode("root"), "b", {0, 0}, 1);
    // The icon spans x 2.5 to 3.5, outside the button's own box, so the press can only reach the
    // button by going up from the icon to its parent.
    panel(b.node(), "icon", {3, 0}, {1, 1}, 2);
    tap({3, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:down", "b:up", "b:click"}));
    press({3, 0});
    EXPECT_TRUE(world.ui().pointerOverUi());
    EXPECT_EQ(world.ui().pressedButton(), &b);
}

TEST_F(UiTest, ReleaseIsJudgedBeforeAPressedButtonShrinksBack) {
    // These handlers replace the journal-writing ones, so the null journal is not touched here.
    struct Growing : ProbeButton {
        void onPointerDown() override { node().setLocalScale({1.2f, 1.2f, 1}); }
        void onPointerUp() override { node().setLocalScale({1, 1, 1}); }
    };
    Node& n = scene.createNode("grow");
    n.addComponent<Image>().size = {2, 1};
    n.addComponent<Growing>().onClick.addSceneListener([this] { journal.push_back("click"); });
    press({0, 0});
    // At scale 1.2 the half width is 1.2, so 1.1 is a hit; at scale 1 it is a miss. Calling
    // onPointerUp before testing the position would lose the click.
    release({1.1f, 0});  // on the grown button, off the normal one
    EXPECT_EQ(journal, (std::vector<std::string>{"click"}));
}

namespace {

struct WrapCase {
    const char* name;
    std::string text;
    float width;  // line heights
    std::vector<std::string> lines;
};

class WrapToWidthTest : public ::testing::TestWithParam<WrapCase> {};

// A Chinese character counts as one line height. In the comma case two characters would fit in
// 2.5, but the comma would then start the next line, so the character before it moves down as
// well.
TEST_P(WrapToWidthTest, BreaksWhereTheLanguageAllows) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(WrapToWidth(c.text, c.width), c.lines);
}

// "你好，世界" is "hello, world"; "学前班简单" "preschool easy".
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapToWidthTest,
    ::testing::Values(WrapCase{"AtSpaces", "one two three", TextWidthEstimate("one two"), {"one two", "three"}},
                      WrapCase{"ALongWordKeepsALineOfItsOwn", "a verylongword b", 3, {"a", "verylongword", "b"}},
                      WrapCase{"ChineseBetweenAnyCharacters", "学前班简单", 3, {"学前班", "简单"}},
                      WrapCase{"ACommaNeverStartsALine", "你好，世界", 2.5f, {"你", "好，", "世界"}},
                      WrapCase{"ChineseBesideDigits", "第 3 关和第 4 关", 4, {"第 3 关", "和第 4", "关"}},
                      WrapCase{"Nothing", "", 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutToWidth, EndsOnAWholeCharacterWithinTheWidth) {
    // The dots are added even when the whole text fits.
    EXPECT_EQ(CutToWidth("abc", 10), "abc ...");
    // The dots count towards the width, and the cut must not split a character's UTF-8 bytes.
    const std::string cut = CutToWidth("你好世界", 3);
    EXPECT_EQ(cut, "你好 ...");
    EXPECT_LE(TextWidthEstimate(cut), 3);
}

}  // namespace
