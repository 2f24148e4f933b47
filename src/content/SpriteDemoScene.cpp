/*
 * Builds a demo scene that shows sprite flipbooks, mirroring, tinting, particles and two UI
 * widgets together. The builder sets the camera first, then lays out the stage, the posed
 * fighters, a looping shot and its effects, and the caption and bar. Small helpers create the
 * repeated objects, and ShuttleShot is the one piece of behaviour defined here.
 */
#include "content/SpriteDemoScene.hpp"

#include "content/art/FighterPainter.hpp"
#include "content/art/StagePainter.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "content/fighters/FighterParticles.hpp"
#include "content/fighters/SpriteFlipbook.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"

namespace content {

using namespace ember;

namespace {

// Uses the fighters' pixels per unit, so stage and fighter art share one scale.
SpritePtr StageSprite(std::shared_ptr<Image> image) {
    auto s = std::make_shared<Sprite>();
    s->image = std::move(image);
    s->pixelsPerUnit = kFighterPixelsPerUnit;
    s->pivot = {0.5f, 1.0f};  // hangs from its top edge
    return s;
}

// A fighter cycling through every frame of one pose.
GameObject& PosingFighter(World& w, int fighter, Pose pose, Vec3 at, bool mirrored, Color tint) {
    auto& o = w.CreateObject("Fighter");
    o.transform().SetPosition(at);
    // A negative x scale flips the fighter about its own origin, so the same frames serve both
    // facings.
    if (mirrored) o.transform().SetLocalScale({-1, 1, 1});
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.color = tint;
    sprite.sortingOrder = 10;
    auto& flip = o.AddComponent<SpriteFlipbook>();
    flip.frames = FramesFor(fighter)->Of(pose);
    flip.framesPerSecond = 6;
    return o;
}

ParticleSystem& Emitter(World& w, const char* name, Vec3 at, GameObject* parent = nullptr) {
    auto& o = w.CreateObject(name, parent);
    // The position is local: relative to the parent when there is one, otherwise a place in the
    // world.
    o.transform().SetLocalPosition(at);
    return o.AddComponent<ParticleSystem>();
}

// Flies a shot across the stage and back to its start, for ever.
struct ShuttleShot : Component {
    float speed = 5, from = -4, to = 5;
    void Update() override {
        Vec3 p = transform().Position();
        p.x += speed * world().time().deltaTime;
        // Any overshoot past the end is dropped and the shot restarts exactly at its start. At
        // speed 5, a run from -1.5 to 5 covers 6.5 units in about 1.3 seconds.
        if (p.x > to) p.x = from;
        transform().SetPosition(p);
    }
};

}  // namespace

void BuildSpriteDemoScene(World& world) {
    auto& render = RenderSystem::Install(world);
    render.camera.centre = {0, 0};
    render.camera.halfHeight = 5;

    auto& sky = world.CreateObject("Sky");
    // The camera shows y from -5 to 5, so a sky hung from y 5 starts at the top of the view.
    sky.transform().SetPosition({0, 5, 0});
    auto& skySprite = sky.AddComponent<SpriteRenderer>();
    skySprite.sprite = StageSprite(PaintBackground(2, 1280, 720));
    skySprite.sortingOrder = -100;
    auto& ground = world.CreateObject("Ground");
    // The ground's top edge lies at y -3, the height at which the fighters are placed.
    ground.transform().SetPosition({0, -3, 0});
    auto& groundSprite = ground.AddComponent<SpriteRenderer>();
    groundSprite.sprite = StageSprite(PaintGround(2, 1280, 144));
    // Draw order runs from sky (-100) through ground (-90) and fighters (10) to the shot (20).
    groundSprite.sortingOrder = -90;

    // Fighter 33's look is shared by the charge flames, the shot's trail and the explosion sparks,
    // so the effects match the charging fighter.
    const FighterLook aura = LookFor(33);
    PosingFighter(world, 1, Pose::Walk, {-6, -3, 0}, false, {});
    auto& charger = PosingFighter(world, 33, Pose::Charge, {-2.5f, -3, 0}, false, {});
    // As a child of the charger at local height 0.9, the flames sit at world y -2.1 and would
    // follow if it moved.
    auto& flames = Emitter(world, "Aura", {0, 0.9f, 0}, &charger);
    SetUpChargeAura(flames, aura);
    flames.playOnAwake = true;
    PosingFighter(world, 12, Pose::Idle, {2.5f, -3, 0}, true, {});
    // The same fighter, mirrored and tinted as in a mirror match.
    PosingFighter(world, 12, Pose::Block, {6, -3, 0}, true, {157, 255, 249, 255});

    // Just behind the walking fighter at x -6, and 0.05 above the ground line.
    auto& dust = Emitter(world, "Dust", {-6.1f, -2.95f, 0});
    SetUpRunDust(dust);
    dust.playOnAwake = true;

    auto& shot = world.CreateObject("Shot");
    shot.transform().SetPosition({-1.5f, -1.7f, 0});
    auto& shotSprite = shot.AddComponent<SpriteRenderer>();
    shotSprite.sortingOrder = 20;
    auto& shotFlip = shot.AddComponent<SpriteFlipbook>();
    shotFlip.frames = FramesFor(33)->Shots(true);
    shotFlip.framesPerSecond = 14;
    // Matches the x the shot is placed at, so each later pass begins where the first did, not at
    // the default -4.
    shot.AddComponent<ShuttleShot>().from = -1.5f;
    // No offset from its parent, so the trail's emitter travels with the shot.
    auto& trail = Emitter(world, "Trail", {}, &shot);
    SetUpShotTrail(trail, aura, true);

    // The big explosion's sparks, over and over.
    auto& blast = Emitter(world, "Explosion", {4.5f, 1.5f, 0});
    SetUpExplosionSparks(blast, aura, true);
    // Set after SetUpExplosionSparks so that nothing it writes can replace these values.
    blast.looping = true;
    blast.duration = 1.2f;

    auto& caption = world.CreateObject("Caption").AddComponent<UiText>();
    // The caption spans the full 1280 canvas width, so centred text lands mid-screen; the bar
    // below is centred by its numbers, 440 + 400 / 2 = 640.
    caption.rect = {0, 16, 1280, 50};
    caption.text = "Sprites, mirroring, tint and particles";
    caption.fontSize = 36;
    caption.align = TextAlign::Center;
    caption.color = {255, 215, 120, 255};
    caption.shadow = true;
    auto& bar = world.CreateObject("Bar").AddComponent<UiSlider>();
    bar.rect = {440, 76, 400, 22};
    bar.SetValue(65);
}

}  // namespace content
