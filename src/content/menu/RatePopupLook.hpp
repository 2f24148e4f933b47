#pragma once

#include "engine/services/RatePopupService.hpp"

namespace content {

// The rate popup in the game's own words and menu colours.
ember::RatePopupLook GameRatePopupLook();

}  // namespace content
