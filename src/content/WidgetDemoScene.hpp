#pragma once

#include "engine/core/World.hpp"

namespace content {

// One of every UI widget on one screen, for looking at the UI by eye: a panel with texts of
// several sizes, a procedural image, a slider at 65 %, buttons (normal, held, disabled, two
// icon buttons that move the slider, also on the Left and Right keys) and a scroll view of
// twenty rows. Tapping a widget reports it in a status line.
void BuildWidgetDemoScene(ember::World& world);

}  // namespace content
