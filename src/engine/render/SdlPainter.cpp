/*
 * Turns screen drawing calls into commands on the draw list. Rectangles are snapped to whole
 * pixels first, then recorded as fills or as copies of textures fetched from the image and text
 * caches. BeginFrame comes before the frame's drawing, because its frame number is passed to the
 * caches and stamps the rounded shapes kept here. Clips form a stack whose top is sent to the list
 * after each change, and EndFrame lifts what is still open.
 */
#include "engine/render/SdlPainter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/SdlDrawList.hpp"
#include "engine/render/SdlTextCache.hpp"
#include "engine/render/SdlTextureCache.hpp"

namespace ember {

namespace {
constexpr long long kShapeIdleFrames = 300;

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// Whole-pixel rect covering the same span as r, edges rounded.
SDL_Rect Snap(Rect r) {
    // Both edges are rounded and the width is their difference, so rects that share an edge meet
    // without gap or overlap: x 0.4, w 1.2 gives pixels 0 to 2, and a neighbour starting at 1.6
    // begins at 2. Rounding the width alone would give 1 and leave a gap.
    const int x0 = Round(r.x), y0 = Round(r.y);
    return {x0, y0, Round(r.x + r.w) - x0, Round(r.y + r.h) - y0};
}
}  // namespace

SdlPainter::SdlPainter(SdlDrawList& list, SdlTextureCache& textures, SdlTextCache& text)
    : list_(list), textures_(textures), text_(text) {}

void SdlPainter::BeginFrame(long long frame) {
    frame_ = frame;
    clips_.clear();
    // The sweep runs every 60th frame, so a shape can outlive the limit a little: last used in
    // frame 10, it stays at frame 300 (idle 290) and goes at 360 (idle 350).
    if (frame % 60 == 0)
        std::erase_if(
            shapes_, [&](const auto& kv) { return frame - kv.second.lastUsed > kShapeIdleFrames; });
}

void SdlPainter::EndFrame() {
    if (!clips_.empty()) list_.SetClip(nullptr);
    clips_.clear();
}

void SdlPainter::FillRect(Rect r, Color c) {
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    const SDL_Rect s = Snap(r);
    if (s.w <= 0 || s.h <= 0) return;
    list_.FillRect({static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.w),
                    static_cast<float>(s.h)},
                   c);
}

