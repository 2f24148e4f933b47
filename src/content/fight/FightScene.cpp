/*
 * Builds the fight scene object by object and wires the director's references as it goes.
 * BuildFightScene sets up the physics, solids and camera, then makes the director, because the
 * backdrops, audio, HUD, controls and panels that follow write their refs into it. FightImpact
 * gets its banner and sound after that, and the first-fight card comes last. RegisterFightScene
 * ties the builder to the scene's name.
 */
#include "content/fight/FightScene.hpp"

#include <string>

#include "content/ads/AdsSetup.hpp"
#include "content/fight/FightCamera.hpp"
#include "content/fight/FightControls.hpp"
#include "content/fight/FightHud.hpp"
#include "content/fight/FightImpact.hpp"
#include "content/fight/FightPanels.hpp"
#include "content/fight/FightSounds.hpp"
#include "content/fight/FightWidgets.hpp"
#include "content/fight/FirstFightHint.hpp"
#include "content/fight/StageBackdrop.hpp"
#include "content/fighters/FighterTemplates.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/fight/FightLayers.hpp"
#include "game/match/GameManager.hpp"

namespace content {

using namespace ember;
using fight_ui::RefTo;

namespace {

constexpr float kGroundTop = -3;
constexpr float kWallInner = 7.6f;  // fighters' bodies stay inside +-7.6
constexpr float kStageHalfWidth = 12;

// Floor and walls share kGroundLayer, so a check against that layer meets the walls too.
void AddSolid(World& world, const char* name, Vec2 centre, Vec2 size) {
    auto& o = world.CreateObject(name);
    o.layer = game::kGroundLayer;
    o.transform().SetPosition({centre.x, centre.y, 0});
    o.AddComponent<BoxCollider2D>().size = size;  // no body of its own: static
}

void BuildStage(World& world) {
    ConfigureFightPhysics(world);
    // The centre lies 1 below the top of a block 2 high: it spans y -5 to -3, so its upper face is
    // at kGroundTop.
    AddSolid(world, "StageFloor", {0, kGroundTop - 1}, {2 * kStageHalfWidth, 2});
    // Tall enough that a fighter thrown upwards cannot pass over them.
    constexpr float kWallWidth = 1, kWallBottom = kGroundTop - 2, kWallTop = 20;
    // From -5 to 20 the walls are 25 high, with their centre at 7.5.
    const Vec2 wallSize{kWallWidth, kWallTop - kWallBottom};
    const float wallY = (kWallTop + kWallBottom) / 2;
    // Half a wall's width is added outwards: the left centre is at -8.1, which puts the inner face
    // at -7.6.
    AddSolid(world, "StageWallLeft", {-kWallInner - kWallWidth / 2, wallY}, wallSize);
    AddSolid(world, "StageWallRight", {kWallInner + kWallWidth / 2, wallY}, wallSize);

    Camera& camera = RenderSystem::Install(world).camera;
    camera.centre = {0, 0};
    // Shows y from -5 to 5, so the underside of the floor block meets the lower edge of the view.
    camera.halfHeight = 5;
    world.CreateObject("FightCamera").AddComponent<FightCamera>();
}

// The names count from 1 and the stage index from 0, so k = 3 gives Background3 with stage 2. Only
// a background gets a SpriteRenderer here; its order of -100 keeps it behind sprites of higher
// order.
ObjectRef AddBackdropLayer(World& world, int k, bool ground) {
    auto& o = world.CreateObject((ground ? "Ground" : "Background") + std::to_string(k));
    if (ground)
        o.transform().SetPosition({0, StageBackdrop::kGroundTop, 0});
    else
        o.AddComponent<SpriteRenderer>().sortingOrder = -100;  // draws the floor too
    auto& backdrop = o.AddComponent<StageBackdrop>();
    backdrop.stage = k - 1;
    backdrop.ground = ground;
    o.SetActive(false);  // the director's set-up shows one pair
    return o.Ref();
}

// The arrays hold addresses of the director's fields, so writing through them fills the fields
// themselves; k = 1 sets background1 and ground1.
void AddBackdrops(World& world, game::GameManager& gm) {
    ObjectRef* backgrounds[] = {&gm.background1, &gm.background2, &gm.background3, &gm.background4};
    ObjectRef* grounds[] = {&gm.ground1, &gm.ground2, &gm.ground3, &gm.ground4};
    for (int k = 1; k <= 4; ++k) {
        *backgrounds[k - 1] = AddBackdropLayer(world, k, false);
        *grounds[k - 1] = AddBackdropLayer(world, k, true);
    }
}

ComponentRef<AudioSource> AddSource(World& world, GameObject& director, const char* name,
                                    float volume, bool loop = false) {
    auto& source = world.CreateObject(name, &director).AddComponent<AudioSource>();
    source.volume = volume;
    source.loop = loop;
    return RefTo(source);
}

void AddAudio(World& world, GameObject& director, game::GameManager& gm) {
    // The clips come before their samples are made, so the wiring below need not wait for the
    // worker.
    const FightSounds& sounds = GetFightSounds();
    // Only a real device ever needs the samples; the countdown gives the worker its head start.
    if (auto* audio = world.GetSystem<AudioSystem>();
        audio && audio->Backend() == AudioBackendKind::Device)
        RenderFightSoundsInBackground();
    gm.audioSourceF = AddSource(world, director, "AudioSourceF", 0.8f);
    gm.audioSourceFCD = AddSource(world, director, "AudioSourceFCD", 0.9f);
    gm.audioSourceFPP = AddSource(world, director, "AudioSourceFPP", 0.9f);
    gm.audioSourceFEP = AddSource(world, director, "AudioSourceFEP", 0.85f);
    gm.audioSourceFPT = AddSource(world, director, "AudioSourceFPT", 0.8f);
    // Started once and stopped explicitly, so they loop for as long as the charge lasts.
    gm.audioSourceC = AddSource(world, director, "AudioSourceC", 0.55f, true);
    gm.audioSourceEC = AddSource(world, director, "AudioSourceEC", 0.5f, true);
    gm.audioSourceC->clip = sounds.charge;
    gm.audioSourceEC->clip = sounds.charge;
    gm.fightSongSourceF = AddSource(world, director, "FightSongSourceF", 0.6f, true);
    gm.fightSongSourceF->isMusic = true;
    gm.fightSongSourceF->clip = sounds.fightMusic;

    gm.buttonClipF = sounds.button;
    gm.countTickClipF = sounds.tick;
    gm.countHornClipF = sounds.horn;
    gm.punchClipF = sounds.punch;
    gm.smallBallClipF = sounds.smallBall;
    gm.bigBallClipF = sounds.bigBall;
    gm.expSmallClipF = sounds.expSmall;
    gm.expBigClipF = sounds.expBig;
    gm.whooshClipF = sounds.whoosh;
    gm.chargeClipC = sounds.charge;
}

}  // namespace

void BuildFightScene(World& world) {
    EnsureAdManage(world);  // made by the loading scene, unless the fight was opened directly
    BuildStage(world);

    auto& director = world.CreateObject("GameManager");
    // The tag is spelled differently from the object's name, so a lookup by tag must use
    // "GameManage".
    director.tag = "GameManage";
    auto& gm = director.AddComponent<game::GameManager>();
    AddBackdrops(world, gm);
    AddAudio(world, director, gm);

    // The HUD and controls share a root that covers the canvas and takes no touches itself.
    auto& hud = fight_ui::AddWidget<UiImage>(world, "FightHud", Canvas::Bounds(), nullptr);
    hud.color = {0, 0, 0, 0};
    hud.raycastTarget = false;
    BuildFightHud(world, hud.gameObject(), gm);
    BuildFightControls(world, hud.gameObject(), gm);
    // The panels get no root: they stand beside the HUD at canvas level, so hiding the HUD object
    // does not hide them.
    BuildFightPanels(world, gm);

    // ImpactCue finds this component by searching the world; an effect that appears while there is
    // none goes unfelt.
    auto& impact = world.CreateObject("FightImpact").AddComponent<FightImpact>();
    // A dark band across the stage keeps "K.O." readable over any backdrop or explosion.
    auto& band = fight_ui::AddWidget<UiImage>(world, "KoBanner", {0, 170, Canvas::kWidth, 200},
                                              &hud.gameObject());
    band.color = {8, 6, 14, 130};
    band.raycastTarget = false;
    // Below the overlay's order of 100, so the overlay and the result boxes cover the banner.
    band.order = 40;
    // A dark copy set 6 right and 8 down serves as the drop shadow of the gold text.
    fight_ui::AddText(world, "KoBannerDrop", &band.gameObject(), {6, 8, Canvas::kWidth, 200},
                      "K.O.", 200, TextAlign::Center, {150, 38, 18, 255});
    fight_ui::AddText(world, "KoBannerText", &band.gameObject(), {0, 0, Canvas::kWidth, 200},
                      "K.O.", 200, TextAlign::Center, {255, 214, 64, 255});
    band.gameObject().SetActive(false);
    impact.koBanner = band.gameObject().Ref();
    // A source of its own, since FightImpact replaces the clip on it, which on a shared source
    // would displace one of the director's sounds.
    impact.koSource = AddSource(world, director, "AudioSourceKO", 0.9f);
    impact.koClip = GetFightSounds().knockout;

    // Made after the director, so its set-up has run when the card decides to hold the fight.
    world.CreateObject("FirstFightHint").AddComponent<FirstFightHint>();
}

// Nothing is built here; the world gets the builder to call when the scene is loaded.
void RegisterFightScene(World& world) {
    world.RegisterScene(std::string(kFightScene), BuildFightScene);
}

}  // namespace content
