/*
 * Makes the prefabs for a fighter's shots, punch sparks and explosions. Each maker only fills in a
 * name and a build function; the objects appear when that function runs in a world. Looks and
 * flags are captured by value, so a prefab does not depend on the caller's variables. Both effects
 * carry their own SelfDestruct and ImpactCue, while a shot gets the script of its side instead.
 */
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

PrefabPtr MakeShotTemplate(int fighterIndex, const FighterLook& look, bool hero, bool big) {
    std::string tag = std::string(hero ? "PSub" : "ESub") + (big ? "2" : "1");
    auto prefab = std::make_shared<Prefab>();
    prefab->name = tag;
    // Captures the fighter's index, not its frames: FramesFor is asked at build time, so a
    // template that is never fired keeps no frames alive.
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

        // A child of the shot, so the trail follows it; its sorting order of 19 sits just below
        // the shot's 20.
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
        SetUpPunchSpark(spark.AddComponent<ParticleSystem>(), look);
        SetUpPunchFlash(w.CreateObject("Flash", &spark).AddComponent<ParticleSystem>());

        // Must outlast the particles: sparks live at most 0.28 and the flash 0.12, so 0.6 cuts
        // neither short.
        spark.AddComponent<game::SelfDestruct>().selfdestruct_in = 0.6f;
        spark.AddComponent<ImpactCue>().blow = Blow::Punch;  // last: sees the whole effect
        return spark.Ref();
    };
    return prefab;
}

// Four emitters make one explosion: the core on the root, then fire, sparks and smoke as children,
// which go with the root. Smoke takes no look, as its grey is the same for every fighter.
PrefabPtr MakeExplosionTemplate(const FighterLook& look, bool hero, bool big) {
    auto prefab = std::make_shared<Prefab>();
    prefab->name = big ? "BigExplosion" : "SmallExplosion";
    prefab->build = [look, hero, big](World& w) {
        auto& boom = w.CreateObject(big ? "BigExplosion" : "SmallExplosion");
        SetUpExplosionCore(boom.AddComponent<ParticleSystem>(), look, big);
        SetUpExplosionFire(w.CreateObject("Fire", &boom).AddComponent<ParticleSystem>(), look, big);
        SetUpExplosionSparks(w.CreateObject("Sparks", &boom).AddComponent<ParticleSystem>(), look,
                             big);
        SetUpExplosionSmoke(w.CreateObject("Smoke", &boom).AddComponent<ParticleSystem>(), big);

        // Explosions face the side their maker faces, as the effects have always done.
        if (hero)
            boom.AddComponent<game::FacingRotation>(game::facing::TestScript3);
        else
            boom.AddComponent<game::FacingRotation>(game::facing::ETestScript3);
        // Smoke is the last to fade: it starts at 0.05 and lives up to 1.0, so it is gone by 1.05.
        // Raise this if the smoke is made to last longer.
        boom.AddComponent<game::SelfDestruct>().selfdestruct_in = 1.4f;
        boom.AddComponent<ImpactCue>().blow = big ? Blow::BigShot : Blow::Shot;
        return boom.Ref();
    };
    return prefab;
}

}  // namespace content
