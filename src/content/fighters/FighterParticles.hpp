#pragma once

#include <cstdint>

#include "content/art/FighterLook.hpp"
#include "engine/core/Math.hpp"

namespace ember {
class ParticleSystem;
}

namespace content {

inline ember::Color WithAlpha(ember::Color c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}

// The emitters a fighter carries, shared by the templates and the demo scenes. None starts
// playing by itself: the fighter's rules turn them on.
void SetUpRunDust(ember::ParticleSystem& dust);
void SetUpChargeAura(ember::ParticleSystem& aura, const FighterLook& look);
void SetUpShotTrail(ember::ParticleSystem& trail, const FighterLook& look, bool big);

}  // namespace content
