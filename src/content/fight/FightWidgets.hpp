#pragma once

#include "content/Widgets.hpp"

// The builders the fight scene's HUD, controls and panels use.
namespace content::fight_ui {

using widgets::AddText;
using widgets::AddWidget;
using widgets::RefTo;

}  // namespace content::fight_ui
