// The picture pieces every frontend shares: PNG files, shapes as triangles, the play area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/draw_list.hpp"
#include "frontends/common/png_writer.hpp"
#include "frontends/common/screen_fit.hpp"
#include "frontends/common/tessellator.hpp"
#include "support/stored_png.hpp"

namespace {

using corvane::Sumvale::Frontend::PngWriter;
using corvane::Sumvale::Frontend::ScreenFit;
using corvane::Sumvale::Frontend::Tessellator;
using engine::Affine2;
using engine::Color;
using engine::Vec2;
using png_testing::DecodeStoredPng;
using png_testing::Picture;

// ---------------------------------------------------------------- PNG files

TEST(FrontendPng, ChecksumsMatchTheirStandardValues) {
    const std::string iend = "IEND", wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const uint8_t*>(iend.data()), iend.size()), 0xAE426082u);
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

TEST(FrontendPng, PixelsComeBackAcrossSeveralBlocks) {
    // 300 x 100 RGBA rows are more than one stored block holds.
    const int w = 300, h = 100;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 1200);
    Picture pic = DecodeStoredPng(PngWriter::Encode(w, h, rgba));
    EXPECT_EQ(pic.width, w);
    EXPECT_EQ(pic.height, h);
    EXPECT_EQ(pic.rgba, rgba);
    EXPECT_TRUE(PngWriter::Encode(2, 2, std::vector<uint8_t>(15)).empty());
}

// ---------------------------------------------------------------- shapes

// What the triangles cover, counting the soft rim by its alpha: close to the shape's area.
double Coverage(const Tessellator& t, double* rimAlphaMax = nullptr) {
    const auto& v = t.vertices();
    const auto& idx = t.indices();
    double covered = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        covered += area * (a.a + b.a + c.a) / (3.0 * 255);
    }
    if (rimAlphaMax) {
        *rimAlphaMax = 0;
        for (size_t i = 1; i < v.size(); i += 2) *rimAlphaMax = std::max<double>(*rimAlphaMax, v[i].a);
    }
    return covered;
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
    const ShapeCase cases[] = {
        {"rect", [&](auto& l) { l.rect(id, {0, 0}, {10, 5}, Color{}, 0); }, 5000},
        {"rounded rect", [&](auto& l) { l.rect(id, {0, 0}, {10, 5}, Color{}, 0, 1); }, 5000 - (4 - pi) * 100},
        {"rotated rect",
         [&](auto& l) { l.rect(Affine2::trs({1, 1}, 30, {1, 1}), {0, 0}, {6, 4}, Color{}, 0, 0.5f); },
         2400 - (4 - pi) * 25},
        {"ellipse", [&](auto& l) { l.ellipse(id, {2, 0}, {8, 4}, Color{}, 0); }, pi * 40 * 20},
        {"line", [&](auto& l) { l.line(id, {0, 0}, {10, 0}, 0.4f, Color{}, 0); }, 400},
        // An L starting at its arm's tip: a fan from there would spill over the notch.
        {"concave polygon",
         [&](auto& l) { l.polygon(id, {{3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}, {3, 0}}, Color{}, 0); }, 500},
        {"concave polygon, other winding",
         [&](auto& l) { l.polygon(id, {{3, 1}, {3, 0}, {0, 0}, {0, 3}, {1, 3}, {1, 1}}, Color{}, 0); }, 500},
        {"star",
         [&](auto& l) {
             std::vector<Vec2> pts;
             for (int i = 0; i < 10; ++i) {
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
    EXPECT_EQ(t.vertices()[0].a, 128);
    t.clear();
    t.fill({{0, 0}, {10, 0}, {10, 10}}, Color(1, 1, 1, 0));  // invisible
    t.fill({{0, 0}, {5, 0}, {10, 0}}, Color{});              // no area
    t.fill({{0, 0}, {0, 0}, {0, 0}}, Color{});               // a point
    EXPECT_TRUE(t.empty());
    // A dot smaller than the rim still shows, as faint as its size.
    t.fill(Tessellator::EllipseOutline(
               [] {
                   engine::DrawList l;
                   l.ellipse(Affine2{}, {0, 0}, {0.4f, 0.4f}, Color{}, 0);
                   return l.primitives()[0];
               }(),
               Affine2{}),
           Color{});
    EXPECT_NEAR(Coverage(t), 3.14159 * 0.2 * 0.2, 0.03);
}

// ---------------------------------------------------------------- play area

struct FitCase {
    int windowW, windowH;
    int x, y, w, h;
};

TEST(FrontendScreenFit, LargestPortraitAreaCentred) {
    const FitCase cases[] = {
        {540, 960, 0, 0, 540, 960},      // the default window is all game
        {1920, 1080, 656, 0, 607, 1080},  // landscape: side bars
        {540, 1200, 0, 120, 540, 960},   // tall: bars above and below
        {1001, 960, 230, 0, 540, 960},
        {0, -5, 0, 0, 1, 1},             // a collapsed window still divides safely
    };
    for (const auto& c : cases) {
        ScreenFit fit;
        fit.setWindowSize(c.windowW, c.windowH);
        EXPECT_EQ(fit.x(), c.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(fit.y(), c.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(fit.width(), c.w) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(fit.height(), c.h) << c.windowW << "x" << c.windowH;
    }
    ScreenFit fit;
    fit.setWindowSize(1920, 1080);
    EXPECT_FALSE(fit.inside({655, 500}));
    EXPECT_TRUE(fit.inside({656, 0}));
    EXPECT_FALSE(fit.inside({656 + 607, 500}));
    EXPECT_EQ(fit.toGame({700, 20}), Vec2(44, 20));
}

}  // namespace
