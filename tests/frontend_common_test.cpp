// What every frontend shares: the command line, PNG files, shapes as triangles, the play area
// and the pointer in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/input.hpp"
#include "engine/number_text.hpp"
#include "frontends/common/dirty_region.hpp"
#include "frontends/common/game_options_parser.hpp"
#include "frontends/common/lru_cache.hpp"
#include "frontends/common/png_file.hpp"
#include "frontends/common/primary_pointer.hpp"
#include "frontends/common/screen_fit.hpp"
#include "frontends/common/tessellator.hpp"
#include "support/sim_process.hpp"

namespace {

using corvane::Sumvale::Frontend::DirtyRegion;
using corvane::Sumvale::Frontend::GameOptionsParser;
using corvane::Sumvale::Frontend::LruCache;
using corvane::Sumvale::Frontend::PixelRect;
using corvane::Sumvale::Frontend::PngFile;
using corvane::Sumvale::Frontend::PrimaryPointer;
using corvane::Sumvale::Frontend::RgbaPicture;
using corvane::Sumvale::Frontend::ScreenFit;
using corvane::Sumvale::Frontend::Tessellator;
using engine::Affine2;
using engine::Color;
using engine::Vec2;

// ---------------------------------------------------------------- command line

using Outcome = GameOptionsParser::Outcome;

// A frontend with one option of each kind.
struct Parsed {
    corvane::Sumvale::Scene::GameOptions game;
    bool loud = false;
    int level = 0;
    Outcome outcome;

