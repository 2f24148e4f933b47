/*
 * Fills in particle emitters for running, charging, shots, punches, explosions and clashes. Dust,
 * aura and trail emit at a steady rate, while the others go through Burst, which sets the cycle
 * and the particle count before the preset adds motion, size and colour. The explosion layers
 * share ExplosionScale so that they grow together. End colours have zero alpha, so particles fade
 * out instead of popping. Fields a preset does not set keep the value the emitter came with.
 */
#include "content/fighters/FighterParticles.hpp"

#include "engine/render/ParticleSystem.hpp"

namespace content {

using ember::Color;
using ember::ParticleSystem;

namespace {

// Halfway to white.
Color Lighter(Color c) {
    // Adds half of the distance to 255, so it cannot overflow: 100 becomes 100 + 77 = 177, and 255
    // stays 255. Alpha is left alone for WithAlpha to set.
    auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) / 2); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

// One cycle of `seconds` that emits `count` particles at `at` seconds and nothing else.
void Burst(ParticleSystem& p, float seconds, float at, int count) {
    // With looping off and the rate at zero, the single burst is the only source of particles. The
    // assignment replaces any bursts already in the list.
    p.looping = false;
    p.duration = seconds;
    p.emissionRate = 0;
    p.bursts = {{at, count}};
}

// Applied to sizes, and to the speeds of fire and sparks, so a big blast also reaches further.
// Particle counts are chosen separately in each preset.
float ExplosionScale(bool big) {
    return big ? 1.6f : 1.0f;
}

}  // namespace

void SetUpRunDust(ParticleSystem& dust) {
    // Stays silent until something calls Play, so a fighter standing still raises no dust.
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
    // More power means a denser and larger aura: at power 1 it emits 95 a second at size 0.58.
    // With lifetimes up to 0.7 that is about 67 alive at once, well under the cap of 160.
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
    // Local space ties the flames to the fighter, so the aura moves along instead of being left
    // behind.
    aura.simulationSpace = ParticleSystem::Space::Local;
    aura.additive = true;
    aura.sortingOrder = 12;
    aura.maxParticles = 160;
}

