#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.hpp"

namespace content::art {

// Small colour helpers shared by the painters.
constexpr ember::Color Hex(std::uint32_t rgb, std::uint8_t a = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), a};
}

inline std::uint8_t ClampByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Linear mix of the colour channels; alpha is taken from `a`.
inline ember::Color Mix(ember::Color a, ember::Color b, float t) {
    return {ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
            ClampByte(a.b + (b.b - a.b) * t), a.a};
}

// Darkens (f < 1) or brightens (f > 1) the colour, keeping its alpha.
inline ember::Color Shade(ember::Color c, float f) {
    return {ClampByte(c.r * f), ClampByte(c.g * f), ClampByte(c.b * f), c.a};
}

inline ember::Color WithAlpha(ember::Color c, float a) {
    return {c.r, c.g, c.b, ClampByte(a)};
}

// Perceived brightness, 0..255.
inline float Luma(ember::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace content::art
