/*
 * Checks how a world drives its node tree, and the random source that goes with it. Probe
 * components write their hooks to a journal the fixture owns, and the tests compare it after
 * explicit frames, so the order of the hooks shows and not just their number. Creation runs once a
 * component is active in an awake scene, set-up and ticks wait for a frame, and a destroy is
 * carried out by a frame too. The later tests cover transforms, lookups by path and by class, and
 * seeded and scripted random numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "support/scripted_random.hpp"

using namespace engine;

namespace {

// Records every lifecycle hook into a shared journal.
struct Probe : Component {
    ENGINE_COMPONENT(Probe, Component)
    std::vector<std::string>* journal;
    std::string id;
    Probe(std::vector<std::string>* j, std::string name) : journal(j), id(std::move(name)) {}
    void onCreated() override { journal->push_back(id + ":created"); }
    void onSetUp() override { journal->push_back(id + ":setup"); }
    void onFrame(float) override { journal->push_back(id + ":tick"); }
    void onDestroyed() override { journal->push_back(id + ":destroyed"); }
};

struct WorldFixture : ::testing::Test {
    // Comes before scene because members are built in declaration order and the scene is made from
    // the world.
    World world;
    Scene& scene = world.createScene("test");
    std::vector<std::string> journal;
    void frame(float dt = 1.0f / 60) { world.runFrame(dt); }
};

}  // namespace

TEST_F(WorldFixture, LifecycleRunsCreationAtOnceAndSetUpBeforeFirstTick) {
    Node& n = scene.createNode("a");
    n.addComponent<Probe>(&journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created"}));
    frame();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:setup", "a:tick", "a:tick"}));
}

TEST_F(WorldFixture, InactiveNodeDefersEveryHookUntilFirstActive) {
    Node& group = scene.createNode("group");
    group.setActive(false);
    Node& child = group.createChild("child");
    child.addComponent<Probe>(&journal, "c");
    frame();
    EXPECT_TRUE(journal.empty());
    group.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:created"}));
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:created", "c:setup", "c:tick"}));
    // Hidden again: no ticks, and showing it again does not repeat the hooks.
    group.setActive(false);
    frame();
    group.setActive(true);
    // The three entries are created, set-up and the one tick from before hiding; no frame runs
    // after the last setActive, so no tick is due.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(WorldFixture, TemplateRunsCreationHooksAfterTheWholeTreeIsBuilt) {
    Template tmpl{"saucer", [&](Node& root) {
                      // The root's hook is held back although its component is added first, so
                      // built-child lands in the journal ahead of root:created.
                      root.addComponent<Probe>(&journal, "root");
                      journal.push_back("built-child");
                      root.createChild("board").addComponent<Probe>(&journal, "board");
                  }};
    Node& made = scene.instantiate(tmpl, {1, 2, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"built-child", "root:created", "board:created"}));
    EXPECT_EQ(made.position(), Vec3(1, 2, 0));
    // The creator's own call comes before the set-up, which waits for the next frame.
    journal.push_back("creator-call");
    frame();
    EXPECT_EQ(journal[3], "creator-call");
    EXPECT_EQ(journal[4], "root:setup");
}

TEST_F(WorldFixture, DormantSceneRunsHooksOnlyWhenAwakenedInCreationOrder) {
    Scene& loading = world.createScene("later", true);
    loading.createNode("first").addComponent<Probe>(&journal, "first");
    loading.createNode("second").addComponent<Probe>(&journal, "second");
    frame();
    EXPECT_TRUE(journal.empty());
    loading.awaken();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:created", "second:created"}));
}

TEST_F(WorldFixture, HandlesReadAbsentAfterDestroyAndDelayedDestroyUsesGameTime) {
    Node& n = scene.createNode("ufo");
    Probe& p = n.addComponent<Probe>(&journal, "u");
    Handle<Node> nodeHandle = n.handle();
    Handle<Probe> probeHandle = p.handle<Probe>();
    n.destroy(0.5f);
    world.clock().setTimeScale(0);
    // Two seconds of frames, four times the delay, pass with no game time.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_TRUE(nodeHandle) << "time scale 0 must freeze delayed destroys";
    world.clock().setTimeScale(1);
    // 29 frames of 1/60 s make 0.483 s, short of the 0.5 s delay. The two after them make 0.517 s,
    // so the check does not hang on how 30 added steps round.
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_TRUE(nodeHandle);
    frame();
    frame();
    EXPECT_FALSE(nodeHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_TRUE(nodeHandle.expired());
    EXPECT_EQ(journal.back(), "u:destroyed");
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(WorldFixture, DestroyingAParentDestroysItsSubtreeOnce) {
    Node& parent = scene.createNode("p");
    parent.addComponent<Probe>(&journal, "p");
    parent.createChild("c").addComponent<Probe>(&journal, "c");
    // A handle, since a plain reference to the child would dangle once the frame frees it.
    Handle<Node> child = parent.child(0)->handle();
    parent.destroy();
    parent.destroy();
    frame();
    EXPECT_FALSE(child);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:destroyed"), 1);
}

TEST_F(WorldFixture, AParentAndItsChildDueInTheSameFrameGoOnce) {
    Node& parent = scene.createNode("p");
    parent.addComponent<Probe>(&journal, "p");
    Node& child = parent.createChild("c");
    child.addComponent<Probe>(&journal, "c");
    // The parent is queued first, so freeing it takes the child before the child's turn.
    parent.destroy(0.1f);
    // Queued twice with the same due time, the child must still be freed once; ten frames are
    // 0.167 s, past the 0.1 s delay.
    child.destroy(0.1f);
    child.destroy(0.1f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:destroyed"), 1);
}

TEST_F(WorldFixture, WorldTransformFollowsParentRotationAndScale) {
    Node& parent = scene.createNode("p");
    parent.setLocalPosition({1, 1, 0});
    parent.setLocalRotation(90);
    parent.setLocalScale({2, 2, 1});
    Node& child = parent.createChild("c");
    child.setLocalPosition({1, 0, 0});
    // Scale, then turn, then shift: (1, 0) becomes (2, 0), then (0, 2) at 90 degrees, then (1, 3)
    // after adding the parent's (1, 1).
    EXPECT_NEAR(child.position().x, 1, 1e-5);
    EXPECT_NEAR(child.position().y, 3, 1e-5);
    EXPECT_NEAR(child.right().x, 0, 1e-5);
    EXPECT_NEAR(child.right().y, 1, 1e-5);
    // The way back: (-1, 1) less (1, 1) is (-2, 0), turned by -90 degrees it is (0, 2), and
    // divided by the scale (0, 1).
    child.setPosition({-1, 1, 0});
    EXPECT_NEAR(child.localPosition().x, 0, 1e-5);
    EXPECT_NEAR(child.localPosition().y, 1, 1e-5);
    EXPECT_FLOAT_EQ(child.lossyScale().x, 2);
    // Reparenting with keepWorldTransform leaves the node where it was.
    child.setParent(nullptr, true);
    EXPECT_NEAR(child.position().x, -1, 1e-5);
    EXPECT_NEAR(child.position().y, 1, 1e-5);
}

TEST_F(WorldFixture, ActiveInHierarchyNeedsEveryAncestorAndGetComponentInParentWalksUp) {
    Node& a = scene.createNode("a");
    Node& b = a.createChild("b");
    Node& c = b.createChild("c");
    Probe& top = a.addComponent<Probe>(&journal, "a");
    EXPECT_EQ(c.getComponentInParent<Probe>(), &top);
    EXPECT_EQ(scene.find("a/b/c"), &c);
    b.setActive(false);
    // activeSelf is c's own switch and stays on; activeInHierarchy also takes in b, which is off.
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
}

// A probe that does not name its own class: found as the probe it is.
struct QuietProbe : Probe {
    using Probe::Probe;
};

TEST_F(WorldFixture, GetComponentFindsAComponentAsEachOfItsClassesAndAsNoOther) {
    Node& n = scene.createNode("n");
    QuietProbe& probe = n.addComponent<QuietProbe>(&journal, "p");
    Text& text = n.addComponent<Text>();
    Button& button = n.addComponent<Button>();
    // The probe, the text and the button are all Components; the first one added is returned.
    EXPECT_EQ(n.getComponent<Component>(), &probe);
    EXPECT_EQ(n.getComponent<Probe>(), &probe);
    EXPECT_EQ(n.getComponent<Visual>(), &text);
    EXPECT_EQ(n.getComponent<Text>(), &text);
    EXPECT_EQ(n.getComponent<Button>(), &button);
    EXPECT_EQ(n.getComponent<Image>(), nullptr);
    EXPECT_EQ(n.getComponent<CanvasGroup>(), nullptr);
    Component& asComponent = text;
    EXPECT_EQ(asComponent.handle<Visual>().get(), &text);
    // A handle asked for as a class the object is not reads as absent, not as a wrongly typed
    // pointer.
    EXPECT_FALSE(asComponent.handle<Button>());
    EXPECT_EQ(Component::As<Text>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(Random, SameSeedSameSequenceAndRangeBounds) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int v = a.range(-3, 7);
        EXPECT_EQ(v, b.range(-3, 7));
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 7);
    }
    // An empty or reversed range gives its lower bound and must not use up a draw: b makes no such
    // call, yet the last check expects both generators in step.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    RandomScript scripted(a);
    scripted.script({4, 99});
    EXPECT_EQ(a.range(0, 10), 4);
    EXPECT_EQ(a.range(0, 10), 9) << "scripted values are clamped into the range";
    EXPECT_EQ(a.range(-3, 7), b.range(-3, 7)) << "once the script is spent the generator goes on as before";
}

TEST(Random, RangeIsRoughlyUniform) {
    Random r(7);
    int counts[5] = {};
    for (int i = 0; i < 50000; ++i) ++counts[r.range(0, 5)];
    // Each count has mean 10000 and a standard deviation of about 89, so 400 leaves over four
    // deviations; with the seed fixed the outcome repeats.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}
