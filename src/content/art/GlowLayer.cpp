/*
 * Accumulates translucent shapes in a float buffer and then puts the result onto an image. Fill
 * shifts a shape into layer coordinates and sends its spans and edge pixels through Put. DrawOnto
 * leaves the buffer as it was, so a second call blends the same content again.
 */
#include "content/art/GlowLayer.hpp"

#include <algorithm>

namespace content::art {

using ember::Color;
using ember::Image;
using ember::Vec2;

GlowLayer::GlowLayer(int x, int y, int w, int h)
    : x_(x),
      y_(y),
      w_(std::max(0, w)),
      h_(std::max(0, h)),
      px_(static_cast<std::size_t>(w_) * h_) {}

// Source-over with colour in 0..255 and alpha in 0..1. Value 200 put twice with a = 0.5 stores
// 100, then 150 with alpha 0.75, which divides back to 200.
void GlowLayer::Put(int x, int y, Color c, float cover) {
    Premultiplied& d = px_[static_cast<std::size_t>(y) * w_ + x];
    const float a = cover * c.a / 255.0f, keep = 1 - a;
    d.r = c.r * a + d.r * keep;
    d.g = c.g * a + d.g * keep;
    d.b = c.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

void GlowLayer::Fill(const Shape& shape, Color c) {
    if (c.a == 0 || w_ == 0 || h_ == 0) return;
    Shape local = shape;
    for (Vec2& p : local) p = p - Vec2{static_cast<float>(x_), static_cast<float>(y_)};
    RasterizeShape(
        local, w_, h_,
        [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) Put(x, y, c, 1);
        },
        [&](int y, int x, float cover) { Put(x, y, c, cover); });
}

void GlowLayer::DrawOnto(Image& img) const {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Premultiplied& p = px_[static_cast<std::size_t>(y) * w_ + x];
            // Skips alpha that would round to zero, which also keeps the division below away from
            // zero.
            if (p.a < 0.5f / 255) continue;
            const float inv = 1 / p.a;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
            };
            img.Blend(x_ + x, y_ + y,
                      {byte(p.r * inv), byte(p.g * inv), byte(p.b * inv), byte(p.a * 255)});
        }
}

}  // namespace content::art
