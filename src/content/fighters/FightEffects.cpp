#include "content/fighters/FightEffects.hpp"

#include "content/art/FighterPainter.hpp"
#include "content/fight/FightImpact.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "content/fighters/FighterParticles.hpp"
#include "content/fighters/SpriteFlipbook.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/fight/EKiShot.hpp"
#include "game/fight/FacingRotation.hpp"
#include "game/fight/FightLayers.hpp"
#include "game/fight/PKiShot.hpp"
#include "game/fight/SelfDestruct.hpp"

namespace content {

using namespace ember;

namespace {

// Halfway to white.
Color Lighter(Color c) {
    auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) / 2); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

}  // namespace

PrefabPtr MakeShotTemplate(int fighterIndex, const FighterLook& look, bool hero, bool big) {
    std::string tag = std::string(hero ? "PSub" : "ESub") + (big ? "2" : "1");
    auto prefab = std::make_shared<Prefab>();
    prefab->name = tag;
    prefab->build = [fighterIndex, tag, hero, big, look](World& w) {
        auto& shot = w.CreateObject(tag);
        shot.tag = tag;
        shot.layer = hero ? game::kHeroShotLayer : game::kEnemyShotLayer;
        auto& body = shot.AddComponent<Rigidbody2D>();
        body.gravityScale = 0;  // shots fly level
        auto& hit = shot.AddComponent<CircleCollider2D>();
        hit.isTrigger = true;
        hit.radius = big ? 0.42f : 0.22f;
        auto& sprite = shot.AddComponent<SpriteRenderer>();
        sprite.sortingOrder = 20;
        // Painted when the fighter first fires, shared while the fighter is on stage.
        auto& flip = shot.AddComponent<SpriteFlipbook>();
        flip.frames = FramesFor(fighterIndex)->Shots(big);
        flip.framesPerSecond = 14;

        auto& trailObj = w.CreateObject("Trail", &shot);
        auto& trail = trailObj.AddComponent<ParticleSystem>();
        SetUpShotTrail(trail, look, big);

        if (hero)
            shot.AddComponent<game::PKiShot>();
        else
            shot.AddComponent<game::EKiShot>();
        return shot.Ref();
    };
    return prefab;
}

PrefabPtr MakeSparkTemplate(const FighterLook& look) {
    auto prefab = std::make_shared<Prefab>();
    prefab->name = "PunchSpark";
    prefab->build = [look](World& w) {
        auto& spark = w.CreateObject("PunchSpark");
        auto& burst = spark.AddComponent<ParticleSystem>();
        burst.looping = false;
        burst.duration = 0.4f;
        burst.emissionRate = 0;
        burst.bursts = {{0, 16}};
        burst.startLifetime = {0.12f, 0.28f};
        burst.startSpeed = {3, 7};
        burst.spread = 360;
        burst.drag = 4;
        burst.startSize = 0.2f;
        burst.endSize = 0.02f;
        burst.startColor = {255, 250, 210, 255};
        burst.endColor = WithAlpha(look.aura, 0);
        burst.additive = true;
        burst.sortingOrder = 30;

        auto& flashObj = w.CreateObject("Flash", &spark);
        auto& flash = flashObj.AddComponent<ParticleSystem>();
        flash.looping = false;
        flash.duration = 0.3f;
        flash.emissionRate = 0;
        flash.bursts = {{0, 1}};
        flash.startLifetime = {0.12f, 0.12f};
        flash.startSpeed = {0, 0};
        flash.startSize = 0.5f;
        flash.endSize = 1.0f;
        flash.startColor = {255, 250, 225, 170};
        flash.endColor = {255, 220, 150, 0};
        flash.additive = true;
        flash.sortingOrder = 31;

        spark.AddComponent<game::SelfDestruct>().selfdestruct_in = 0.6f;
        spark.AddComponent<ImpactCue>().blow = Blow::Punch;  // last: sees the whole effect
        return spark.Ref();
    };
    return prefab;
}