    // Takes the arguments by value because it adds the program name in front of them. The handlers
    // capture this, which is fine as the option list lives only until the constructor ends.
    explicit Parsed(std::vector<const char*> args) {
        using Kind = GameOptionsParser::Option::Kind;
        // A handler returns whether it accepts the value. The flag's assignment yields true, so it
        // is accepted; a failed number parse yields false, which comes out as BadValue. The final
        // option needs no handler because reading stops there.
        const std::vector<GameOptionsParser::Option> own = {
            {"--loud", Kind::Flag, [this](const std::string&) { return loud = true; }},
            {"--level", Kind::Value, [this](const std::string& v) { return engine::ParseWholeNumber(v, level); }},
            {"--version", Kind::Final, nullptr},
        };
        // Stands in for argv[0], the program's own name, which is not read as an option.
        args.insert(args.begin(), "game");
        outcome = GameOptionsParser::Parse(static_cast<int>(args.size()), args.data(), game, own);
    }
};

TEST(FrontendGameOptions, ReadsEveryGameOptionAndAFrontendsOwn) {
    Parsed p({"--seed", "42", "--data-dir", "/tmp/x", "--platform", "android", "--screen", "1080x2340",
              "--remote-config", "https://example.org/c.json", "--product-name", "Math Fun", "--device-model",
              "Pixel 7", "--os", "Android 14", "--loud", "--level", "3"});
    // An assertion rather than an expectation: after a refusal the later fields would still hold
    // defaults and only add noise. The message names the option that was refused.
    ASSERT_EQ(p.outcome.kind, Outcome::Kind::Run) << p.outcome.option;
    EXPECT_EQ(p.game.seed, 42u);
    EXPECT_EQ(p.game.dataDirectory, "/tmp/x");
    EXPECT_EQ(p.game.platform, "android");
    EXPECT_EQ(p.game.screenWidth, 1080);
    EXPECT_EQ(p.game.screenHeight, 2340);
    EXPECT_EQ(p.game.remoteConfigSource, "https://example.org/c.json");
    EXPECT_EQ(p.game.productName, "Math Fun");
    EXPECT_EQ(p.game.deviceModel, "Pixel 7");
    EXPECT_EQ(p.game.operatingSystem, "Android 14");
    EXPECT_TRUE(p.loud);
    EXPECT_EQ(p.level, 3);

    // With no arguments the run goes ahead on defaults, so these values are part of what callers
    // rely on.
    Parsed none({});
    EXPECT_EQ(none.outcome.kind, Outcome::Kind::Run);
    EXPECT_EQ(none.game.seed, 1u);
    EXPECT_EQ(none.game.platform, "desktop");
    EXPECT_EQ(none.game.dataDirectory, "");
    EXPECT_FALSE(none.loud);
}

TEST(FrontendGameOptions, StopsAtTheFirstArgumentThatEndsTheReadingOrIsRefused) {
    struct Case {
        std::vector<const char*> args;
        Outcome::Kind kind;
        const char* option;
    };
    // Order decides the outcome: an unknown option after --help is not reached, but one before it
    // is refused. A missing value makes the option itself bad, while an empty or malformed one is
    // a bad value. In both cases the option is named, not its value; a stray word is named as it
    // stands. The long seed is 2^64, one more than 64 unsigned bits can hold.
    const Case cases[] = {
        {{"--help", "--window"}, Outcome::Kind::Help, "--help"},
        {{"--seed", "3", "-h"}, Outcome::Kind::Help, "-h"},
        {{"--version", "--window"}, Outcome::Kind::Final, "--version"},
        {{"--window"}, Outcome::Kind::BadOption, "--window"},
        {{"--window", "--help"}, Outcome::Kind::BadOption, "--window"},
        {{"--loud", "x"}, Outcome::Kind::BadOption, "x"},
        {{"--seed"}, Outcome::Kind::BadOption, "--seed"},  // no value
        {{"--level"}, Outcome::Kind::BadOption, "--level"},
        {{"--seed", "x"}, Outcome::Kind::BadValue, "--seed"},
        {{"--seed", "-1"}, Outcome::Kind::BadValue, "--seed"},
        {{"--seed", " 5"}, Outcome::Kind::BadValue, "--seed"},
        {{"--seed", "18446744073709551616"}, Outcome::Kind::BadValue, "--seed"},
        {{"--level", "3x"}, Outcome::Kind::BadValue, "--level"},
        {{"--data-dir", ""}, Outcome::Kind::BadValue, "--data-dir"},
        {{"--platform", "windows"}, Outcome::Kind::BadValue, "--platform"},
        {{"--screen", "540"}, Outcome::Kind::BadValue, "--screen"},
        {{"--screen", "540x"}, Outcome::Kind::BadValue, "--screen"},
        {{"--screen", "0x960"}, Outcome::Kind::BadValue, "--screen"},
        {{"--screen", "540x960x2"}, Outcome::Kind::BadValue, "--screen"},
        {{"--screen", "16385x960"}, Outcome::Kind::BadValue, "--screen"},
        {{"--screen", "540X960"}, Outcome::Kind::BadValue, "--screen"},
    };
    for (const auto& c : cases) {
        Parsed p(c.args);
        // A row may hold a single argument, so the second is printed only if there is one.
        EXPECT_EQ(p.outcome.kind, c.kind) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(p.outcome.option, c.option) << c.args[0];
    }
    // Both ends of the accepted range in one size: 16384 is the largest side, as 16385 is refused
    // above, and 1 is the smallest.
    Parsed largest({"--screen", "16384x1"});
    EXPECT_EQ(largest.outcome.kind, Outcome::Kind::Run);
    // The height is valid here and the width is not. Neither may be stored until both have been
    // checked, so the default width of 1080 must survive.
    Parsed refused({"--screen", "0x960"});
    EXPECT_EQ(refused.game.screenWidth, 1080) << "a refused size leaves the screen as it was";
}

// ---------------------------------------------------------------- PNG files

TEST(FrontendPng, PixelsComeBackExactlyFromASmallFile) {
    // The width is above 256 so that x % 256 takes each alpha from 0 to 255, including zero, where
    // a writer that premultiplied would lose the colour.
    const int w = 300, h = 100;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // Bands of colour with a soft edge, as the game's pictures have, and every alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // Integer division makes ten bands, each 30 pixels wide, with reds from 0 to 225 in
            // steps of 25.
            p[0] = static_cast<uint8_t>(x / 30 * 25);
            p[1] = static_cast<uint8_t>(y * 2);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(x % 256);
        }
    simtest::TempDir dir;
    const std::string path = dir.path() + "/p.png";
    ASSERT_TRUE(PngFile::Write(path, w, h, rgba));
    RgbaPicture pic;
    ASSERT_TRUE(PngFile::Read(path, pic));
    EXPECT_EQ(pic.width, w);
    EXPECT_EQ(pic.height, h);
    EXPECT_EQ(pic.rgba, rgba);
    // The raw pixels take 300 * 100 * 4 = 120000 bytes, so the file must stay under 12000. Such
    // regular rows allow that only if the data is really compressed.
    EXPECT_LT(std::filesystem::file_size(path) * 10, rgba.size()) << "the file is not compressed";
}

