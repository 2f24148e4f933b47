#pragma once

#include <memory>

#include "engine/render/Image.hpp"

namespace content {

// The story map under its stage buttons: night country from the foothills down to a burning
// crater at the last stage, with the trail that joins the stages. Map-sized (StoryMapHeight);
// painted on first use and shared while a menu shows it.
std::shared_ptr<ember::Image> StoryMapBackdrop();

// A white check mark on clear, tinted by the widget that shows it (a bought shop row).
std::shared_ptr<ember::Image> PaintCheckIcon(int px);

}  // namespace content
