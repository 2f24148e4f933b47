#pragma once

#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace ember {

// A rectangle in UI reference pixels (1280x720 canvas, origin top-left, y down).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

enum class TextAlign { Left, Center, Right };

// Screen-space drawing for the UI, in reference pixels. The window backend scales the 1280x720
// reference canvas to the window (letterboxed); the null backend draws nothing.
class Painter {
  public:
    virtual ~Painter() = default;
    virtual void FillRect(Rect r, Color c) = 0;
    virtual void FillRoundedRect(Rect r, float radius, Color c) = 0;
    virtual void StrokeRect(Rect r, float thickness, Color c) = 0;
    virtual void DrawImage(const Image& image, Rect r, Color tint) = 0;
    // The image at its own size, stretched over the rect by the backend with smooth
    // filtering: for soft pictures painted smaller than they are shown (a glow).
    virtual void DrawImageSmooth(const Image& image, Rect r, Color tint) {
        DrawImage(image, r, tint);
    }
    // Draws one line of text; `anchor` is the left, centre or right end of its baseline box
    // middle, by `align`. sizePx is the font's pixel height.
    virtual void DrawText(std::string_view text, float sizePx, Vec2 anchor, TextAlign align,
                          Color c) = 0;
    virtual Vec2 MeasureText(std::string_view text, float sizePx) = 0;
    virtual void PushClip(Rect r) = 0;
    virtual void PopClip() = 0;
};

}  // namespace ember

namespace ember {

class World;

// Something drawn on top of the world in screen space (the UI). Registered with the render
// system; layers draw in ascending order.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual void DrawScreen(World& world, Painter& painter) = 0;
    virtual int ScreenOrder() const { return 0; }
};

}  // namespace ember
