#include "frontends/common/tessellator.hpp"

#include <algorithm>
#include <cmath>

namespace corvane::Sumvale::Frontend {

using engine::kPi;
using engine::Vec2;

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vec2>& pts) {
    float area = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
    return area * 0.5f;
}

// Enough segments that a curve of this screen radius looks round, few for tiny dots.
int SegmentsFor(float radiusPx, float sweep) {
    int n = static_cast<int>(std::ceil(sweep * std::sqrt(std::max(radiusPx, 0.0f)) * 0.8f));
    return std::clamp(n, 2, 96);
}

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

void Tessellator::clear() {
    vertices_.clear();
    indices_.clear();
}

std::vector<Vec2> Tessellator::RectOutline(const engine::Primitive& p, const engine::Affine2& m) {
    // Corners are rounded in the rect's own frame, so a rotated or scaled rect keeps them.
    float hx = p.axisX.length(), hy = p.axisY.length();
    std::vector<Vec2> out;
    if (hx <= 0 || hy <= 0) return out;
    float r = std::clamp(p.cornerRadius, 0.0f, std::min(hx, hy));
    Vec2 ux = p.axisX * (1 / hx), uy = p.axisY * (1 / hy);
    auto at = [&](float x, float y) { return m.apply(p.center + ux * x + uy * y); };
    if (r <= 0) return {at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)};
    float radiusPx = r * m.scaleX();
    int segments = SegmentsFor(radiusPx, kPi / 2);
    const Vec2 centres[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        for (int i = 0; i <= segments; ++i) {
            float t = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(at(centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)));
        }
    }
    return out;
}

std::vector<Vec2> Tessellator::EllipseOutline(const engine::Primitive& p, const engine::Affine2& m) {
    float radiusPx = std::max(m.applyVector(p.axisX).length(), m.applyVector(p.axisY).length());
    int n = std::max(8, SegmentsFor(radiusPx, 2 * kPi));
    std::vector<Vec2> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(m.apply(p.center + p.axisX * std::cos(t) + p.axisY * std::sin(t)));
    }
    return out;
}

std::vector<Vec2> Tessellator::LineOutline(const engine::Primitive& p, const engine::Affine2& m) {
    if (p.points.size() < 2) return {};
    Vec2 a = m.apply(p.points[0]), b = m.apply(p.points[1]);
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0) return {};
    // Thinner than a pixel still shows as a pixel-wide line.
    float half = std::max(p.width * m.scaleX(), 1.0f) * 0.5f;
    Vec2 n = Vec2{-d.y, d.x} * (half / len);
    return {a - n, b - n, b + n, a + n};
}

std::vector<int> Tessellator::Triangulate(const std::vector<Vec2>& poly) {
    const int n = static_cast<int>(poly.size());
    std::vector<int> tris;
    if (n < 3) return tris;
    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        convex = Cross(poly[(i + 1) % n] - poly[i], poly[(i + 2) % n] - poly[(i + 1) % n]) >= -1e-6f;
    if (convex) {
        // A fan: its spokes rasterize without seams, where thin slabs across a curve
        // would leave hairline gaps in SDL's software rasterizer.
        for (int i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, i, i + 1});
        return tris;
    }
    std::vector<int> left(n);
    for (int i = 0; i < n; ++i) left[i] = i;
    while (left.size() > 3) {
        const size_t m = left.size();
        bool clipped = false;
        for (size_t i = 0; i < m; ++i) {
            int ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
            Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner: no ear here
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                int j = left[k];
                if (j == ia || j == ib || j == ic) continue;
                empty = !InTriangle(poly[j], a, b, c);
            }
            if (!empty) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A self-touching outline has no ear left; a fan of the rest beats a hole.
        if (!clipped) break;
    }
    for (size_t i = 1; i + 1 < left.size(); ++i) tris.insert(tris.end(), {left[0], left[i], left[i + 1]});
    return tris;
}

