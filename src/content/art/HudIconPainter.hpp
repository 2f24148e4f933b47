#pragma once

#include <memory>

#include "engine/render/Image.hpp"

namespace content {

enum class HudIcon { Left, Right, Punch, Block, Charge, Teleport, SmallOrb, BigBeam, Pause };

inline constexpr HudIcon kAllHudIcons[] = {HudIcon::Left,     HudIcon::Right,   HudIcon::Punch,
                                           HudIcon::Block,    HudIcon::Charge,  HudIcon::Teleport,
                                           HudIcon::SmallOrb, HudIcon::BigBeam, HudIcon::Pause};

// A button symbol, px by px (64-96 suits the on-screen buttons): white on transparent, so the
// UI can tint it. Painted when first drawn.
std::shared_ptr<ember::Image> PaintHudIcon(HudIcon icon, int px);

}  // namespace content