TEST(FrontendPng, RefusesBadPixelsAndReadsNoNonPng) {
    simtest::TempDir dir;
    const std::string path = dir.path() + "/p.png";
    // A 2 by 2 picture needs 16 bytes, so this is one short. The size has to be checked before the
    // file is opened, or an empty file would be left behind.
    EXPECT_FALSE(PngFile::Write(path, 2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(PngFile::Write(dir.path() + "/missing/p.png", 1, 1, std::vector<uint8_t>(4)));
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(path) << "not a picture";
    RgbaPicture pic;
    EXPECT_FALSE(PngFile::Read(path, pic));
    EXPECT_FALSE(PngFile::Read(dir.path() + "/none.png", pic));
}

// ---------------------------------------------------------------- caches

TEST(FrontendLruCache, ForgetsTheLeastRecentlyUsedOnceOverItsBudget) {
    // Declared outside the block because the cache also reports what it still holds when it is
    // destroyed; the list has to outlive it.
    std::vector<int> dropped;
    {
        // With a budget of 10 and entries of 4, two fit at a cost of 8 and a third makes 12, which
        // forces one out.
        LruCache<int> cache(10, [&](int& v) { dropped.push_back(v); });
        cache.add("a", 1, 4);
        cache.add("b", 2, 4);
        // A find counts as a use, so looking up a key changes what is dropped next.
        ASSERT_NE(cache.find("a"), nullptr);  // now "b" is the oldest
        cache.add("c", 3, 4);
        EXPECT_EQ(cache.find("b"), nullptr);
        EXPECT_EQ(dropped, std::vector<int>{2});
        EXPECT_EQ(cache.cost(), 8u);
        cache.add("a", 4, 4);  // a new value for a key drops the old one
        EXPECT_EQ(*cache.find("a"), 4);
        // Everything older goes first, oldest to newest: "c" with 3, then "a" with 4. The newest
        // entry is spared even at 50, so the caller can still use what it has just added.
        cache.add("huge", 5, 50);  // kept alone, though over the budget
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(*cache.find("huge"), 5);
    }
    // 2 went over budget, 1 was replaced, 3 and 4 made room for the huge entry, and 5 went when
    // the cache was destroyed.
    EXPECT_EQ(dropped, (std::vector<int>{2, 1, 3, 4, 5}));  // oldest first
}

TEST(FrontendLruCache, ANewBudgetKeepsOnlyWhatFitsAndLetsMoreInLater) {
    std::vector<int> dropped;
    LruCache<int> cache(12, [&](int& v) { dropped.push_back(v); });
    for (int i = 0; i < 3; ++i) cache.add(std::to_string(i), i, 4);
    // Three entries cost 12, so shrinking to 8 drops one at once, without waiting for the next
    // add.
    cache.setCapacity(8);
    EXPECT_EQ(dropped, std::vector<int>{0});
    // Growing the budget brings nothing back: the two survivors and seven new entries make nine,
    // costing 36 of 40.
    cache.setCapacity(40);
    for (int i = 3; i < 10; ++i) cache.add(std::to_string(i), i, 4);
    EXPECT_EQ(cache.size(), 9u);
    EXPECT_EQ(cache.cost(), 36u);
}

// ---------------------------------------------------------------- shapes

// What the triangles cover, counting the soft rim by its alpha: close to the shape's area.
double Coverage(const Tessellator& t, double* rimAlphaMax = nullptr) {
    const auto& v = t.vertices();
    const auto& idx = t.indices();
    double covered = 0;
    // Each three indices form one triangle. Triangles are summed separately, so any overlap is
    // counted twice and shows up as too much area.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        // Half the cross product of two edges; taking the absolute value makes the winding
        // irrelevant.
        double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        // Alpha changes linearly across a triangle, so its total is the area times the mean of the
        // corners. Corners of 255, 255 and 0 count for two thirds of the area.
        covered += area * (a.a + b.a + c.a) / (3.0 * 255);
    }
    if (rimAlphaMax) {
        *rimAlphaMax = 0;
        // Reads the odd vertices as the outer rim, which relies on the tessellator laying down
        // inner and outer points in turn. A change to that layout has to be matched here.
        for (size_t i = 1; i < v.size(); i += 2) *rimAlphaMax = std::max<double>(*rimAlphaMax, v[i].a);
    }
    return covered;
}

// ---------------------------------------------------------------- changed rectangles

// A row of small squares far apart; each case changes the row and names the squares whose
// boxes alone must be drawn again.
struct RowChange {
    const char* name;
    // Applied to a copy of the row, so the cases do not build on each other.
    std::function<void(std::vector<engine::Primitive>&)> change;
    std::vector<float> redrawnAt;  // x of each square that changed, came or went
};

TEST(FrontendDirtyRegion, OnlyTheShapesThatChangedCameOrWentAreDrawnAgain) {
    // Lets a draw list build the primitive, then returns a copy, since the list ends with the
    // lambda.
    auto square = [](float x, Color colour = Color::hex(0x3366cc)) {
        engine::DrawList list;
        list.rect(Affine2{}, {x, 25}, {10, 10}, colour, 0);
        return list.primitives().front();
    };
    std::vector<engine::Primitive> row;
    // The squares stand at x 20, 60 and so on up to 460. They are 10 wide, which leaves gaps of 30
    // between neighbours.
    for (int k = 0; k < 12; ++k) row.push_back(square(20.0f + 40.0f * static_cast<float>(k)));
    const RowChange cases[] = {
        {"nothing", [](auto&) {}, {}},
        {"one added first", [&](auto& r) { r.insert(r.begin(), square(10)); }, {10}},
        {"two added in two places",
         [&](auto& r) {
             // The later position goes first: inserting at 4 would shift everything behind it and
             // put this square one place too early.
             r.insert(r.begin() + 8, square(320));
             r.insert(r.begin() + 4, square(160));
         },
         {160, 320}},
        {"one gone", [](auto& r) { r.erase(r.begin() + 2); }, {100}},
        {"one recoloured", [&](auto& r) { r[7] = square(300, Color::hex(0xff0000)); }, {300}},
        {"one added at the end", [&](auto& r) { r.push_back(square(495)); }, {495}},
    };
    for (const RowChange& c : cases) {
        std::vector<engine::Primitive> after = row;
        c.change(after);
        std::vector<const engine::Primitive*> pointers;
        // These pointers lead into the vector, so it must not change again before the comparison
        // is done.
        for (const engine::Primitive& p : after) pointers.push_back(&p);
        const std::vector<PixelRect> rects = DirtyRegion::Between(row, pointers, Affine2{}, 520, 50);
        std::vector<PixelRect> expected;
        // The expected boxes come from the same Bounds function, so this test settles which shapes
        // are redrawn, not how large a box is.
        for (float x : c.redrawnAt) expected.push_back(DirtyRegion::Bounds(square(x), Affine2{}));
        // Equal counts are needed as well as the matches below, which would not notice a changed
        // square that was left out.
        ASSERT_EQ(rects.size(), expected.size()) << c.name;
        for (size_t i = 0; i < rects.size(); ++i) {
            // The rectangles may come in any order, so each is looked up among the expected ones.
            const bool found = std::any_of(expected.begin(), expected.end(), [&](const PixelRect& e) {
                return e.x0 == rects[i].x0 && e.x1 == rects[i].x1 && e.y0 == rects[i].y0 && e.y1 == rects[i].y1;
            });
            EXPECT_TRUE(found) << c.name << ": rect from x " << rects[i].x0 << " to " << rects[i].x1;
        }
    }
}

struct ShapeCase {
    const char* name;
    std::function<void(engine::DrawList&)> add;
    double area;  // in pixels, through the map below
};

TEST(FrontendTessellator, ShapesCoverTheirAreaWithASoftRim) {
    // Ten pixels a unit with y pointing down, as the camera maps the world.
    const Affine2 toScreen{10, 0, 0, -10, 400, 300};
    const Affine2 id{};
    const double pi = 3.14159265358979;
    // One square unit is 100 square pixels, so 10 by 5 units make 5000.
    const ShapeCase cases[] = {
        {"rect",
         [&](auto& l) {
             l.rect(id, {0, 0}, {10, 5}, Color{}, 0);
         },
         5000},
        {"rounded rect",
         [&](auto& l) {
             // Rounding with radius r takes (4 - pi) * r * r off the four corners together. One
             // unit is 10 pixels, so about 86 are lost.
             l.rect(id, {0, 0}, {10, 5}, Color{}, 0, 1);
         },
         5000 - (4 - pi) * 100},
        {"rotated rect",
         [&](auto& l) {
             // Turning by 30 degrees keeps the area. The half-unit radius is 5 pixels, which costs
             // (4 - pi) * 25, about 21.
             l.rect(Affine2::trs({1, 1}, 30, {1, 1}), {0, 0}, {6, 4}, Color{}, 0, 0.5f);
         },
         2400 - (4 - pi) * 25},
        {"ellipse",
         [&](auto& l) {
             // The size is the full width and height, so the half axes are 40 and 20 pixels.
             l.ellipse(id, {2, 0}, {8, 4}, Color{}, 0);
         },
         pi * 40 * 20},
        {"line",
         [&](auto& l) {
             // 100 pixels long and 4 thick makes 400, so the ends add nothing beyond the two
             // points.
             l.line(id, {0, 0}, {10, 0}, 0.4f, Color{}, 0);
         },
         400},
        // An L starting at its arm's tip: a fan from there would spill over the notch.
        {"concave polygon",
         [&](auto& l) {
             // The foot is 3 by 1 and the upright above it 1 by 2, together 5 square units.
             l.polygon(id, {{3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}, {3, 0}}, Color{}, 0);
         },
         500},
        {"concave polygon, other winding",
         [&](auto& l) {
             l.polygon(id, {{3, 1}, {3, 0}, {0, 0}, {0, 3}, {1, 3}, {1, 1}}, Color{}, 0);
         },
         500},
        {"star",
         [&](auto& l) {
             std::vector<Vec2> pts;
             for (int i = 0; i < 10; ++i) {
                 // Tips at radius 3 alternate with notches at radius 1. The centre splits the star
                 // into ten triangles of half of 30 * 10 * sin(36 degrees) pixels, about 882 in
                 // all.
                 float r = i % 2 ? 1.0f : 3.0f, t = static_cast<float>(pi / 2 + i * pi / 5);
                 pts.push_back({r * std::cos(t), r * std::sin(t)});
             }
             l.polygon(id, pts, Color{}, 0);
         },
         10 * 0.5 * 300 * std::sin(pi / 5)},
    };
    for (const auto& c : cases) {
        engine::DrawList list;
        c.add(list);
        Tessellator t;
        t.add(list.primitives()[0], toScreen);
        double rimAlpha = 0;
        double covered = Coverage(t, &rimAlpha);
        // The share of 1.5 percent allows for curves drawn as straight pieces, and the fixed 4 for
        // small shapes: the line of 400 may be off by 10.
        EXPECT_NEAR(covered, c.area, c.area * 0.015 + 4) << c.name;
        EXPECT_EQ(rimAlpha, 0) << c.name << ": the outer rim must fade to nothing";
    }
}

TEST(FrontendTessellator, KeepsColourAndSkipsWhatCannotShow) {
    Tessellator t;
    t.fill({{0, 0}, {10, 0}, {10, 10}}, Color(1, 0.5f, 0, 0.5f));
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.vertices()[0].r, 255);
    EXPECT_EQ(t.vertices()[0].g, 128);
    // Half of 255 is 127.5, rounded up to 128. Full alpha on the first vertex also shows that it
    // belongs to the inner edge, not the rim.
    EXPECT_EQ(t.vertices()[0].a, 128);
    // The skipped shapes are judged by emptiness, so the triangle above has to go first.
    t.clear();
    t.fill({{0, 0}, {10, 0}, {10, 10}}, Color(1, 1, 1, 0));  // invisible
    t.fill({{0, 0}, {5, 0}, {10, 0}}, Color{});              // no area
    t.fill({{0, 0}, {0, 0}, {0, 0}}, Color{});               // a point
    EXPECT_TRUE(t.empty());
    // A dot smaller than the rim still shows, as faint as its size.
    t.fill(Tessellator::EllipseOutline(
               [] {
                   // The primitive is returned by value because the list it sits in is destroyed
                   // with this lambda.
                   engine::DrawList l;
                   l.ellipse(Affine2{}, {0, 0}, {0.4f, 0.4f}, Color{}, 0);
                   return l.primitives()[0];
               }(),
               Affine2{}),
           Color{});
    // The dot has a radius of 0.2 and so an area of about 0.126. A full soft rim around it would
    // cover far more unless its alpha were lowered to match.
    EXPECT_NEAR(Coverage(t), 3.14159 * 0.2 * 0.2, 0.03);
}