void SetUpShotTrail(ParticleSystem& trail, const FighterLook& look, bool big) {
    // The big trail holds about 90 * 0.32 = 29 particles at most, so the cap of 80 leaves room.
    // Raising the rate or the lifetime eats into it.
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

void SetUpPunchSpark(ParticleSystem& spark, const FighterLook& look) {
    // All 16 sparks leave at once in every direction; drag then slows them, so they stay close to
    // the point of contact.
    Burst(spark, 0.4f, 0, 16);
    spark.startLifetime = {0.12f, 0.28f};
    spark.startSpeed = {3, 7};
    spark.spread = 360;
    spark.drag = 4;
    spark.startSize = 0.2f;
    spark.endSize = 0.02f;
    spark.startColor = {255, 250, 210, 255};
    spark.endColor = WithAlpha(look.aura, 0);
    spark.additive = true;
    spark.sortingOrder = 30;
}

void SetUpPunchFlash(ParticleSystem& flash) {
    Burst(flash, 0.3f, 0, 1);
    // Equal ends give a fixed lifetime, and zero speed keeps the single particle in place, so the
    // flash is one disc that grows from 0.5 to 1.0 while fading.
    flash.startLifetime = {0.12f, 0.12f};
    flash.startSpeed = {0, 0};
    flash.startSize = 0.5f;
    flash.endSize = 1.0f;
    flash.startColor = {255, 250, 225, 170};
    flash.endColor = {255, 220, 150, 0};
    flash.additive = true;
    flash.sortingOrder = 31;
}

// Additive light adds up: the explosion keeps its alphas low and its core and fire opaque-mixed,
// so the blast keeps its colour over bright stages instead of burning to a white blob.
void SetUpExplosionCore(ParticleSystem& core, const FighterLook& look, bool big) {
    // A single still particle that swells: 0.6 to 2.2 for a small shot, 0.96 to 3.52 for a big
    // one.
    const float scale = ExplosionScale(big);
    Burst(core, 0.6f, 0, 1);
    core.startLifetime = {0.3f, 0.3f};
    core.startSpeed = {0, 0};
    core.startSize = 0.6f * scale;
    core.endSize = 2.2f * scale;
    core.startColor = WithAlpha(Lighter(look.shot), 200);
    core.endColor = WithAlpha(look.shot, 0);
    core.additive = false;
    core.sortingOrder = 32;
}

void SetUpExplosionFire(ParticleSystem& fire, const FighterLook& look, bool big) {
    const float scale = ExplosionScale(big);
    Burst(fire, 0.8f, 0, big ? 10 : 6);
    fire.startLifetime = {0.3f, 0.5f};
    // Scaling both ends keeps the spread of speeds in proportion: 1.0 to 2.5 becomes 1.6 to 4.0
    // for a big shot.
    fire.startSpeed = {1.0f * scale, 2.5f * scale};
    fire.spread = 360;
    fire.drag = 3;
    fire.startSize = 0.55f * scale;
    fire.endSize = 1.1f * scale;
    fire.startColor = WithAlpha(look.shot, 190);
    fire.endColor = WithAlpha(look.aura, 0);
    fire.additive = false;
    fire.sortingOrder = 32;
}

void SetUpExplosionSparks(ParticleSystem& sparks, const FighterLook& look, bool big) {
    const float scale = ExplosionScale(big);
    Burst(sparks, 0.8f, 0, big ? 40 : 24);
    sparks.startLifetime = {0.25f, 0.6f};
    sparks.startSpeed = {3 * scale, 9 * scale};
    sparks.spread = 360;
    sparks.drag = 3;
    sparks.gravity = 4;
    sparks.startSize = 0.22f * scale;
    // Not scaled: big and small sparks both shrink to the same fine point.
    sparks.endSize = 0.03f;
    sparks.startColor = WithAlpha(Lighter(look.shot), 210);
    sparks.endColor = WithAlpha(look.aura, 0);
    sparks.additive = true;
    sparks.sortingOrder = 33;
}

void SetUpExplosionSmoke(ParticleSystem& smoke, bool big) {
    const float scale = ExplosionScale(big);
    // Starts slightly after the other layers, at 0.05, and sits at order 31, below the fire and
    // core at 32, so it shows as they fade.
    Burst(smoke, 1.2f, 0.05f, big ? 10 : 6);
    smoke.startLifetime = {0.6f, 1.0f};
    smoke.startSpeed = {0.3f, 1.2f};
    smoke.spread = 360;
    smoke.gravity = -1.5f;  // drifts up
    smoke.startSize = 0.5f * scale;
    smoke.endSize = 1.4f * scale;
    smoke.startColor = {90, 80, 90, 150};
    smoke.endColor = {60, 55, 60, 0};
    smoke.sortingOrder = 31;
}

// Takes neither look nor size, because a clash belongs to no single fighter. The high speed with
// strong drag throws the ring out quickly and then slows it.
void SetUpClashRing(ParticleSystem& ring) {
    Burst(ring, 0.5f, 0, 48);
    ring.startLifetime = {0.25f, 0.45f};
    ring.startSpeed = {8, 12};
    ring.spread = 360;
    ring.drag = 5;
    ring.startSize = 0.3f;
    ring.endSize = 0.04f;
    ring.startColor = {255, 255, 240, 255};
    ring.endColor = {255, 190, 90, 0};
    ring.additive = true;
    ring.sortingOrder = 34;
}

void SetUpClashFlash(ParticleSystem& flash) {
    Burst(flash, 0.4f, 0, 1);
    flash.startLifetime = {0.22f, 0.22f};
    // Stands still and grows from 1.2 to 4.0 within 0.22, one sorting order above the ring.
    flash.startSpeed = {0, 0};
    flash.startSize = 1.2f;
    flash.endSize = 4.0f;
    flash.startColor = {255, 255, 255, 220};
    flash.endColor = {255, 230, 170, 0};
    flash.additive = true;
    flash.sortingOrder = 35;
}

}  // namespace content
