#pragma once

#include "engine/core/Math.hpp"

namespace ember {

enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Receives pointer (mouse acting as a finger, or touch) and game-controller events from the
// platform, in UI reference pixels (1280x720, origin top-left). Pointer ids tell fingers apart.
class PointerSink {
  public:
    virtual ~PointerSink() = default;
    virtual void PointerDown(int pointerId, Vec2 refPos) = 0;
    virtual void PointerMove(int pointerId, Vec2 refPos) = 0;
    virtual void PointerUp(int pointerId, Vec2 refPos) = 0;
    virtual void Wheel(Vec2 refPos, float dy) = 0;
    virtual void PadButton(GamepadButton button, bool down) = 0;
    virtual void PadAxis(GamepadAxis axis, float value) = 0;  // -1..1 (triggers 0..1)
};

}  // namespace ember