// ---------------------------------------------------------------- play area

struct FitCase {
    int windowW, windowH;
    // The expected play area in window pixels, with its corner measured from the window's top
    // left.
    int x, y, w, h;
    int screenW = ScreenFit::kAspectWidth, screenH = ScreenFit::kAspectHeight;  // the shape
};

TEST(FrontendScreenFit, LargestAreaOfTheScreensShapeCentred) {
    // The side that limits the fit is filled and the other is rounded down. For 1920x1080 the
    // width is 1080 * 9 / 16 = 607.5, so 607, and the left bar is (1920 - 607) / 2 = 656.5, so
    // 656.
    const FitCase cases[] = {
        {540, 960, 0, 0, 540, 960},       // the default window is all game
        {1920, 1080, 656, 0, 607, 1080},  // landscape: side bars
        {540, 1200, 0, 120, 540, 960},    // tall: bars above and below
        {1001, 960, 230, 0, 540, 960},
        {0, -5, 0, 0, 1, 1},                          // a collapsed window still divides safely
        {1001, 960, 230, 0, 540, 960, 540, 960},      // a screen size is a shape, like 9:16
        {1280, 1024, 404, 0, 472, 1024, 1080, 2340},  // a taller phone
        {1920, 1200, 0, 60, 1920, 1080, 1920, 1080},  // a landscape screen
    };
    for (const auto& c : cases) {
        ScreenFit fit(c.screenW, c.screenH);
        fit.setWindowSize(c.windowW, c.windowH);
        const std::string where = std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " for " +
                                  std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
        EXPECT_EQ(fit.x(), c.x) << where;
        EXPECT_EQ(fit.y(), c.y) << where;
        EXPECT_EQ(fit.width(), c.w) << where;
        EXPECT_EQ(fit.height(), c.h) << where;
    }
    ScreenFit fit;
    fit.setWindowSize(1920, 1080);
    // The left edge at 656 is inside, while 656 + 607 = 1263 is already outside, so the area is
    // half open.
    EXPECT_FALSE(fit.inside({655, 500}));
    EXPECT_TRUE(fit.inside({656, 0}));
    EXPECT_FALSE(fit.inside({656 + 607, 500}));
    // Game positions are window positions less the area's corner, 700 - 656 = 44, with no scaling.
    EXPECT_EQ(fit.toGame({700, 20}), Vec2(44, 20));
}

