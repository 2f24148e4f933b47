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

// Every emitter preset of the fight, shared by the templates, the impact effects and the demo
// scenes. Each fills one emitter; the caller places it.

// Streams a fighter carries. None starts playing by itself: the fighter's rules turn them on.
void SetUpRunDust(ember::ParticleSystem& dust);
void SetUpChargeAura(ember::ParticleSystem& aura, const FighterLook& look);
void SetUpShotTrail(ember::ParticleSystem& trail, const FighterLook& look, bool big);

// Bursts: one cycle from the moment the effect appears, then silence.
void SetUpPunchSpark(ember::ParticleSystem& spark, const FighterLook& look);
void SetUpPunchFlash(ember::ParticleSystem& flash);
void SetUpExplosionCore(ember::ParticleSystem& core, const FighterLook& look, bool big);
void SetUpExplosionFire(ember::ParticleSystem& fire, const FighterLook& look, bool big);
void SetUpExplosionSparks(ember::ParticleSystem& sparks, const FighterLook& look, bool big);
void SetUpExplosionSmoke(ember::ParticleSystem& smoke, bool big);
void SetUpClashRing(ember::ParticleSystem& ring);  // two shots meeting
void SetUpClashFlash(ember::ParticleSystem& flash);

}  // namespace content
