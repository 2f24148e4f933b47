/*
 * Builds the hero and enemy prefabs of the roster and sets up what they need: animator controllers
 * and layer collisions. Load the controllers first, because MakeTemplate copies the shared
 * pointers into each prefab. MakeTemplate also prepares the shot, spark and explosion prefabs, and
 * BuildFighter later hands them to the Player or Enemy script of each fighter it creates. Both
 * sides share one build path and differ in tag, layer, facing, script and punch mask.
 */
#include "content/fighters/FighterTemplates.hpp"

#include "content/art/FighterPainter.hpp"
#include "content/fighters/FightEffects.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "content/fighters/FighterParticles.hpp"
#include "content/fighters/FighterSpriteAnimator.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorCatalog.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/DataFiles.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/FightHooks.hpp"
#include "game/fight/FightLayers.hpp"
#include "game/fight/Player.hpp"

namespace content {

using namespace ember;

namespace {

// The height of -3 matches StageBackdrop::kGroundTop, so fighters start with their feet on the
// floor strip.
constexpr Vec3 kHeroStart{-3.5f, -3.0f, 0};
constexpr Vec3 kEnemyStart{3.5f, -3.0f, 0};

// A point of a standing frame (pixels, top-left origin) in the fighter's local units.
Vec3 FrameToLocal(Vec2 px) {
    // Image y runs down and world y runs up, so y is measured from the bottom edge: a pixel at the
    // frame's full height gives 0, and one at kFighterFootX gives x = 0.
    return {(px.x - static_cast<float>(kFighterFootX)) / kFighterPixelsPerUnit,
            (static_cast<float>(kFighterFramePx.h) - px.y) / kFighterPixelsPerUnit, 0};
}

// What every fighter built from one template shares. The order of the fields matters, as
// MakeTemplate fills them by position.
struct FighterParts {
    std::shared_ptr<const AnimatorController> controller;
    PrefabPtr shot1, shot2, spark, explosion1, explosion2;
};

ObjectRef BuildFighter(World& w, int index, bool hero, const FighterParts& parts) {
    // Used without a null check: MakeTemplate has already turned away indexes that have no row.
    const game::FighterRow* row = game::FindFighter(index);
    auto frames = FramesFor(index);
    const FighterLook& look = frames->look;

    std::string name = hero ? "" : "E";
    name.append(row->resourceName);  // append, not +: GCC 12 warns falsely on the + form
    auto& root = w.CreateObject(std::move(name));
    root.tag = hero ? "Player" : "Enemy";
    root.layer = hero ? game::kHeroLayer : game::kEnemyLayer;
    // The enemy starts facing left, the way its facing flag starts.
    if (!hero) root.transform().SetLocalScale({-1, 1, 1});

    // Children in a fixed order: the punch point must be the second.
    auto& kiShotStart = w.CreateObject("KiShotStart", &root);
    // Taken from the pose's contact frame, so shots leave from the spot where the drawn attack
    // strikes. The punch point below is found the same way from Punch1.
    kiShotStart.transform().SetLocalPosition(
        FrameToLocal(StrikePointPx(look, Pose::SubAttack1, ContactFrame(Pose::SubAttack1))));
    auto& punchPoint = w.CreateObject("PunchPoint", &root);
    punchPoint.transform().SetLocalPosition(
        FrameToLocal(StrikePointPx(look, Pose::Punch1, ContactFrame(Pose::Punch1))));
    auto& dustObj = w.CreateObject("RunDust", &root);
    dustObj.transform().SetLocalPosition({-0.1f, 0.05f, 0});
    auto& dust = dustObj.AddComponent<ParticleSystem>();
    SetUpRunDust(dust);
    auto& auraObj = w.CreateObject("ChargeAura", &root);
    auraObj.transform().SetLocalPosition({0, 0.9f, 0});
    auto& aura = auraObj.AddComponent<ParticleSystem>();
    SetUpChargeAura(aura, look);

    auto& body = root.AddComponent<Rigidbody2D>();
    body.gravityScale = 1;
    body.fixedRotation = true;
    auto& box = root.AddComponent<BoxCollider2D>();
    box.size = {0.7f, 1.9f};
    // Half of the height 1.9 is 0.95, so the bottom of the box lies at local y = 0, level with the
    // feet.
    box.offset = {0, 0.95f};
    box.friction = 0;
    auto& sprite = root.AddComponent<SpriteRenderer>();
    sprite.sortingOrder = hero ? 11 : 10;
    auto& animator = root.AddComponent<Animator>();
    animator.controller = parts.controller;
    // Comes after the renderer and the animator, which its Awake looks up on this same object.
    auto& poses = root.AddComponent<FighterSpriteAnimator>();
    poses.frames = frames;
    poses.chargeAura = auraObj.GetComponentRef<ParticleSystem>();

    // Fills the fields both scripts inherit from Character, so hero and enemy cannot drift apart.
    // Dust, punch range and layer mask are set per side below.
    auto fill = [&](game::Character& c) {
        c.kiShotStart = kiShotStart.Ref();
        c.subAttack1 = parts.shot1;
        c.subAttack2 = parts.shot2;
        c.punchEffect = parts.spark;
        c.explodeEffect1 = parts.explosion1;
        c.explodeEffect2 = parts.explosion2;
    };
    if (hero) {
        auto& p = root.AddComponent<game::Player>();
        fill(p);
        p.runDust = dustObj.GetComponentRef<ParticleSystem>();
        p.pPunchRange = 0.55f;
        // Holds only the opposing side's layer; the enemy branch mirrors it with the hero layer.
        p.enemyLayerMask = game::LayerBit(game::kEnemyLayer);
    } else {
        auto& e = root.AddComponent<game::Enemy>();
        fill(e);
        e.eRunDust = dustObj.GetComponentRef<ParticleSystem>();
        e.ePunchRange = 0.55f;
        e.playerLayerMask = game::LayerBit(game::kHeroLayer);
    }
    return root.Ref();
}

PrefabPtr MakeTemplate(int index, bool hero, const FighterControllers& controllers) {
    const game::FighterRow* row = game::FindFighter(index);
    // An unknown index gives a null prefab, so callers with an index from elsewhere must check the
    // result.
    if (!row) return nullptr;
    FighterLook look = LookFor(index);
    // By position: controller, small shot, big shot, spark, small explosion, big explosion. The
    // last flag of the shot and explosion makers is the size, and swapping two of these would
    // still compile.
    FighterParts parts{
        hero ? controllers.hero : controllers.enemy, MakeShotTemplate(index, look, hero, false),
        MakeShotTemplate(index, look, hero, true),   MakeSparkTemplate(look),
        MakeExplosionTemplate(look, hero, false),    MakeExplosionTemplate(look, hero, true)};
    auto prefab = std::make_shared<Prefab>();
    prefab->name = hero ? game::HeroResource(index) : game::EnemyResource(index);
    prefab->storedPosition = hero ? kHeroStart : kEnemyStart;
    // Copying parts keeps the controller and the effect prefabs alive for as long as this prefab
    // exists.
    prefab->build = [index, hero, parts](World& w) { return BuildFighter(w, index, hero, parts); };
    return prefab;
}

}  // namespace

bool LoadFighterControllers(FighterControllers& out, std::string* error) {
    AnimatorCatalog catalog;
    // The hooks go into the catalog before either file is loaded, since Load is given the catalog
    // to work with.
    game::RegisterFightHooks(catalog);
    const std::filesystem::path hero = FindDataFile("anim/hero.json", error);
    if (hero.empty()) return false;
    out.hero = AnimatorController::Load(hero, catalog, error);
    // Stops at the first failure, so out may be half filled: if the enemy file fails, out.hero is
    // already set. Use the result only when this returns true.
    if (!out.hero) return false;
    const std::filesystem::path enemy = FindDataFile("anim/enemy.json", error);
    if (enemy.empty()) return false;
    out.enemy = AnimatorController::Load(enemy, catalog, error);
    return out.enemy != nullptr;
}

PrefabPtr MakeHeroTemplate(int fighterIndex, const FighterControllers& controllers) {
    return MakeTemplate(fighterIndex, true, controllers);
}

PrefabPtr MakeEnemyTemplate(int fighterIndex, const FighterControllers& controllers) {
    return MakeTemplate(fighterIndex, false, controllers);
}

void RegisterFighterTemplates(World& world, const FighterControllers& controllers) {
    // Fighter indexes start at 1, and the last one equals kFighterCount.
    for (int i = 1; i <= game::kFighterCount; ++i) {
        world.RegisterResource(game::HeroResource(i), MakeHeroTemplate(i, controllers));
        world.RegisterResource(game::EnemyResource(i), MakeEnemyTemplate(i, controllers));
    }
}

void ConfigureFightPhysics(World& world) {
    using namespace game;
    auto& physics = PhysicsWorld::Install(world);
    // Turns every pair off first, so only the pairs listed below collide. Starting b at a visits
    // each pair once and includes a layer with itself, so fighters or shots on one layer ignore
    // each other.
    for (int a = 0; a < PhysicsWorld::kLayerCount; ++a)
        for (int b = a; b < PhysicsWorld::kLayerCount; ++b) physics.SetLayerCollision(a, b, false);
    // Hero and enemy layers are not paired, so the two fighters can pass through each other.
    physics.SetLayerCollision(kHeroLayer, kGroundLayer, true);
    physics.SetLayerCollision(kEnemyLayer, kGroundLayer, true);
    physics.SetLayerCollision(kHeroShotLayer, kEnemyLayer, true);
    physics.SetLayerCollision(kEnemyShotLayer, kHeroLayer, true);
    // Opposing shots can meet in the air. Shots are not paired with the ground or with their own
    // side's fighter.
    physics.SetLayerCollision(kHeroShotLayer, kEnemyShotLayer, true);
}

}  // namespace content
