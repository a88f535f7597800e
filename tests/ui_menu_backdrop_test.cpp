// The menus after a level left the field full: each menu screen shows its own picture, and
// nothing of the level's saucers, aliens or wrecked town shows through it.
#include <cmath>
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/world.hpp"
#include "scene/layout.hpp"
#include "support/in_process_game.hpp"

namespace {

using engine::Primitive;
using engine::Vec2;
using simtest::Json;
namespace Layout = corvane::Sumvale::Scene::Layout;

// Leaves a level with saucers on its field, walks through the menu screens and counts the points
// of the field that could still be seen on each. It works on the world's draw list, not on pixels:
// SamplePoints picks a few points on each field shape, and Covers tells whether an opaque shape
// drawn later contains one. FieldPointsShowing joins the two within the camera's view. Zero
// therefore means that no sampled point shows.
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Whether an opaque filled shape covers the point.
bool Covers(const Primitive& p, Vec2 q) {
    if (p.color.a < 0.999f) return false;
    if (p.kind == Primitive::Kind::Polygon) {
        bool inside = false;
        // Counts the edges to the right of the point; an odd number means inside. `j` starts at
        // the last point, so the closing edge is included. Edges with both ends on the same side
        // in y are skipped, which also keeps the division from being by zero.
        for (size_t i = 0, j = p.points.size() - 1; i < p.points.size(); j = i++) {
            const Vec2 a = p.points[i], b = p.points[j];
            if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    }
    if (p.kind != Primitive::Kind::Rect && p.kind != Primitive::Kind::Ellipse) return false;
    const Vec2 d = q - p.center;
    const float hx = p.axisX.length(), hy = p.axisY.length();
    if (hx <= 0 || hy <= 0) return false;
    // The axes reach from the centre to the edge, so their lengths are the half sizes. With axisX
    // (2, 0) and d (1, 0), x is 2 / 2 = 1.
    const float x = Dot(d, p.axisX) / hx, y = Dot(d, p.axisY) / hy;  // along the axes, in world units
    if (p.kind == Primitive::Kind::Ellipse) return (x / hx) * (x / hx) + (y / hy) * (y / hy) <= 1;
    if (std::fabs(x) > hx || std::fabs(y) > hy) return false;
    // How far the point lies past the centre of the corner's circle. With half sizes of 1 and a
    // radius of 0.2, (0.95, 0.95) gives 0.15 twice; 0.045 is more than 0.04, so it is outside.
    const float cx = std::fabs(x) - (hx - p.cornerRadius), cy = std::fabs(y) - (hy - p.cornerRadius);
    return cx <= 0 || cy <= 0 || cx * cx + cy * cy <= p.cornerRadius * p.cornerRadius;
}

// Points on a shape, a little inside its outline.
std::vector<Vec2> SamplePoints(const Primitive& p) {
    std::vector<Vec2> points{p.center};
    switch (p.kind) {
        case Primitive::Kind::Rect:
        case Primitive::Kind::Ellipse:
            for (Vec2 axis : {p.axisX, p.axisY}) {
                points.push_back(p.center + axis * 0.9f);
                points.push_back(p.center - axis * 0.9f);
            }
            break;
        case Primitive::Kind::Polygon: {
            Vec2 mid{};
            // The mean of the corners replaces the centre, as a polygon is given by its points
            // alone.
            for (Vec2 v : p.points) mid = mid + v * (1.0f / static_cast<float>(p.points.size()));
            points = {mid};
            for (Vec2 v : p.points) points.push_back(mid + (v - mid) * 0.9f);
            break;
        }
        case Primitive::Kind::Line: points = p.points; break;
        case Primitive::Kind::Text: break;
    }
    return points;
}

class MenuBackdrop : public simtest::InProcessGameTest {
protected:
    // The field's visible points that no opaque shape drawn above them hides.
    int FieldPointsShowing() {
        engine::World& world = app->world();
        const engine::Camera& camera = world.camera();
        const Vec2 eye = camera.position();
        const auto sorted = world.drawList().sorted();
        int showing = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const Primitive& field = *sorted[i];
            // Layers from the HUD up belong to the screens; what lies below is the field.
            if (field.layer >= Layout::kLayerHud || field.color.a <= 0.01f) continue;
            for (Vec2 q : SamplePoints(field)) {
                if (std::fabs(q.x - eye.x) > camera.halfWidth() || std::fabs(q.y - eye.y) > camera.halfHeight())
                    continue;
                bool hidden = false;
                // Starts after the shape itself, since only what is drawn later can hide it.
                for (size_t j = i + 1; j < sorted.size() && !hidden; ++j) hidden = Covers(*sorted[j], q);
                if (!hidden) ++showing;
            }
        }
        return showing;
    }
};

TEST_F(MenuBackdrop, NoScreenOfTheMenusShowsTheLevelLeftOnTheField) {
    run("click popupHome/btnPlay");
    run("click popupSelectingGrade/btnGrade1");
    run("click popupSelectingLevel/btnLevel1");
    run("click popupSelectMode/btnNormal");
    run("wait 5");
    run("click popupInGame/btnPause");
    run("click popupPause/btnHome");
    run("wait 0.6");
    // The level's saucers stay where they were, under the home screen.
    ASSERT_FALSE(state()["ufos"].empty());
    ASSERT_EQ(state()["popups"], Json::array({"popupHome"}));

    struct Screen {
        const char* way;  // the click that leads to it, from the screen before
        const char* popup;
    };
    // The order matters: each click is on the popup of the row before, and the Back buttons lead
    // home again so that the settings can be reached.
    const Screen screens[] = {{nullptr, "popupHome"},
                              {"popupHome/btnPlay", "popupSelectingGrade"},
                              {"popupSelectingGrade/btnGrade1", "popupSelectingLevel"},
                              {"popupSelectingLevel/btnLevel1", "popupSelectMode"},
                              {"popupSelectMode/btnBack", "popupSelectingLevel"},
                              {"popupSelectingLevel/btnBack", "popupSelectingGrade"},
                              {"popupSelectingGrade/btnBack", "popupHome"},
                              {"popupHome/btnSetting", "popupSetting"}};
    for (const Screen& screen : screens) {
        if (screen.way) run(std::string("click ") + screen.way);
        run("wait 0.8");
        ASSERT_EQ(state()["popups"], Json::array({screen.popup})) << screen.popup;
        EXPECT_EQ(FieldPointsShowing(), 0) << screen.popup;
    }
}

}  // namespace