void Tessellator::fill(std::vector<Vec2> pts, engine::Color color) {
    // Drop repeated points (and a closing copy of the first): they have no edge direction.
    std::vector<Vec2> clean;
    clean.reserve(pts.size());
    for (Vec2 p : pts)
        if (clean.empty() || (p - clean.back()).length() > 1e-3f) clean.push_back(p);
    while (clean.size() > 1 && (clean.front() - clean.back()).length() <= 1e-3f) clean.pop_back();
    if (clean.size() < 3 || color.a <= 0) return;
    float area = SignedArea(clean);
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0) {
        std::reverse(clean.begin(), clean.end());
        area = -area;
    }

    const int n = static_cast<int>(clean.size());
    std::vector<Vec2> normals(n);  // outward normal of edge i -> i+1
    for (int i = 0; i < n; ++i) {
        Vec2 d = clean[(i + 1) % n] - clean[i];
        float len = d.length();
        normals[i] = Vec2{d.y, -d.x} * (1 / len);
    }
    const float h = kFeather * 0.5f;
    std::vector<Vec2> inner(n);
    const int base = static_cast<int>(vertices_.size());
    Vertex solid{0, 0, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    Vertex clear = solid;
    clear.a = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = normals[(i + n - 1) % n], b = normals[i];
        Vec2 sum = a + b;
        float len = sum.length();
        Vec2 dir = len > 1e-6f ? sum * (1 / len) : b;
        // Miter so the rim keeps its width at corners; capped so spikes stay short.
        float miter = std::min(1.0f / std::max(dir.dot(b), 0.25f), 4.0f);
        Vec2 offset = dir * (h * miter);
        inner[i] = clean[i] - offset;
        Vertex in = solid, out = clear;
        in.x = inner[i].x;
        in.y = inner[i].y;
        Vec2 o = clean[i] + offset;
        out.x = o.x;
        out.y = o.y;
        vertices_.push_back(in);
        vertices_.push_back(out);
    }
    // Inner vertex of point i is base + 2i, its outer one base + 2i + 1. A shape thinner
    // than the rim (a far star, a hairline) turns its inset inside out: an inset edge
    // then runs against its outline edge.
    bool insetHolds = true;
    for (int i = 0; i < n && insetHolds; ++i) {
        int j = (i + 1) % n;
        insetHolds = (inner[j] - inner[i]).dot(clean[j] - clean[i]) > 0;
    }
    if (insetHolds) {
        for (int i : Triangulate(inner)) indices_.push_back(base + 2 * i);
    } else {
        // The rim alone, fading out from the middle, dimmed so the dot is no brighter in
        // sum than the shape it stands for.
        std::vector<Vec2> outer(n);
        Vec2 mid{};
        for (int i = 0; i < n; ++i) {
            outer[i] = {vertices_[base + 2 * i + 1].x, vertices_[base + 2 * i + 1].y};
            mid = mid + clean[i];
        }
        mid = mid * (1.0f / static_cast<float>(n));
        float dim = std::min(1.0f, 3 * area / std::max(SignedArea(outer), 1e-6f));
        uint8_t alpha = Channel(color.a * dim);
        for (int i = 0; i < n; ++i) {
            Vertex& v = vertices_[base + 2 * i];
            v.x = mid.x;
            v.y = mid.y;
            v.a = alpha;
        }
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int in0 = base + 2 * i, out0 = in0 + 1;
        const int in1 = base + 2 * j, out1 = in1 + 1;
        // A long rim is cut into short pieces, each with a small bounding box.
        Vertex fromIn = vertices_[in0], fromOut = vertices_[out0], toIn = vertices_[in1], toOut = vertices_[out1];
        float length = std::max(std::fabs(toOut.x - fromOut.x), std::fabs(toOut.y - fromOut.y));
        int pieces = std::min(64, static_cast<int>(length / kRimPiece) + 1);
        for (int k = 1; k < pieces; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(pieces);
            Vertex mi = fromIn, mo = fromOut;
            mi.x += (toIn.x - fromIn.x) * t;
            mi.y += (toIn.y - fromIn.y) * t;
            mo.x += (toOut.x - fromOut.x) * t;
            mo.y += (toOut.y - fromOut.y) * t;
            int ni = static_cast<int>(vertices_.size());
            vertices_.push_back(mi);
            vertices_.push_back(mo);
            indices_.insert(indices_.end(), {in0, out0, ni + 1, in0, ni + 1, ni});
            in0 = ni;
            out0 = ni + 1;
        }
        indices_.insert(indices_.end(), {in0, out0, out1, in0, out1, in1});
    }
}

void Tessellator::add(const engine::Primitive& p, const engine::Affine2& m) {
    using Kind = engine::Primitive::Kind;
    switch (p.kind) {
        case Kind::Rect: fill(RectOutline(p, m), p.color); break;
        case Kind::Ellipse: fill(EllipseOutline(p, m), p.color); break;
        case Kind::Line: fill(LineOutline(p, m), p.color); break;
        case Kind::Polygon: {
            std::vector<Vec2> pts;
            pts.reserve(p.points.size());
            for (Vec2 q : p.points) pts.push_back(m.apply(q));
            fill(std::move(pts), p.color);
            break;
        }
        case Kind::Text: break;
    }
}

}  // namespace corvane::Sumvale::Frontend
