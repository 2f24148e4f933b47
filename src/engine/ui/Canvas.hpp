#pragma once

#include "engine/render/Painter.hpp"

namespace ember {

// The UI reference canvas. Widgets are laid out in its pixels (origin top-left, y down); the
// window backend scales the whole canvas to the window, letterboxed, and maps pointers back.
struct Canvas {
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;
    static constexpr Rect Bounds() { return {0, 0, kWidth, kHeight}; }
};

}  // namespace ember
