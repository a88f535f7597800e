/*
 * Checks what reaches the draw list and in which order, without rendering pixels. Some tests fill
 * a list directly and look at the stored shapes; the others build a small scene, let the world
 * turn its visuals into primitives, and read those back sorted from back to front. Because the
 * list is built from the scene's present state, a test that changes a node or component has to
 * build again before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

struct DrawTest : ::testing::Test {
    World world;
    Scene& scene = world.createScene("draw");

    // Each image gets its own child node, so a test can switch off the node or the component
    // separately.
    Image& image(Node& parent, const std::string& name, int layer, float alpha = 1) {
        Node& n = parent.createChild(name);
        auto& img = n.addComponent<Image>();
        img.layer = layer;
        img.color = Color(1, 1, 1, alpha);
        return img;
    }
    // Layer and alpha of what was drawn, back to front.
    std::vector<std::pair<int, float>> drawn() {
        // Rebuilds first, so the result reflects changes made since the last call.
        world.buildDrawList();
        std::vector<std::pair<int, float>> out;
        for (const Primitive* p : world.drawList().sorted()) out.emplace_back(p->layer, p->color.a);
        return out;
    }
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST(DrawList, ShapesAreStoredInWorldSpace) {
    DrawList list;
    // The transform scales, then turns, then moves: a local (x, y) ends at (10 - 2y, 5 + 2x). The
    // rect's centre (1, 0) thus becomes (10, 7).
    Affine2 m = Affine2::trs({10, 5}, 90, {2, 2});
    list.rect(m, {1, 0}, {2, 1}, Color::hex(0xff0000), 3, 0.25f);
    list.line(m, {0, 0}, {1, 0}, 0.1f, Color(), 0);
    list.polygon(m, {{0, 0}, {0, 1}, {1, 0}}, Color(), 0);
    ASSERT_EQ(list.size(), 3u);
    const Primitive& rect = list.primitives()[0];
    ExpectNear(rect.center, {10, 7});
    // A 90 degree turn puts the rect's width along world y.
    std::vector<Vec2> c = rect.corners();
    // The first corner is the local (0, -0.5), which goes to (11, 5); the opposite one, (2, 0.5),
    // goes to (9, 9).
    ExpectNear(c[0], {11, 5});
    ExpectNear(c[2], {9, 9});
    // Lengths take the scale too: a radius of 0.25 becomes 0.5, and the line's width of 0.1
    // becomes 0.2.
    EXPECT_NEAR(rect.cornerRadius, 0.5f, 1e-5f);
    ExpectNear(list.primitives()[1].points[1], {10, 7});
    EXPECT_NEAR(list.primitives()[1].width, 0.2f, 1e-5f);
    ExpectNear(list.primitives()[2].points[2], {10, 7});
}

TEST(DrawList, SortsByLayerThenInsertion) {
    DrawList list;
    const int layers[] = {5, 1, 5, 0, 1};
    for (int layer : layers) list.ellipse({}, {}, {1, 1}, Color(), layer);
    std::vector<uint32_t> order;
    for (const Primitive* p : list.sorted()) order.push_back(p->index);
    // Layer 0 holds shape 3, layer 1 holds 1 and 4, and layer 5 holds 0 and 2; within a layer the
    // earlier shape stays behind.
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 1, 4, 0, 2}));
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST_F(DrawTest, OnlyEnabledVisualsOfActiveNodesDrawInSceneOrder) {
    Node& root = scene.createNode("root");
    image(root, "a", 2);
    // The hidden image and the disabled one have the highest layers, so either would show up at
    // the end of the list if it were drawn.
    Image& hidden = image(root, "hidden", 7);
    hidden.node().setActive(false);
    Image& off = image(root, "off", 8);
    off.setEnabled(false);
    Image& b = image(root, "b", 1);
    image(b.node(), "b-child", 2);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, float>>{{1, 1.0f}, {2, 1.0f}, {2, 1.0f}}));
    // Same layer: the child of b was drawn after a, so it stays on top.
    world.buildDrawList();
    auto sorted = world.drawList().sorted();
    EXPECT_LT(sorted[1]->index, sorted[2]->index);
}

TEST_F(DrawTest, CanvasGroupsMultiplyAlphaOfTheirSubtree) {
    Node& outer = scene.createNode("outer");
    auto& outerGroup = outer.addComponent<CanvasGroup>();
    outerGroup.alpha = 0.5f;
    image(outer, "a", 1, 0.8f);
    Node& inner = outer.createChild("inner");
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    image(inner, "b", 2);
    image(scene.createNode("outside"), "c", 3);
    auto result = drawn();
    ASSERT_EQ(result.size(), 3u);
    // The image's own alpha counts as well: 0.8 * 0.5 = 0.4. The inner image lies under both
    // groups, so 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(result[0].second, 0.4f, 1e-5f);
    EXPECT_NEAR(result[1].second, 0.25f, 1e-5f);
    EXPECT_NEAR(result[2].second, 1.0f, 1e-5f);

    outerGroup.alpha = 0;
    // At zero alpha the images are left out of the list altogether, not added as invisible shapes.
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, float>>{{3, 1.0f}}));
    // A disabled group no longer multiplies, so its zero stops hiding the subtree.
    outerGroup.setEnabled(false);
    EXPECT_EQ(drawn().size(), 3u);
}

// Paints a full-view opaque picture from its layer up.
struct Cover : Visual {
    Cover() { coversView = true; }
    // Adds nothing to the list, so whatever disappears does so because of the flag alone.
    void draw(DrawList&) const override {}
};

// Counts how often it is asked to draw.
struct Counted : Visual {
    // Counted here because draw is const; it also shows whether a hidden visual is still being
    // prepared.
    void beforeDraw() override { ++prepared; }
    void draw(DrawList& list) const override { list.rect(Affine2{}, {0, 0}, {1, 1}, Color{}, layer); }
    int prepared = 0;
};

TEST_F(DrawTest, WhatACoverHidesIsNotDrawnWhereverItStandsInTheScene) {
    Node& root = scene.createNode("root");
    Node& coverNode = root.createChild("cover");  // before what it hides, in scene order
    coverNode.addComponent<Cover>().layer = 5;
    auto& field = root.createChild("field").addComponent<Counted>();
    field.layer = 1;
    image(root, "backdrop", 5);
    image(root, "menu", 7);
    world.runFrame(0.016f);
    // The backdrop shares the cover's layer and stays; just the field, on a lower layer, is
    // dropped.
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, float>>{{5, 1.0f}, {7, 1.0f}}));
    EXPECT_EQ(field.prepared, 0);
    coverNode.setActive(false);
    EXPECT_EQ(drawn().size(), 3u);
    // Neither the frame nor the first build prepared the hidden field, so this one comes from the
    // build just above.
    EXPECT_EQ(field.prepared, 1);
}

TEST_F(DrawTest, ImageFillShowsTheLeftPart) {
    Node& bar = scene.createNode("bar");
    bar.setPosition({1, 0, 0});
    auto& img = bar.addComponent<Image>();
    img.size = {4, 1};
    struct Case {
        float fill;
        size_t count;
        float left, right;
    };
    // The bar is 4 wide and centred on x = 1, so it spans -1 to 3. A quarter fill keeps the left
    // edge and ends at 0, zero draws nothing, and 1.5 is held to the full width.
    const Case cases[] = {{1, 1, -1, 3}, {0.25f, 1, -1, 0}, {0, 0, 0, 0}, {1.5f, 1, -1, 3}};
    for (const Case& c : cases) {
        img.fillAmount = c.fill;
        world.buildDrawList();
        ASSERT_EQ(world.drawList().size(), c.count) << c.fill;
        // With nothing drawn there is no first primitive to read.
        if (!c.count) continue;
        std::vector<Vec2> corners = world.drawList().primitives()[0].corners();
        EXPECT_NEAR(corners[0].x, c.left, 1e-5f) << c.fill;
        EXPECT_NEAR(corners[1].x, c.right, 1e-5f) << c.fill;
    }
}
