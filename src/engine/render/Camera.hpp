#pragma once

#include "engine/core/Math.hpp"

namespace ember {

// The view of the world drawn onto the 1280x720 reference canvas: centred on `centre`, showing
// `halfHeight` world units above and below it (y up in the world, down on the canvas).
struct Camera {
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;

    Vec2 centre{0, 0};
    float halfHeight = 5;
    Color background{24, 26, 34, 255};  // what shows where nothing is drawn

    float PixelsPerUnit() const { return kCanvasHeight / (2 * halfHeight); }
    Vec2 WorldToScreen(Vec2 world) const {
        const float ppu = PixelsPerUnit();
        return {kCanvasWidth * 0.5f + (world.x - centre.x) * ppu,
                kCanvasHeight * 0.5f - (world.y - centre.y) * ppu};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        const float ppu = PixelsPerUnit();
        return {centre.x + (screen.x - kCanvasWidth * 0.5f) / ppu,
                centre.y - (screen.y - kCanvasHeight * 0.5f) / ppu};
    }
};

}  // namespace ember