const std::shared_ptr<Image>& SdlPainter::RoundedShape(int w, int h, int radius, Color c) {
    // The colour is packed a byte per channel, red on top: {255, 0, 128, 64} becomes 0xFF008040.
    const ShapeKey key{
        w, h, radius,
        (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a};
    // A new key gets an entry with a null image, filled in below. The returned reference survives
    // later insertions, as unordered_map does not move its elements, but not the erasing in
    // BeginFrame.
    Shape& shape = shapes_[key];
    shape.lastUsed = frame_;
    if (!shape.image) {
        // One outline with arcs for corners: a single anti-aliased fill, no seams. Deferred, so
        // that its pixels go once the texture holds them.
        shape.image = Image::Deferred(w, h, [w, h, radius, c] {
            Image image(w, h);
            std::vector<Vec2> outline;
            const float r = static_cast<float>(radius);
            // Segments per corner grow with the radius: 4 gives 3, 20 gives 10, 100 gives 16.
            const int steps = std::clamp(radius / 2, 3, 16);
            const Vec2 centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
            for (int corner = 0; corner < 4; ++corner)
                for (int i = 0; i <= steps; ++i) {
                    // Each corner sweeps 90 degrees, starting at -90: corner 0 runs from (w - r,
                    // 0) to (w, r), corner 1 from (w, h - r) to (w - r, h). The centres must keep
                    // this order, so that the straight sides join one arc's end to the next one's
                    // start.
                    const float a = (corner * 90.0f + 90.0f * i / steps - 90.0f) *
                                    std::numbers::pi_v<float> / 180.0f;
                    outline.push_back(
                        {centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
                }
            image.FillPolygon(outline, c);
            return image;
        });
    }
    return shape.image;
}

void SdlPainter::FillRoundedRect(Rect r, float radius, Color c) {
    if (c.a == 0) return;
    const SDL_Rect s = Snap(r);
    if (s.w <= 0 || s.h <= 0) return;
    // At most half the shorter side, so opposite arcs cannot overlap: 40x10 with radius 8 gets 5.
    const int rad = std::min(Round(radius), std::min(s.w, s.h) / 2);
    if (rad < 1) {
        FillRect(r, c);
        return;
    }
    // The colour is painted in rather than applied as a modulation: unmodulated copies take
    // the software renderer's fast path.
    const std::shared_ptr<Image>& shape = RoundedShape(s.w, s.h, rad, c);
    if (SDL_Texture* t = textures_.Get(*shape, s.w, s.h, &shape, frame_))
        list_.Copy(t, s, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
}

void SdlPainter::StrokeRect(Rect r, float thickness, Color c) {
    // Capped so that opposite bars cannot overlap: a 10x4 rect with thickness 3 gets 2, and the
    // side bars, now 0 high, are dropped by FillRect. The sides fit between top and bottom, since
    // corners painted twice would show in a translucent colour.
    const float t = std::min({thickness, r.w * 0.5f, r.h * 0.5f});
    if (t <= 0) return;
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlPainter::DrawImage(const Image& image, Rect r, Color tint) {
    if (tint.a == 0) return;
    const SDL_Rect s = Snap(r);
    if (s.w <= 0 || s.h <= 0) return;
    // Blending is left out only when image and tint are both opaque. Such a copy, recorded first
    // and filling the canvas, also spares the list its background fill.
    bool opaque = false;
    if (SDL_Texture* t = textures_.Get(image, s.w, s.h, nullptr, frame_, &opaque))
        list_.Copy(t, s, tint, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlPainter::DrawImageSmooth(const Image& image, Rect r, Color tint) {
    if (tint.a == 0) return;
    const SDL_Rect s = Snap(r);
    if (s.w <= 0 || s.h <= 0) return;
    bool opaque = false;
    // Asks for the image's own size whatever r is and leaves scaling to the renderer, so a picture
    // that changes size keeps asking for the same texture size.
    SDL_Texture* t = textures_.Get(image, image.Width(), image.Height(), nullptr, frame_, &opaque);
    if (!t) return;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    list_.Copy(t, s, tint, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlPainter::DrawText(std::string_view text, float sizePx, Vec2 anchor, TextAlign align,
                          Color c) {
    if (c.a == 0) return;
    const SdlTextCache::Line line = text_.Get(text, Round(sizePx), c, frame_);
    if (!line.texture) return;
    float x = anchor.x;
    if (align == TextAlign::Center) x -= line.width * 0.5f;
    if (align == TextAlign::Right) x -= static_cast<float>(line.width);
    const SDL_Rect dst{Round(x), Round(anchor.y - line.height * 0.5f), line.width, line.height};
    list_.Copy(line.texture, dst, line.mod, SDL_BLENDMODE_BLEND);
}

Vec2 SdlPainter::MeasureText(std::string_view text, float sizePx) {
    // Rounds the size just as DrawText does, so both ask for the same font size.
    return text_.Measure(text, Round(sizePx));
}

void SdlPainter::PushClip(Rect r) {
    SDL_Rect s = Snap(r);
    // Each stack entry is already cut to the one below, so PopClip only has to apply the new top:
    // {50, 0, 100, 100} pushed over {0, 0, 80, 80} becomes {50, 0, 30, 80}. Rects that do not meet
    // give an empty entry, which keeps pushes and pops paired.
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_.back(), &s, &both)) both = {s.x, s.y, 0, 0};
        s = both;
    }
    clips_.push_back(s);
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void SdlPainter::ApplyClip() {
    if (clips_.empty()) {
        list_.SetClip(nullptr);
        return;
    }
    // SDL reads an empty clip rect as "no clipping"; clip to a pixel off the canvas instead.
    static const SDL_Rect kNowhere{-16, -16, 1, 1};
    const SDL_Rect& top = clips_.back();
    list_.SetClip(top.w > 0 && top.h > 0 ? &top : &kNowhere);
}

}  // namespace ember
