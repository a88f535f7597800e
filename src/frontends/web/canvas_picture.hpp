#pragma once
// The draw list as a flat list of Canvas2D calls for the page: each frame only the
// rectangles whose primitives changed (common's DirtyRegion) are painted again, over the
// picture the canvas keeps, with every primitive that reaches into them.
//
// The numbers, per primitive (colours 0..1, positions in canvas pixels):
//   0 Rect     r g b a  m.a m.b m.c m.d m.e m.f  halfX halfY radius   (in its own frame)
//   1 Ellipse  r g b a  m.a m.b m.c m.d m.e m.f                      (the unit circle)
//   2 Outline  r g b a  n  x0 y0 ... (a polygon, or a line's outline)
//   3 Text     r g b a  x y pixelHeight degrees flags textIndex   (flags: 1 bold, 2 right to left)
// and the texts, separated by kTextSeparator.
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "frontends/common/dirty_region.hpp"

namespace corvane::Sumvale::Web {

class CanvasPicture {
public:
    static constexpr char kTextSeparator = '\x1e';

    // The canvas no longer shows the last picture (resized, restored): paint it whole.
    void forget() {
        previous_.clear();
        whole_ = true;
    }
    // Works out this frame's calls; false when nothing changed and nothing need be painted.
    bool update(const engine::DrawList& list, const engine::Affine2& worldToCanvas, int width, int height);

    const std::vector<Frontend::PixelRect>& rects() const { return rects_; }
    const std::vector<float>& numbers() const { return numbers_; }
    const std::string& texts() const { return texts_; }

private:
    void add(const engine::Primitive& p, const engine::Affine2& m);

    std::vector<engine::Primitive> previous_;
    bool whole_ = true;
    std::vector<Frontend::PixelRect> rects_;
    std::vector<float> numbers_;
    std::string texts_;
    int textCount_ = 0;
};

}  // namespace corvane::Sumvale::Web
