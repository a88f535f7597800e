/*
 * Checks the drawn art by its shapes instead of by pixels. A test builds an actor in a small
 * world, runs frames of chosen lengths and then reads the world's draw list: boxes around shapes,
 * their kinds, colours, layers and centres. The fixture's Show and Bounds work on the whole draw
 * list, so a test that measures one actor after another destroys the first and runs an empty frame
 * before going on. Times and sizes come from Layout and Anim, or are written in the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/skeleton.hpp"
#include "engine/state_animator.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "scene/art.hpp"
#include "scene/art_icon.hpp"
#include "scene/layout.hpp"
#include "scene/skeleton_data.hpp"

using namespace engine;
namespace Art = corvane::Sumvale::Scene::Art;
namespace Anim = corvane::Sumvale::Scene::Anim;
namespace Layout = corvane::Sumvale::Scene::Layout;

namespace {

// The margin of 0.01 forgives rounding, and the alpha test keeps a half-faded white shape from
// counting as white.
bool IsWhite(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f && c.a > 0.99f; }

// Starts inside out, so the first point grown into it sets all four sides. A box that never grew
// keeps a top of -1e9 and a negative width, which fails tests for a minimum height but passes
// tests for a maximum width.
struct Box {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    float width() const { return right - left; }
};

Box Extent(const Primitive& p) {
    Box box;
    auto grow = [&box](Vec2 v) {
        box.left = std::min(box.left, v.x);
        box.right = std::max(box.right, v.x);
        box.bottom = std::min(box.bottom, v.y);
        box.top = std::max(box.top, v.y);
    };
    if (p.kind == Primitive::Kind::Rect || p.kind == Primitive::Kind::Ellipse) {
        // An ellipse is measured by its corners as a rect is, so its box may reach past the curve
        // itself.
        for (Vec2 corner : p.corners()) grow(corner);
    } else if (p.kind == Primitive::Kind::Text) {
        // Text counts as a single point, so the size of its letters is not part of any
        // measurement.
        grow(p.center);
    } else {
        for (Vec2 point : p.points) grow(point);
    }
    return box;
}

// What a picture is made of, to tell two pictures apart.
std::string Signature(const DrawList& list) {
    std::string out;
    for (const Primitive& p : list.primitives()) {
        Box b = Extent(p);
        // Only the kind, the top edge in hundredths and the red value go in, each cut to a whole
        // number: a top of 0.256 gives 25 and a red of 0.5 gives 127. Pictures that differ only
        // sideways or in green or blue read as equal.
        out += std::to_string(static_cast<int>(p.kind)) + ":" + std::to_string(static_cast<int>(b.top * 100)) + ":" +
               std::to_string(static_cast<int>(p.color.r * 255)) + ";";
    }
    return out;
}

struct ArtTest : ::testing::Test {
    World world;
    Scene& scene = world.createScene("art");

    // With null data the node gets no SkeletonAnimator, so such an actor must not be passed to
    // Animator or Show, which dereference it.
    Node& Actor(const std::shared_ptr<const SkeletonData>& data, Vec3 at = {}, float scale = 1) {
        Node& node = scene.createNode("actor");
        node.setPosition(at);
        node.setLocalScale({scale, scale, scale});
        if (data) node.addComponent<SkeletonAnimator>().data = data;
        return node;
    }
    SkeletonAnimator& Animator(Node& node) { return *node.getComponent<SkeletonAnimator>(); }
    // Plays `name` and shows the picture `time` seconds into it.
    const DrawList& Show(Node& node, const char* name, float time, int track = 0, bool loop = true) {
        // The empty frame runs before the animation is set, so the next frame's length alone is
        // how far into it the picture lies. The reference returned is to the world's own list,
        // which later frames draw anew.
        world.runFrame(0);
        Animator(node).setAnimation(track, name, loop);
        world.runFrame(time);
        return world.drawList();
    }
    // Covers everything in the draw list, not one node. With opaqueOnly the see-through shapes are
    // left out, so soft edges do not widen a solid outline.
    Box Bounds(bool opaqueOnly = false) {
        Box all;
        for (const Primitive& p : world.drawList().primitives()) {
            if (opaqueOnly && p.color.a < 0.99f) continue;
            Box b = Extent(p);
            all.left = std::min(all.left, b.left);
            all.right = std::max(all.right, b.right);
            all.bottom = std::min(all.bottom, b.bottom);
            all.top = std::max(all.top, b.top);
        }
        return all;
    }
};

// Each case plays one animation without looping and looks at a single moment. The unfold has no
// board at 0.0 and has one at 0.3; the spawn shows its beam at 0.4 and has lost it by 0.8. The
// scare runs on track 2, as its case states.
TEST_F(ArtTest, SaucerBoardShowsFromTheUnfoldOnAndTheBeamOnlyWhenReleasing) {
    struct Case {
        const char* animation;
        float time;
        int track;
        bool board;
        bool beam;
    };
    const Case cases[] = {
        {Anim::kUfoIdle, 0.6f, 0, false, false},       {Anim::kUfoBoardUnfold, 0.0f, 0, false, false},
        {Anim::kUfoBoardUnfold, 0.3f, 0, true, false}, {Anim::kUfoIdleBoard, 0.6f, 0, true, false},
        {Anim::kUfoSpawnAlien, 0.4f, 0, false, true},  {Anim::kUfoSpawnAlien, 0.8f, 0, false, false},
        {Anim::kUfoScare, 0.1f, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        Node& ufo = Actor(Anim::UfoSkeleton(), {0, 5}, Layout::kUfoScale);
        Art::AddUfo(ufo, 0);
        const DrawList& list = Show(ufo, c.animation, c.time, c.track, false);
        bool board = false, beam = false;
        for (const Primitive& p : list.primitives()) {
            Box b = Extent(p);
            // The number sits in the board's middle: the board must be behind it.
            const float number = 5 + Layout::kUfoBoardCenterY * Layout::kUfoScale;
            if (p.kind == Primitive::Kind::Rect && IsWhite(p.color) && b.bottom < number && b.top > number)
                board = true;
            // The saucer hangs at height 5, so a polygon reaching below 3 can only be the beam.
            if (p.kind == Primitive::Kind::Polygon && b.bottom < 5 - 2.0f) beam = true;
            EXPECT_LT(p.layer, Layout::kLayerUfo + 3) << "saucer art must stay under its number";
        }
        EXPECT_EQ(board, c.board);
        EXPECT_EQ(beam, c.beam);
        // The empty frame after destroy redraws the world without this saucer, so the next case
        // sees only its own.
        ufo.destroy();
        world.runFrame(0);
    }
}

TEST_F(ArtTest, UnfoldingBoardGrowsDownFromTheSaucer) {
    Node& ufo = Actor(Anim::UfoSkeleton(), {}, 1);
    Art::AddUfo(ufo, 1);
    // Returns the height of the first white rect, or 0 when there is none, which is why the early
    // height is also tested to be above 0.
    auto boardHeight = [this] {
        for (const Primitive& p : world.drawList().primitives())
            if (p.kind == Primitive::Kind::Rect && IsWhite(p.color)) return Extent(p).top - Extent(p).bottom;
        return 0.0f;
    };
    Show(ufo, Anim::kUfoBoardUnfold, 0.1f, 0, false);
    float early = boardHeight();
    // Runs on in the same animation, so the second look is at 0.45 seconds against 0.1 for the
    // first.
    world.runFrame(0.35f);
    EXPECT_GT(early, 0);
    EXPECT_GT(boardHeight(), early);
}

TEST_F(ArtTest, EachLandmarkIsDistinctAndItsWreckIsLowRubble) {
    std::set<std::string> pictures;
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        Node& wonder = Actor(Anim::WonderSkeleton());
        Art::AddWonder(wonder, index);
        Show(wonder, Anim::kWonderIdle, 0.5f);
        // Equal signatures fall together in the set, so five entries at the end mean that no two
        // landmarks look alike.
        pictures.insert(Signature(world.drawList()));
        Box standing = Bounds(true);
        EXPECT_GT(standing.top, 0.55f);
        EXPECT_LT(standing.width(), 1.3f) << "neighbours stand 1.3 apart";

        Show(wonder, Anim::kWonderWreck, 1.0f);
        EXPECT_LT(Bounds(true).top, 0.3f);
        // Still rubble, and no burst of dust again, after the wreck loops.
        size_t settled = world.drawList().size();
        // Carries the looping wreck on to 2.6 seconds. The count of shapes must equal the one at
        // 1.0, so a burst played again would show as extra shapes.
        world.runFrame(1.6f);
        EXPECT_LT(Bounds(true).top, 0.3f);
        EXPECT_EQ(world.drawList().size(), settled);
        wonder.destroy();
        world.runFrame(0);
    }
    EXPECT_EQ(pictures.size(), 5u);
}

TEST_F(ArtTest, EveryAlienAnimationLooksDifferent) {
    const char* names[] = {Anim::kAlienIdle, Anim::kAlienAttack, Anim::kAlienFalling,
                           Anim::kAlienWin,  Anim::kAlienLose,   Anim::kAlienWinFinal};
    Node& alien = Actor(Anim::AlienSkeleton());
    Art::AddAlien(alien);
    std::set<std::string> pictures;
    // One alien goes through all six animations, each seen 0.2 seconds in, so the differences come
    // from the animation and not from the moment.
    for (const char* name : names) pictures.insert(Signature(Show(alien, name, 0.2f)));
    EXPECT_EQ(pictures.size(), std::size(names));
}

TEST_F(ArtTest, BossesGrowButStayBetweenTheInGameBoardAndTheAnswerBoards) {
    // The top edge of slot 0's answer board: its centre plus half its scaled height. Bosses must
    // stay above this line.
    const float boardsTop =
        Layout::kSlots[0].y + Layout::kAnswerBoardOffset.y + Layout::kAnswerBoardSize.y / 2 * Layout::kBoardScale;
    float lastWidth = 0;
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        Node& boss = Actor(Anim::BossSkeleton(), Layout::kBoss);
        Art::AddBoss(boss, variant);
        for (const char* name : {Anim::kBossIdle, Anim::kBossAttack, Anim::kBossScare}) {
            SCOPED_TRACE(name);
            Show(boss, name, 0.15f);
            EXPECT_GT(Bounds().bottom, boardsTop);
            EXPECT_LT(Bounds().top, Layout::kHudBottom);
        }
        // The widths are compared at the start of the idle, so every variant is measured in the
        // same pose. lastWidth starts at 0, which the first variant passes by drawing anything at
        // all.
        Show(boss, Anim::kBossIdle, 0);
        EXPECT_GT(Bounds().width(), lastWidth);
        lastWidth = Bounds().width();
        boss.destroy();
        world.runFrame(0);
    }
}

TEST_F(ArtTest, SaucersWithTheirBoardsAndAnswerBoardsOnEverySlotStayClearOfEachOtherTheInGameBoardAndTheRocket) {
    // A 9:20 phone shows 6 units either side of the camera's height, 2.7 either side of the middle.
    constexpr float kNarrowestHalfWidth = 2.7f;
    // Strict comparisons let boxes touch: one ending at 1 and another starting at 1 are clear of
    // each other.
    auto overlap = [](const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    auto rocketTurnedTo = [this](Vec3 target) {
        Node& rocket = Actor(Anim::RocketSkeleton(), Layout::kRocket);
        Art::AddRocket(rocket);
        // The rocket's art points up when unturned, so 90 is taken off the angle: a target at (0,
        // 5) gives 0 degrees and one at (2, 2) gives -45.
        rocket.setLocalRotation(std::atan2(target.y, target.x) * kRadToDeg - 90);
        Show(rocket, Anim::kRocketIdle, 0.2f, 1);
        Box box = Bounds(true);
        rocket.destroy();
        world.runFrame(0);
        return box;
    };
    // What a slot shows: a saucer of either design with its board out, through a whole bob
    // of its hover, or a boss stage's answer board.
    auto pictureOn = [this](Vec3 slot, int kind) {
        // Kinds 0 and 1 are the two saucer designs and 2 is the answer board, which has no
        // skeleton and so is drawn by an empty frame instead of Show.
        const bool board = kind == 2;
        Node& actor = board ? Actor(nullptr, slot + Vec3{0, Layout::kAnswerBoardOffset.y, 0}, Layout::kBoardScale)
                            : Actor(Anim::UfoSkeleton(), slot, Layout::kUfoScale);
        if (board) Art::AddAnswerBoard(actor);
        else Art::AddUfo(actor, kind);
        Box seen;
        for (float t : {0.0f, 0.3f, 0.6f, 0.9f}) {
            if (board) world.runFrame(0);
            else Show(actor, Anim::kUfoIdleBoard, t);
            Box b = Bounds();
            // Joins the boxes of all four moments, so the result holds every place the hover was
            // seen in and not only its last one.
            seen = {std::min(seen.left, b.left), std::max(seen.right, b.right), std::min(seen.bottom, b.bottom),
                    std::max(seen.top, b.top)};
        }
        // The actor has to be gone before the next slot or the rocket is measured, since Bounds
        // would take them in together.
        actor.destroy();
        world.runFrame(0);
        return seen;
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        std::vector<Box> pictures;
        for (Vec3 slot : Layout::kSlots) {
            Box seen = pictureOn(slot, kind);
            EXPECT_LT(seen.top, Layout::kHudBottom);
            EXPECT_GT(seen.left, -kNarrowestHalfWidth);
            EXPECT_LT(seen.right, kNarrowestHalfWidth);
            pictures.push_back(seen);
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Starting at i + 1 tests each pair of slots once and never a picture against itself.
            // The rocket is then turned towards every slot, as its box changes with the angle.
            for (size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_FALSE(overlap(pictures[i], pictures[j])) << i << " " << j;
            for (Vec3 target : Layout::kSlots) EXPECT_FALSE(overlap(pictures[i], rocketTurnedTo(target))) << i;
        }
    }
}

TEST_F(ArtTest, HealthBarFillShrinksFromTheRightInsideAFixedFrame) {
    Node& boss = Actor(nullptr, Layout::kBoss);
    Node& bar = boss.createChild("HealthBar");
    bar.setLocalPosition(Layout::kHealthBarOffset);
    Art::AddHealthBar(bar);
    // The fill's left edge, which must stay put while the bar is scaled. The actor has scale 1, so
    // the offset adds directly.
    const float left = Layout::kBoss.x + Layout::kHealthBarOffset.x;
    struct Seen {
        float fillWidth = 0;
        float frameWidth = 0;
    };
    auto look = [&](float scaleX) {
        bar.setLocalScale({scaleX, 1, 1});
        world.runFrame(0);
        Seen seen;
        for (const Primitive& p : world.drawList().primitives()) {
            if (p.kind != Primitive::Kind::Rect) continue;
            Box b = Extent(p);
            // The fill is the widest opaque rect that starts at that edge; the frame is the widest
            // rect of all. A bar scaled to 0 leaves the fill width at 0.
            if (std::abs(b.left - left) < 1e-3f && p.color.a > 0.99f)
                seen.fillWidth = std::max(seen.fillWidth, b.width());
            seen.frameWidth = std::max(seen.frameWidth, b.width());
        }
        return seen;
    };
    Seen full = look(1.1f), half = look(0.55f), empty = look(0);
    EXPECT_NEAR(full.fillWidth, 1.1f, 1e-3f);
    EXPECT_NEAR(half.fillWidth, 0.55f, 1e-3f);
    EXPECT_EQ(empty.fillWidth, 0);
    // The frame keeps its width although the bar node it belongs to is scaled from 1.1 to 0.55, so
    // it has to work against that scale.
    EXPECT_NEAR(half.frameWidth, full.frameWidth, 1e-4f);
    EXPECT_GT(full.frameWidth, 1.1f);
}

TEST_F(ArtTest, EffectsPlayOutWellWithinTheirTwoSeconds) {
    for (void (*add)(Node&) : {Art::AddExplosion, Art::AddHitFlash}) {
        Node& effect = Actor(nullptr);
        add(effect);
        world.runFrame(0.05f);
        EXPECT_GT(world.drawList().size(), 0u);
        // Looks again 1.55 seconds after the start, when nothing may be left to draw.
        world.runFrame(1.5f);
        EXPECT_EQ(world.drawList().size(), 0u);
        effect.destroy();
        world.runFrame(0);
    }
}

TEST_F(ArtTest, ExplosionKeepsItsScaleFromTheSpawner) {
    Node& small = Actor(nullptr, {-2, 0});
    small.setLocalScale({0.6f, 0.6f, 0});
    Art::AddExplosion(small);
    world.runFrame(0.3f);
    float smallWidth = Bounds().width();
    small.destroy();
    Node& big = Actor(nullptr, {2, 0});
    big.setLocalScale({2, 2, 0});
    Art::AddExplosion(big);
    // The empty frame clears the small explosion away before the big one is measured. Both are
    // then seen 0.3 seconds in, so the widths should differ by the scales alone, 2 / 0.6 or about
    // 3.33.
    world.runFrame(0);
    world.runFrame(0.3f);
    EXPECT_NEAR(Bounds().width() / smallWidth, 2 / 0.6f, 0.2f);
}

TEST_F(ArtTest, FadeCoversTheScreenOnlyWhileFading) {
    Node& overlay = Actor(nullptr);
    auto& animator = overlay.addComponent<StateAnimator>();
    // The clips last 0.5 seconds and each is run for 0.6, so the test sees the state held after
    // the clip's end. Faded in, that is one opaque shape; faded out, no shape at all, not a
    // transparent one.
    animator.addClip("fadingIn", "fadingIn", 0.5f, [] {});
    animator.addClip("fadingOut", "fadingOut", 0.5f, [] {});
    Art::AddFade(overlay);
    world.runFrame(0.1f);
    EXPECT_TRUE(world.drawList().empty());
    animator.setTrigger("fadingIn");
    world.runFrame(0.6f);
    ASSERT_EQ(world.drawList().size(), 1u);
    EXPECT_NEAR(world.drawList().primitives()[0].color.a, 1.0f, 1e-4f);
    animator.setTrigger("fadingOut");
    world.runFrame(0.6f);
    EXPECT_TRUE(world.drawList().empty());
}

TEST_F(ArtTest, StarsTwinkleInPlaceEvenWhilePaused) {
    Node& sky = Actor(nullptr);
    Art::AddSky(sky);
    world.clock().setTimeScale(0);
    world.runFrame(0.1f);
    // A copy, because the next frame changes the world's list and the two pictures are compared
    // shape by shape.
    std::vector<Primitive> before = world.drawList().primitives();
    world.runFrame(0.4f);
    const auto& after = world.drawList().primitives();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].center, before[i].center);
        if (after[i].color.a != before[i].color.a) ++changed;
    }
    // The time scale is 0, so the changes in alpha must come from time that a pause does not stop.
    EXPECT_GT(changed, 10);
}

TEST_F(ArtTest, RocketTurretStaysLevelWhileTheRocketTurns) {
    Node& rocket = Actor(Anim::RocketSkeleton());
    Art::AddRocket(rocket);
    auto lowest = [this] {
        float y = 1e9f;
        for (const Primitive& p : world.drawList().primitives()) y = std::min(y, Extent(p).bottom);
        return y;
    };
    Show(rocket, Anim::kRocketIdle, 0.2f, 1);
    float level = lowest();
    rocket.setLocalRotation(-50);
    world.runFrame(0);
    // The turret is the lowest part of the picture. If it turned with the rocket, its lowest point
    // would move when the rotation goes from 0 to -50.
    EXPECT_NEAR(lowest(), level, 1e-4f);
}

TEST_F(ArtTest, SaucerLeansIntoItsFlightInTheFrameItMovesAndHoldsTheLeanWhilePaused) {
    Node& ufo = Actor(Anim::UfoSkeleton());
    Art::AddUfo(ufo, 0);
    // Folded and out of its idle, the saucer's first shape is its dome's outline.
    auto lean = [this] {
        // Reads the angle of the first shape's own x axis, so the test depends on which shape the
        // saucer draws first.
        Vec2 x = world.drawList().primitives()[0].axisX;
        return std::atan2(x.y, x.x);
    };
    world.runFrame(1.0f / 60);
    EXPECT_EQ(lean(), 0);
    // A tween moves it late in the frame, after every frame tick.
    world.tweens().moveX(ufo, 3, 1).setEase(Ease::Linear);
    world.runFrame(1.0f / 60);
    ASSERT_GT(ufo.position().x, 0);
    float leaning = lean();
    EXPECT_LT(leaning, 0) << "flying right, its top tips right";
    world.clock().setTimeScale(0);
    world.runFrame(1.0f / 60);
    world.runFrame(1.0f / 60);
    // With time stopped the saucer no longer moves, yet the angle must stay exactly the same
    // instead of falling back to level.
    EXPECT_EQ(lean(), leaning);
}

TEST_F(ArtTest, FireballTrailFollowsItsPathAndStaysWhilePaused) {
    Node& fireball = Actor(nullptr);
    Art::AddFireball(fireball);
    auto centers = [this] {
        std::vector<Vec2> out;
        for (const Primitive& p : world.drawList().primitives()) out.push_back(p.center);
        return out;
    };
    // The fireball is drawn at x 0, 0.3, 0.6 and 0.9. The first three places become trail dots and
    // the last holds the circles, seven shapes in all.
    for (int i = 0; i < 4; ++i) {
        fireball.setPosition({0.3f * static_cast<float>(i), 0, 0});
        world.runFrame(1.0f / 60);
    }
    std::vector<Vec2> flying = centers();
    // Oldest first, a dot where it was drawn in each earlier frame, then its four circles.
    ASSERT_EQ(flying.size(), 3u + 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flying[static_cast<size_t>(i)], Vec2(0.3f * static_cast<float>(i), 0));
    EXPECT_EQ(flying[3], fireball.position().xy());
    world.clock().setTimeScale(0);
    world.runFrame(1.0f / 60);
    world.runFrame(1.0f / 60);
    // Frames run during a pause may neither add dots nor drop old ones.
    EXPECT_EQ(centers(), flying);
}

TEST(ArtIcon, FitsItsBoxWithTheNightDiscAtTheBack) {
    DrawList list;
    Art::DrawIcon(list);
    ASSERT_FALSE(list.empty());
    // The first shape added is also the first in drawing order, so everything else lies on top of
    // it.
    EXPECT_EQ(list.sorted().front()->index, 0u);
    for (const Primitive& p : list.primitives()) {
        Box b = Extent(p);
        EXPECT_GE(b.left, -1);
        EXPECT_LE(b.right, 1);
        EXPECT_GE(b.bottom, -1);
        EXPECT_LE(b.top, 1);
    }
}

}  // namespace
