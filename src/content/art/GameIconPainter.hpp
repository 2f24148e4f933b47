#pragma once

#include <memory>

#include "engine/render/Image.hpp"

namespace content {

inline constexpr int kGameIconPx = 256;

// The game's icon, kGameIconPx square: a fighter throwing an energy ball out of an ember glow,
// on a rounded tile with transparent corners. Desktop menus show it; the window uses it too.
std::shared_ptr<ember::Image> PaintGameIcon();

}  // namespace content
