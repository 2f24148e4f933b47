#pragma once

#include "engine/render/Image.hpp"

namespace content {

// The home-screen icon: a fighter in its guard over an ember glow, `size` pixels square.
ember::Image PaintAppIcon(int size);

}  // namespace content
