/*
 * Collects overlapping shapes in a premultiplied float buffer. Circle goes through Ellipse, and
 * Ellipse and Line build a polygon for Fill, so Fill is the one place where image coordinates
 * become canvas coordinates. DrawOnto divides the alpha back out, blends onto the image and keeps
 * the buffer unchanged.
 */
#include "content/art/PaintCanvas.hpp"

#include <algorithm>
#include <cmath>

namespace content::art {

using ember::Color;
using ember::Image;
using ember::Vec2;

PaintCanvas::PaintCanvas(int x, int y, int w, int h)
    : x_(x),
      y_(y),
      w_(std::max(0, w)),
      h_(std::max(0, h)),
      px_(static_cast<std::size_t>(w_) * h_) {}

void PaintCanvas::Put(int x, int y, Color c, float cover) {
    Premultiplied& d = px_[static_cast<std::size_t>(y) * w_ + x];
    const float a = cover * c.a * (1 / 255.0f), keep = 1 - a;
    d.r = c.r * a + d.r * keep;
    d.g = c.g * a + d.g * keep;
    d.b = c.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

void PaintCanvas::Fill(const Shape& shape, Color c) {
    if (c.a == 0 || w_ == 0 || h_ == 0 || shape.size() < 3) return;
    Shape local = shape;
    for (Vec2& p : local) p = p - Vec2{static_cast<float>(x_), static_cast<float>(y_)};
    RasterizeShape(
        local, w_, h_,
        [&](int y, int x0, int x1) {
            // An opaque span replaces what lies below, the same result as Put with a = 1, so it
            // can skip the per-pixel blend. Edge pixels still go through Put.
            if (c.a == 255) {
                const Premultiplied solid{static_cast<float>(c.r), static_cast<float>(c.g),
                                          static_cast<float>(c.b), 1};
                std::fill(px_.begin() + static_cast<std::ptrdiff_t>(y * w_ + x0),
                          px_.begin() + static_cast<std::ptrdiff_t>(y * w_ + x1), solid);
                return;
            }
            for (int x = x0; x < x1; ++x) Put(x, y, c, 1);
        },
        [&](int y, int x, float cover) { Put(x, y, c, cover); });
}

void PaintCanvas::Ellipse(Vec2 centre, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    // The corner count grows with the larger radius: 3 gives the minimum of 8, 10 gives 16, and
    // from 30 up it stays at 48.
    const int n = std::clamp(static_cast<int>(std::max(rx, ry) * 1.6f), 8, 48);
    Shape s;
    s.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        s.push_back({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
    }
    Fill(s, c);
}

void PaintCanvas::Circle(Vec2 centre, float r, Color c) {
    Ellipse(centre, r, r, c);
}

void PaintCanvas::Line(Vec2 a, Vec2 b, float width, Color c) {
    if (width <= 0) return;
    Fill(CapsuleShape(a, b, width * 0.5f, width * 0.5f), c);
}

void PaintCanvas::DrawOnto(Image& img) const {
    auto byte = [](float v) {
        // Adding 0.5 after the clamp rounds to nearest; 255.5 still truncates to 255.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Premultiplied& p = px_[static_cast<std::size_t>(y) * w_ + x];
            // Alpha below half a byte step would round to 0; leaving here also spares empty pixels
            // a division by zero.
            if (p.a < 0.5f / 255) continue;
            const float inv = 1 / p.a;
            img.Blend(x_ + x, y_ + y,
                      {byte(p.r * inv), byte(p.g * inv), byte(p.b * inv), byte(p.a * 255)});
        }
}

}  // namespace content::art