PrefabPtr MakeExplosionTemplate(const FighterLook& look, bool hero, bool big) {
    auto prefab = std::make_shared<Prefab>();
    prefab->name = big ? "BigExplosion" : "SmallExplosion";
    prefab->build = [look, hero, big](World& w) {
        float scale = big ? 1.6f : 1.0f;
        auto& boom = w.CreateObject(big ? "BigExplosion" : "SmallExplosion");
        // Additive light adds up: keep alphas low so the blast keeps its colour instead of
        // burning to a white blob.
        auto& core = boom.AddComponent<ParticleSystem>();
        core.looping = false;
        core.duration = 0.6f;
        core.emissionRate = 0;
        core.bursts = {{0, 1}};
        core.startLifetime = {0.3f, 0.3f};
        core.startSpeed = {0, 0};
        core.startSize = 0.6f * scale;
        core.endSize = 2.2f * scale;
        core.startColor = WithAlpha(Lighter(look.shot), 200);
        core.endColor = WithAlpha(look.shot, 0);
        core.additive = false;  // keeps its colour over bright stages
        core.sortingOrder = 32;

        auto& fireObj = w.CreateObject("Fire", &boom);
        auto& fire = fireObj.AddComponent<ParticleSystem>();
        fire.looping = false;
        fire.duration = 0.8f;
        fire.emissionRate = 0;
        fire.bursts = {{0, big ? 10 : 6}};
        fire.startLifetime = {0.3f, 0.5f};
        fire.startSpeed = {1.0f * scale, 2.5f * scale};
        fire.spread = 360;
        fire.drag = 3;
        fire.startSize = 0.55f * scale;
        fire.endSize = 1.1f * scale;
        fire.startColor = WithAlpha(look.shot, 190);
        fire.endColor = WithAlpha(look.aura, 0);
        fire.additive = false;
        fire.sortingOrder = 32;

        auto& sparksObj = w.CreateObject("Sparks", &boom);
        auto& sparks = sparksObj.AddComponent<ParticleSystem>();
        sparks.looping = false;
        sparks.duration = 0.8f;
        sparks.emissionRate = 0;
        sparks.bursts = {{0, big ? 40 : 24}};
        sparks.startLifetime = {0.25f, 0.6f};
        sparks.startSpeed = {3 * scale, 9 * scale};
        sparks.spread = 360;
        sparks.drag = 3;
        sparks.gravity = 4;
        sparks.startSize = 0.22f * scale;
        sparks.endSize = 0.03f;
        sparks.startColor = WithAlpha(Lighter(look.shot), 210);
        sparks.endColor = WithAlpha(look.aura, 0);
        sparks.additive = true;
        sparks.sortingOrder = 33;

        auto& smokeObj = w.CreateObject("Smoke", &boom);
        auto& smoke = smokeObj.AddComponent<ParticleSystem>();
        smoke.looping = false;
        smoke.duration = 1.2f;
        smoke.emissionRate = 0;
        smoke.bursts = {{0.05f, big ? 10 : 6}};
        smoke.startLifetime = {0.6f, 1.0f};
        smoke.startSpeed = {0.3f, 1.2f};
        smoke.spread = 360;
        smoke.gravity = -1.5f;  // drifts up
        smoke.startSize = 0.5f * scale;
        smoke.endSize = 1.4f * scale;
        smoke.startColor = {90, 80, 90, 150};
        smoke.endColor = {60, 55, 60, 0};
        smoke.sortingOrder = 31;

        // Explosions face the side their maker faces, as the effects have always done.
        if (hero)
            boom.AddComponent<game::FacingRotation>(game::facing::TestScript3);
        else
            boom.AddComponent<game::FacingRotation>(game::facing::ETestScript3);
        boom.AddComponent<game::SelfDestruct>().selfdestruct_in = 1.4f;
        boom.AddComponent<ImpactCue>().blow = big ? Blow::BigShot : Blow::Shot;
        return boom.Ref();
    };
    return prefab;
}

}  // namespace content
