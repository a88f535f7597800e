/*
 * Checks 2D point queries and trigger contacts by placing colliders in a world and stepping its
 * physics by hand. A trigger's node carries a listener that writes down what it enters, and a test
 * compares that list after one or more steps. The first step gives a trigger its starting place;
 * later steps report new contacts along the way from the last place to the present one, so the
 * order of moving and stepping decides what is seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// Writes the name of every node its trigger enters.
struct Journal : TriggerListener {
    std::vector<std::string>* entries = nullptr;
    void onTriggerEnter2D(Collider2D& other) override { entries->push_back(other.node().name()); }
};

struct PhysicsTest : ::testing::Test {
    World world;
    Scene& scene = world.createScene("physics");
    std::vector<std::string> entered;

    PhysicsTest() { world.setDrawingEnabled(false); }

    BoxCollider2D& box(const std::string& name, Vec2 at, Vec2 size, int priority = 0) {
        Node& n = scene.createNode(name);
        n.setPosition(at);
        auto& c = n.addComponent<BoxCollider2D>();
        c.size = size;
        c.queryPriority = priority;
        return c;
    }
    CircleCollider2D& circle(const std::string& name, Vec2 at, float radius) {
        Node& n = scene.createNode(name);
        n.setPosition(at);
        auto& c = n.addComponent<CircleCollider2D>();
        c.radius = radius;
        return c;
    }
    template <class C>
    C& makeTrigger(C& c) {
        c.isTrigger = true;
        // The word template is needed because C is a parameter, so the compiler cannot tell by
        // itself that addComponent names a template.
        c.node().template addComponent<Journal>().entries = &entered;
        return c;
    }
    void moveTo(Collider2D& c, Vec2 at) {
        c.node().setPosition(at);
        world.physics().step();
    }
};

}  // namespace

TEST_F(PhysicsTest, PointQueryPrefersPriorityThenTheNewest) {
    BoxCollider2D& low = box("low", {0, 0}, {4, 4});
    BoxCollider2D& high = box("high", {0, 0}, {4, 4}, 1);
    BoxCollider2D& newer = box("newer", {0, 0}, {2, 2});
    CircleCollider2D& round = circle("round", {5, 0}, 1);
    struct Case {
        Vec2 at;
        Collider2D* expected;
    };
    // (1.5, 1.5) lies outside newer, whose half size is 1. (5.8, 0.8) is inside the square round
    // the circle but 1.13 from its centre, past the radius of 1.
    const Case cases[] = {
        {{0, 0}, &high}, {{1.5f, 1.5f}, &high}, {{5.9f, 0}, &round}, {{5.8f, 0.8f}, nullptr}, {{10, 0}, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(world.physics().overlapPoint(c.at), c.expected) << c.at.x << "," << c.at.y;

    // With high off, low and newer tie at priority 0 and the one made later wins.
    high.setEnabled(false);
    EXPECT_EQ(world.physics().overlapPoint({0, 0}), &newer);
    newer.node().setActive(false);
    EXPECT_EQ(world.physics().overlapPoint({0, 0}), &low);
    low.node().destroy();
    // The destroy is carried out by the frame, so the query comes after it.
    world.runFrame(1.0f / 60);
    EXPECT_EQ(world.physics().overlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, ShapesFollowTheNodeTransform) {
    Node& parent = scene.createNode("parent");
    parent.setPosition({10, 0});
    parent.setLocalScale({2, 3, 1});
    auto& c = parent.createChild("child").addComponent<BoxCollider2D>();
    c.size = {1, 1};
    c.offset = {1, 0};
    // The parent doubles x and triples y: the offset puts the centre at (12, 0), and the box spans
    // 11 to 13 across and -1.5 to 1.5 up.
    EXPECT_TRUE(c.overlapPoint({12.9f, 1.4f}));
    EXPECT_FALSE(c.overlapPoint({13.1f, 0}));
    EXPECT_FALSE(c.overlapPoint({12, 1.6f}));
}

TEST_F(PhysicsTest, EnterOncePerContactAgainAfterLeaving) {
    auto& trigger = makeTrigger(circle("shot", {-5, 0}, 0.5f));
    box("target", {0, 0}, {2, 2});
    world.physics().step();
    EXPECT_TRUE(entered.empty());
    moveTo(trigger, {0, 0});
    // Small moves inside the target keep the contact going, so they add no entry.
    moveTo(trigger, {0.3f, 0});
    moveTo(trigger, {0.3f, 0.3f});
    EXPECT_EQ(entered, (std::vector<std::string>{"target"}));
    moveTo(trigger, {0, 5});
    moveTo(trigger, {0, 0});
    EXPECT_EQ(entered, (std::vector<std::string>{"target", "target"}));
}

TEST_F(PhysicsTest, ColliderSwitchedOnInsideATriggerEntersInTheNextPass) {
    makeTrigger(circle("shot", {0, 0}, 0.5f));
    auto& hit = circle("hit", {0, 0}, 1);
    hit.setEnabled(false);
    world.physics().step();
    EXPECT_TRUE(entered.empty());
    hit.setEnabled(true);
    world.physics().step();
    EXPECT_EQ(entered, (std::vector<std::string>{"hit"}));
    // Off and on again while the trigger never moved: a fresh contact.
    hit.setEnabled(false);
    world.physics().step();
    hit.setEnabled(true);
    world.physics().step();
    EXPECT_EQ(entered.size(), 2u);
}

TEST_F(PhysicsTest, ColliderSwitchedOnByAListenerWaitsForTheNextPass) {
    // The saucer's pattern: touching the outer collider opens the inner one.
    auto& trigger = makeTrigger(circle("shot", {-5, 0}, 0.2f));
    box("outer", {0, 0}, {3, 3});
    auto& inner = circle("inner", {0, 0}, 1);
    inner.setEnabled(false);
    struct Opener : TriggerListener {
        Collider2D* target = nullptr;
        void onTriggerEnter2D(Collider2D&) override { target->setEnabled(true); }
    };
    // One node with two listeners: Journal logs the contact and Opener enables the inner circle in
    // the same pass.
    trigger.node().addComponent<Opener>().target = &inner;
    world.physics().step();
    moveTo(trigger, {0, 0});
    // inner already covers the trigger's place, yet it was switched on during the pass and is left
    // for the next step.
    EXPECT_EQ(entered, (std::vector<std::string>{"outer"}));
    world.physics().step();
    EXPECT_EQ(entered, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(PhysicsTest, FastTriggerDoesNotTunnelThroughAThinCollider) {
    struct Case {
        const char* what;
        bool boxTrigger;
        bool thinIsCircle;
        Vec2 from, to;
        bool hits;
    };
    // The wall reaches up to y 1 and the round shot has radius 0.2: at height 1.1 its lowest point
    // is 0.9 and it hits, at 1.3 it is 1.1 and it misses. The diagonal stays about 0.75 from the
    // wall's nearest corner, though the box round its path dips to 0.95.
    const Case cases[] = {
        {"circle through a wall", false, false, {-10, 0}, {10, 0}, true},
        {"box through a wall", true, false, {-10, 0}, {10, 0}, true},
        {"circle through a small disc", false, true, {0, -10}, {0, 10}, true},
        {"circle grazing past a corner", false, false, {-10, 1.1f}, {10, 1.1f}, true},
        {"circle passing clear of a corner", false, false, {-10, 1.3f}, {10, 1.3f}, false},
        {"diagonal that only its bounding box would meet", false, false, {-1, 3}, {1, 1.15f}, false},
    };
    for (const Case& c : cases) {
        World w;
        w.setDrawingEnabled(false);
        Scene& s = w.createScene("s");
        std::vector<std::string> journal;
        Node& thin = s.createNode("thin");
        if (c.thinIsCircle) thin.addComponent<CircleCollider2D>().radius = 0.05f;
        else thin.addComponent<BoxCollider2D>().size = {0.1f, 2};
        Node& shot = s.createNode("shot");
        shot.setPosition(c.from);
        Collider2D* trigger = nullptr;
        if (c.boxTrigger) {
            auto& b = shot.addComponent<BoxCollider2D>();
            b.size = {0.4f, 0.4f};
            trigger = &b;
        } else {
            auto& r = shot.addComponent<CircleCollider2D>();
            r.radius = 0.2f;
            trigger = &r;
        }
        trigger->isTrigger = true;
        shot.addComponent<Journal>().entries = &journal;
        // Records the starting place; without it the next step would have no path to sweep.
        w.physics().step();
        shot.setPosition(c.to);
        w.physics().step();
        EXPECT_EQ(journal.size(), c.hits ? 1u : 0u) << c.what;
    }
}

TEST_F(PhysicsTest, DeactivatedTriggerForgetsWhereItWas) {
    auto& trigger = makeTrigger(circle("shot", {-10, 0}, 0.2f));
    box("wall", {0, 0}, {0.1f, 2});
    world.physics().step();
    trigger.node().setActive(false);
    world.physics().step();
    trigger.node().setPosition({10, 0});
    trigger.node().setActive(true);
    // Had the old place been kept, the sweep from x -10 to 10 would cross the wall at 0.
    world.physics().step();
    EXPECT_TRUE(entered.empty());
}
