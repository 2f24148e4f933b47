#include "content/SpriteDemoScene.hpp"

#include "content/art/FighterPainter.hpp"
#include "content/art/StagePainter.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "content/fighters/SpriteFlipbook.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"

namespace content {

using namespace ember;

namespace {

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
    o.transform().SetLocalPosition(at);
    return o.AddComponent<ParticleSystem>();
}

// Flies a shot across the stage and back to its start, for ever.
struct ShuttleShot : Component {
    float speed = 5, from = -4, to = 5;
    void Update() override {
        Vec3 p = transform().Position();
        p.x += speed * world().time().deltaTime;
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
    sky.transform().SetPosition({0, 5, 0});
    auto& skySprite = sky.AddComponent<SpriteRenderer>();
    skySprite.sprite = StageSprite(PaintBackground(2, 1280, 720));
    skySprite.sortingOrder = -100;
    auto& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -3, 0});
    auto& groundSprite = ground.AddComponent<SpriteRenderer>();
    groundSprite.sprite = StageSprite(PaintGround(2, 1280, 144));
    groundSprite.sortingOrder = -90;

    const FighterLook aura = LookFor(33);
    PosingFighter(world, 1, Pose::Walk, {-6, -3, 0}, false, {});
    auto& charger = PosingFighter(world, 33, Pose::Charge, {-2.5f, -3, 0}, false, {});
    auto& flames = Emitter(world, "Aura", {0, 0.9f, 0}, &charger);
    flames.emissionRate = 60;
    flames.startLifetime = {0.35f, 0.7f};
    flames.startSpeed = {1.2f, 2.6f};
    flames.spread = 50;
    flames.gravity = -3;
    flames.startSize = 0.45f;
    flames.endSize = 0.05f;
    flames.startColor = {aura.aura.r, aura.aura.g, aura.aura.b, 140};
    flames.endColor = {aura.shot.r, aura.shot.g, aura.shot.b, 0};
    flames.shapeRadius = 0.55f;
    flames.additive = true;
    flames.sortingOrder = 12;
    PosingFighter(world, 12, Pose::Idle, {2.5f, -3, 0}, true, {});
    // The same fighter, mirrored and tinted as in a mirror match.
    PosingFighter(world, 12, Pose::Block, {6, -3, 0}, true, {157, 255, 249, 255});

    auto& dust = Emitter(world, "Dust", {-6.1f, -2.95f, 0});
    dust.emissionRate = 26;
    dust.startLifetime = {0.3f, 0.55f};
    dust.startSpeed = {0.4f, 1.1f};
    dust.direction = 140;
    dust.spread = 50;
    dust.gravity = 1.2f;
    dust.startSize = 0.14f;
    dust.endSize = 0.42f;
    dust.startColor = {190, 170, 140, 170};
    dust.endColor = {170, 150, 125, 0};

    auto& shot = world.CreateObject("Shot");
    shot.transform().SetPosition({-1.5f, -1.7f, 0});
    auto& shotSprite = shot.AddComponent<SpriteRenderer>();
    shotSprite.sortingOrder = 20;
    auto& shotFlip = shot.AddComponent<SpriteFlipbook>();
    shotFlip.frames = FramesFor(33)->Shots(true);
    shotFlip.framesPerSecond = 14;
    shot.AddComponent<ShuttleShot>().from = -1.5f;
    auto& trail = Emitter(world, "Trail", {}, &shot);
    trail.emissionRate = 90;
    trail.startLifetime = {0.15f, 0.32f};
    trail.startSpeed = {0.4f, 1.4f};
    trail.direction = 180;
    trail.spread = 40;
    trail.startSize = 0.55f;
    trail.endSize = 0.04f;
    trail.startColor = {aura.shot.r, aura.shot.g, aura.shot.b, 230};
    trail.endColor = {aura.aura.r, aura.aura.g, aura.aura.b, 0};
    trail.additive = true;
    trail.sortingOrder = 19;

    auto& blast = Emitter(world, "Explosion", {4.5f, 1.5f, 0});
    blast.duration = 1.2f;
    blast.emissionRate = 0;
    blast.bursts = {{0, 30}};
    blast.startLifetime = {0.25f, 0.6f};
    blast.startSpeed = {3, 8};
    blast.spread = 360;
    blast.drag = 3;
    blast.gravity = 4;
    blast.startSize = 0.3f;
    blast.endSize = 0.04f;
    blast.startColor = {255, 200, 120, 220};
    blast.endColor = {255, 80, 40, 0};
    blast.additive = true;
    blast.sortingOrder = 33;

    auto& caption = world.CreateObject("Caption").AddComponent<UiText>();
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