// ---------------------------------------------------------------- the pointer

// One mouse or finger event, and what the game's input then sees: "-" for nothing, else
// "down", "move" or "up" at a game-area position.
struct PointerStep {
    enum class Event { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp } event;
    // Read for finger events alone; mouse rows leave it at 0.
    int finger;
    Vec2 window;
    std::string seen;
};

// Whoever presses first owns the pointer until that same button or finger lifts, and all other
// events are dropped meanwhile. A press on the backdrop takes no ownership, yet a free mouse still
// reports its moves there, which gives the negative x of 100 - 656 = -556.
TEST(FrontendPrimaryPointer, OneMouseButtonOrFingerAtATime) {
    using E = PointerStep::Event;
    // The game area of a 1920x1080 window starts at x 656.
    const std::vector<std::pair<const char*, std::vector<PointerStep>>> cases = {
        {"a click",
         {{E::MouseDown, 0, {700, 20}, "down 44,20"},
          {E::MouseMove, 0, {710, 30}, "move 54,30"},
          {E::MouseUp, 0, {720, 40}, "up 64,40"}}},
        {"a press on the backdrop, its release, and hovering there",
         {{E::MouseDown, 0, {100, 500}, "-"},
          {E::MouseUp, 0, {100, 500}, "-"},
          {E::MouseMove, 0, {100, 500}, "move -556,500"}}},
        {"fingers while the mouse holds",
         {{E::MouseDown, 0, {700, 20}, "down 44,20"},
          {E::FingerDown, 1, {800, 20}, "-"},
          {E::FingerMove, 1, {810, 20}, "-"},
          {E::FingerUp, 1, {810, 20}, "-"},
          {E::MouseUp, 0, {700, 20}, "up 44,20"}}},
        {"the first finger owns the pointer",
         {{E::FingerDown, 1, {700, 20}, "down 44,20"},
          {E::FingerDown, 2, {800, 20}, "-"},
          {E::MouseDown, 0, {800, 20}, "-"},
          {E::MouseMove, 0, {800, 20}, "-"},
          {E::FingerMove, 2, {810, 20}, "-"},
          {E::FingerMove, 1, {710, 30}, "move 54,30"},
          {E::FingerUp, 2, {810, 20}, "-"},
          {E::MouseUp, 0, {800, 20}, "-"},
          {E::FingerUp, 1, {720, 40}, "up 64,40"},
          {E::MouseDown, 0, {700, 20}, "down 44,20"}}},
    };
    for (const auto& [name, steps] : cases) {
        // Input, fit and pointer are new for each case, so a press left held at the end of one
        // cannot leak into the next.
        engine::Input input;
        ScreenFit fit;
        fit.setWindowSize(1920, 1080);
        PrimaryPointer pointer(input, fit);
        for (size_t i = 0; i < steps.size(); ++i) {
            const PointerStep& step = steps[i];
            switch (step.event) {
                case E::MouseDown: pointer.mouseDown(step.window); break;
                case E::MouseMove: pointer.mouseMove(step.window); break;
                case E::MouseUp: pointer.mouseUp(step.window); break;
                case E::FingerDown: pointer.fingerDown(step.finger, step.window); break;
                case E::FingerMove: pointer.fingerMove(step.finger, step.window); break;
                case E::FingerUp: pointer.fingerUp(step.finger, step.window); break;
            }
            std::string seen = "-";
            // An empty queue is how a dropped event shows. It has to be asked before beginFrame,
            // which takes the queued events in.
            if (input.hasQueuedEvents()) {
                input.beginFrame();
                const Vec2 at = input.screenPosition();
                // A move is what remains when the frame holds neither a press nor a release. One
                // frame per step keeps these from mixing.
                seen = std::string(input.pressedThisFrame()    ? "down "
                                   : input.releasedThisFrame() ? "up "
                                                               : "move ") +
                       std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
            }
            EXPECT_EQ(seen, step.seen) << name << ", step " << i;
            // The pointer's own idea of being held must agree with the input's after each step,
            // dropped ones included; otherwise a lost release could block later presses.
            EXPECT_EQ(pointer.held(), input.isDown()) << name << ", step " << i;
        }
    }
}

}  // namespace
