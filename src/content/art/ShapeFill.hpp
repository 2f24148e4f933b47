#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace content::art {

using Shape = std::vector<ember::Vec2>;

// Fills a polygon with RasterizeShape; cheap enough that a fighter's ~45 frames paint quickly
// at start.
void FillShape(ember::Image& img, const Shape& shape, ember::Color c);

// The polygon pushed outwards by `d` pixels (mitres limited), for outlines drawn underneath.
Shape GrowShape(const Shape& shape, float d);

// A limb segment: round ends of radii ra and rb joined by tangent-ish sides.
Shape CapsuleShape(ember::Vec2 a, ember::Vec2 b, float ra, float rb);

namespace detail {

struct Crossing {
    float x;     // where the edge crosses the row's centre line
    float half;  // half the horizontal distance the edge covers within the row
    int winding;
};

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Coverage of pixel column px by a ramp rising from 0 at (x - half) to 1 at (x + half).
inline float Ramp(float x, float half, int px) {
    const float centre = px + 0.5f;
    if (half <= 0.5f) return Clamp01(centre + 0.5f - x);  // steep edge: area left of x
    return Clamp01((centre - (x - half)) / (2 * half));
}

}  // namespace detail

// Walks a polygon (non-zero rule) one pixel row at a time: the inside of each row comes out as
// one span, span(y, x0, x1) for pixels [x0, x1), and only the edge pixels one by one,
// pixel(y, x, cover), with a coverage ramp as wide as the edge is flat. Close to a fully
// sampled fill and many times cheaper. Rows and columns outside width x height are skipped.
template <typename SpanFn, typename PixelFn>
void RasterizeShape(const Shape& shape, int width, int height, SpanFn&& span, PixelFn&& pixel) {
    using namespace detail;
    using ember::Vec2;
    const std::size_t n = shape.size();
    if (n < 3) return;
    float minY = shape[0].y, maxY = minY;
    for (const Vec2& p : shape) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    const int w = width;
    // Edge table sorted by top, and the edges the current row crosses.
    struct Edge {
        float top, bottom, x, slope;
        int winding;
    };
    std::vector<Edge> edges;
    edges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = shape[i], b = shape[i + 1 == n ? 0 : i + 1];
        if (a.y == b.y) continue;
        const Vec2 t = a.y < b.y ? a : b, u = a.y < b.y ? b : a;
        edges.push_back({t.y, u.y, t.x, (u.x - t.x) / (u.y - t.y), b.y > a.y ? 1 : -1});
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.top < r.top; });
    std::vector<const Edge*> active;
    std::size_t next = 0;
    std::vector<Crossing> xs;
    xs.reserve(n);
    for (int y = y0; y <= y1; ++y) {
        // Rows the outline only grazes get partial coverage, sampled in the covered part.
        const float top = std::max(minY, static_cast<float>(y)), bottom = std::min(maxY, y + 1.0f);
        const float rowCover = Clamp01(bottom - top);
        const float sy = rowCover >= 0.999f ? y + 0.5f : (top + bottom) * 0.5f;
        while (next < edges.size() && edges[next].top <= sy) active.push_back(&edges[next++]);
        std::erase_if(active, [sy](const Edge* e) { return e->bottom <= sy; });
        xs.clear();
        for (const Edge* e : active)
            xs.push_back({e->x + (sy - e->top) * e->slope,
                          std::min(std::fabs(e->slope) * 0.5f, 8.0f), e->winding});
        const int count = static_cast<int>(xs.size());
        if (count < 2) continue;
        std::sort(xs.begin(), xs.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (int i = 0; i < count;) {
            const Crossing left = xs[i];
            winding += xs[i++].winding;
            if (winding == 0) continue;
            // Crossings that keep the winding non-zero stay inside one span, and so does a
            // span that starts right where this one ends.
            Crossing right{};
            for (;;) {
                while (i < count && winding + xs[i].winding != 0) winding += xs[i++].winding;
                if (i >= count) break;
                right = xs[i];
                winding += xs[i++].winding;
                if (i < count && xs[i].x - right.x < 1e-3f) {
                    winding += xs[i++].winding;
                    if (winding != 0) continue;
                }
                break;
            }
            if (i >= count && winding != 0) break;
            const float lo = left.x - std::max(left.half, 0.5f);
            const float hi = right.x + std::max(right.half, 0.5f);
            const int p0 = std::max(0, static_cast<int>(std::floor(lo)));
            const int p1 = std::min(w - 1, static_cast<int>(std::ceil(hi)));
            // Whole pixels inside both ramps go in as one span.
            const int core0 = static_cast<int>(std::ceil(left.x + std::max(left.half, 0.5f)));
            const int core1 = static_cast<int>(std::floor(right.x - std::max(right.half, 0.5f)));
            const bool solid = rowCover >= 0.999f;
            for (int px = p0; px <= p1; ++px) {
                if (solid && px >= core0 && px < core1) {
                    const int end = std::min(core1, w);
                    span(y, px, end);
                    px = end - 1;
                    continue;
                }
                const float cover =
                    std::min(Ramp(left.x, left.half, px), 1 - Ramp(right.x, right.half, px)) *
                    rowCover;
                if (cover > 0.003f) pixel(y, px, cover);
            }
        }
    }
}

}  // namespace content::art
