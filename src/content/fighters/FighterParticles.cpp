#include "content/fighters/FighterParticles.hpp"

#include "engine/render/ParticleSystem.hpp"

namespace content {

using ember::ParticleSystem;

void SetUpRunDust(ParticleSystem& dust) {
    dust.playOnAwake = false;
    dust.emissionRate = 26;
    dust.startLifetime = {0.3f, 0.55f};
    dust.startSpeed = {0.4f, 1.1f};
    dust.direction = 140;  // kicked up behind the feet; mirrors with the fighter
    dust.spread = 50;
    dust.gravity = 1.2f;
    dust.startSize = 0.14f;
    dust.endSize = 0.42f;
    dust.startColor = {190, 170, 140, 170};
    dust.endColor = {170, 150, 125, 0};
    dust.shapeRadius = 0.12f;
    dust.sortingOrder = 5;
    dust.maxParticles = 60;
}

void SetUpChargeAura(ParticleSystem& aura, const FighterLook& look) {
    aura.playOnAwake = false;
    aura.emissionRate = 55 + 40 * look.power;
    aura.startLifetime = {0.35f, 0.7f};
    aura.startSpeed = {1.2f, 2.6f};
    aura.direction = 90;
    aura.spread = 50;
    aura.gravity = -3;  // flames rise
    aura.startSize = 0.38f + 0.2f * look.power;
    aura.endSize = 0.05f;
    aura.startColor = WithAlpha(look.aura, 140);
    aura.endColor = WithAlpha(look.shot, 0);
    aura.shapeRadius = 0.55f;
    aura.simulationSpace = ParticleSystem::Space::Local;
    aura.additive = true;
    aura.sortingOrder = 12;
    aura.maxParticles = 160;
}

void SetUpShotTrail(ParticleSystem& trail, const FighterLook& look, bool big) {
    trail.emissionRate = big ? 90.0f : 60.0f;
    trail.startLifetime = {0.15f, 0.32f};
    trail.startSpeed = {0.4f, 1.4f};
    trail.direction = 180;  // behind the shot; mirrors with it
    trail.spread = big ? 40.0f : 30.0f;
    trail.startSize = big ? 0.55f : 0.32f;
    trail.endSize = 0.04f;
    trail.startColor = WithAlpha(look.shot, 230);
    trail.endColor = WithAlpha(look.aura, 0);
    trail.shapeRadius = big ? 0.18f : 0.08f;
    trail.additive = true;
    trail.sortingOrder = 19;
    trail.maxParticles = 80;
}

}  // namespace content
