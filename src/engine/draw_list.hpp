#pragma once
// Renderer-agnostic drawing: visuals emit filled shapes, lines and text in world space,
// and a frontend's backend rasterizes them with the camera's world-to-screen map.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/node.hpp"

namespace engine {

// Which way a line of text reads: as the language in use does, or one way whatever it is
// (a question or a counter reads left to right in every language).
enum class TextDirection : uint8_t { Reading, LeftToRight, RightToLeft };

// One drawing request, already in world space.
//   Rect, Ellipse: `center` with half extents `axisX` and `axisY` (world vectors, so a
//                  rotated node gives a rotated shape); `cornerRadius` in world units.
//   Polygon:       `points`, in order.
//   Line:          `points[0]` to `points[1]`, `width` in world units.
//   Text:          centred on `center`, `size` is the world height of a line; `axisX` and
//                  `axisY` are the node's x and y directions in world space; a right-to-left
//                  line reads from its right end (numbers and Latin words in it still read
//                  left to right).
struct Primitive {
    enum class Kind : uint8_t { Rect, Ellipse, Polygon, Line, Text };
    Kind kind = Kind::Rect;
    int layer = 0;
    uint32_t index = 0;  // insertion order within the frame
    Color color;         // alpha already multiplied by the enclosing groups
    Vec2 center{};
    Vec2 axisX{};
    Vec2 axisY{};
    float cornerRadius = 0;
    float width = 0;
    float size = 0;
    bool bold = false;
    bool rightToLeft = false;
    std::vector<Vec2> points;
    std::string text;

    // The four corners of a rect or the box around an ellipse: bottom-left, bottom-right,
    // top-right, top-left.
    std::vector<Vec2> corners() const;
};

class DrawList {
public:
    // Shapes are given in the local space of `m` (usually the node's world matrix).
    void rect(const Affine2& m, Vec2 center, Vec2 size, Color color, int layer, float cornerRadius = 0);
    void ellipse(const Affine2& m, Vec2 center, Vec2 size, Color color, int layer);
    void polygon(const Affine2& m, std::vector<Vec2> points, Color color, int layer);
    void line(const Affine2& m, Vec2 a, Vec2 b, float width, Color color, int layer);
    void text(const Affine2& m, Vec2 at, std::string text, float size, bool bold, Color color, int layer,
              TextDirection direction = TextDirection::Reading);
    // The direction lines read in the language in use: a text drawn as TextDirection::Reading
    // takes it.
    void setReadingRightToLeft(bool rightToLeft) { readingRightToLeft_ = rightToLeft; }
    bool readingRightToLeft() const { return readingRightToLeft_; }
    // A primitive drawn before, added again as it was (its alpha already applied).
    void again(const Primitive& p);

    // Group fading: every primitive added while pushed has its alpha multiplied by the
    // product of the pushed values.
    void pushAlpha(float alpha);
    void popAlpha();
    float alpha() const { return alphaStack_.empty() ? 1.0f : alphaStack_.back(); }

    // An opaque picture over the whole view stands on `layer`: nothing on a lower layer can
    // show, so sorted() leaves it out and a backend neither paints nor compares it.
    void coverBelow(int layer);
    int coveredBelow() const { return coveredBelow_; }

    void clear();
    size_t size() const { return primitives_.size(); }
    bool empty() const { return primitives_.empty(); }
    // In insertion order.
    const std::vector<Primitive>& primitives() const { return primitives_; }
    // Back to front: by layer, then insertion order; what a cover hides is left out.
    std::vector<const Primitive*> sorted() const;

private:
    Primitive& add(Primitive::Kind kind, Color color, int layer);

    std::vector<Primitive> primitives_;
    std::vector<float> alphaStack_;
    int coveredBelow_ = INT_MIN;
    bool readingRightToLeft_ = false;
};

// A component that draws. Only visuals that are enabled on active nodes draw, in scene
// order (roots, then children depth first); `layer` orders them back to front.
class Visual : public Component {
public:
    ENGINE_COMPONENT(Visual, Component)
    Visual() { addRole(kRoleVisual); }
    int layer = 0;
    // Paints an opaque picture over the whole view on `layer`. While one shows, visuals on
    // lower layers are not drawn at all (their draw and beforeDraw do not run), so a visual
    // must not draw above its own layer.
    bool coversView = false;
    // Runs in the draw phase just before draw, and only when draw runs: a visual that
    // remembers what it showed (a trail, say) moves that memory on here.
    virtual void beforeDraw() {}
    virtual void draw(DrawList& list) const = 0;
};

}  // namespace engine
