#pragma once

#include <memory>

#include "engine/render/Image.hpp"

namespace content {

// Pictures of the menu scene, painted in code like the rest of the game's art.

// Fighter n standing in its guard, as on the stage; painted on first use and shared while
// something shows it.
std::shared_ptr<ember::Image> FighterStandingArt(int n);
// A square close-up of fighter n's head and shoulders, cut from its standing art.
std::shared_ptr<ember::Image> FighterHeadArt(int n);

std::shared_ptr<ember::Image> PaintLockIcon(int px);
std::shared_ptr<ember::Image> PaintGearIcon(int px);
std::shared_ptr<ember::Image> PaintBackIcon(int px);
// The menu's backdrop: a night sky over a glowing ember horizon.
std::shared_ptr<ember::Image> PaintMenuBackdrop(int w, int h);

}  // namespace content
