#pragma once
// Turns the draw list's filled shapes and lines into coloured triangles in screen pixels.
// Every outline gets a feathered rim: half a pixel inside the shape at full alpha, half a
// pixel outside at alpha 0, so edges come out smooth without multisampling.
#include <cstdint>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/math.hpp"

namespace corvane::Sumvale::Frontend {

struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Tessellator {
public:
    // Width of the soft rim, in pixels.
    static constexpr float kFeather = 1.0f;
    // Longest piece of rim, in pixels.
    static constexpr float kRimPiece = 24.0f;

    void clear();
    // A Rect, Ellipse, Polygon or Line primitive through the world-to-screen map `m`;
    // text is not a shape and is ignored.
    void add(const engine::Primitive& p, const engine::Affine2& m);
    // A closed outline in screen pixels, convex or not, either winding.
    void fill(std::vector<engine::Vec2> outline, engine::Color color);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    bool empty() const { return indices_.empty(); }

    // Outlines in screen pixels, exposed for checking the shapes.
    static std::vector<engine::Vec2> RectOutline(const engine::Primitive& p, const engine::Affine2& m);
    static std::vector<engine::Vec2> EllipseOutline(const engine::Primitive& p, const engine::Affine2& m);
    static std::vector<engine::Vec2> LineOutline(const engine::Primitive& p, const engine::Affine2& m);
    // Triangles (index triples) covering a simple polygon given counter-clockwise in the
    // shoelace sense; a fan when it is convex, ear clipping when it is not.
    static std::vector<int> Triangulate(const std::vector<engine::Vec2>& polygon);

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace corvane::Sumvale::Frontend
