#pragma once

#include <string>

#include "engine/render/Image.hpp"

namespace content {

// Tools for looking at the procedural art: each writes one PNG and returns false on failure.
bool WritePng(const ember::Image& image, const std::string& path);
// All fighters' idle frames in a grid, then every frame of every pose of `poseFighter`.
bool WriteContactSheet(const std::string& path, int poseFighter = 1);
// The four stages (backdrop over ground, with a fighter standing on each), plus the shots,
// sparks and HUD icons.
bool WriteBackdropSheet(const std::string& path);

}  // namespace content
