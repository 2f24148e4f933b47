/*
 * Times the drawing of one synthetic fight scene through the SDL and the null renderer, and on
 * their own the particle step and the painting of a figure. FightScene builds the world and steps
 * it once; RenderFrames then draws it once untimed before the measured loop. The world is not
 * stepped between the measured draws, so fighters, shots and particles stay put while the HUD
 * changes with its own draw counter.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/World.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace ember;

namespace {

// Sprites made at this scale map one image pixel to one canvas pixel under that camera; the
// 36-pixel shot is half a unit wide.
constexpr float kPpu = 72;  // pixels per unit with the default camera

// A stand-in fighter of about 30 shapes on a 128x160 canvas, like the content's pose frames.
void PaintFigure(Image& img, float sway) {
    // Shapes are painted back to front, since later ones cover earlier ones: the shadow first, the
    // face after the head. `sway` spreads the feet and shifts the elbows in opposite directions: 4
    // moves the feet from x 44 and 84 to 40 and 88, and the elbows from y 84 and 80 to 88 and 76.
    const Color skin{232, 190, 150, 255}, cloth{200, 90, 40, 255}, dark{40, 30, 30, 255};
    const Color hair{30, 30, 40, 255}, belt{60, 40, 20, 255}, glow{255, 230, 120, 160};
    img.FillEllipse(64, 150, 34, 6, {0, 0, 0, 90});        // shadow
    img.DrawLine({54, 100}, {46 - sway, 146}, 14, cloth);  // legs
    img.DrawLine({74, 100}, {82 + sway, 146}, 14, cloth);
    img.FillEllipse(44 - sway, 150, 10, 5, dark);  // feet
    img.FillEllipse(84 + sway, 150, 10, 5, dark);
    img.FillPolygon({{44, 56}, {84, 56}, {80, 104}, {48, 104}}, cloth);  // torso
    img.FillRect(46, 96, 36, 7, belt);
    img.DrawLine({46, 62}, {26, 84 + sway}, 11, skin);  // arms
    img.DrawLine({26, 84 + sway}, {36, 100}, 10, skin);
    img.DrawLine({82, 62}, {104, 80 - sway}, 11, skin);
    img.DrawLine({104, 80 - sway}, {112, 60}, 10, skin);
    img.FillCircle(36, 102, 7, skin);  // fists
    img.FillCircle(112, 57, 7, skin);
    img.FillEllipse(64, 52, 8, 6, skin);    // neck
    img.FillEllipse(64, 34, 17, 19, skin);  // head
    img.FillPolygon(
        {{46, 30}, {52, 8}, {60, 18}, {66, 4}, {72, 18}, {80, 8}, {84, 32}, {76, 22}, {52, 22}},
        hair);
    img.FillEllipse(57, 34, 3, 4, dark);  // eyes
    img.FillEllipse(71, 34, 3, 4, dark);
    img.DrawLine({58, 45}, {70, 45}, 2, dark);  // mouth
    img.DrawLine({52, 27}, {60, 29}, 2, hair);  // brows
    img.DrawLine({68, 29}, {76, 27}, 2, hair);
    img.StrokeEllipse(64, 80, 40, 60, 3, glow);  // aura
    img.DrawLine({50, 70}, {78, 70}, 3, dark);   // folds
    img.DrawLine({52, 84}, {76, 84}, 3, dark);
    img.FillPolygon({{44, 56}, {54, 56}, {48, 70}}, dark);  // collar
    img.FillPolygon({{84, 56}, {74, 56}, {80, 70}}, dark);
    img.FillCircle(64, 100, 3, {220, 200, 60, 255});  // buckle
    img.DrawLine({40, 110}, {44, 140}, 2, dark);      // seams
    img.DrawLine({88, 110}, {84, 140}, 2, dark);
}

// The image is shared, not copied, so several sprites can show one picture. The pivot is a
// fraction of the image's size, by default its centre.
SpritePtr MakeSprite(std::shared_ptr<Image> image, Vec2 pivot = {0.5f, 0.5f}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->image = std::move(image);
    sprite->pixelsPerUnit = kPpu;
    sprite->pivot = pivot;
    return sprite;
}

// A HUD like the fight's: two life sliders, eight short texts (one changing every frame), ten
// buttons.
struct HudLayer : ScreenLayer {
    // Counts draws, not world steps, so the HUD moves even though the world stands still during
    // the measured loop.
    long long frame = 0;
    void DrawScreen(World&, Painter& p) override {
        ++frame;
        const Color back{30, 30, 40, 200}, life{220, 60, 50, 255}, text{255, 255, 255, 255};
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? 40 : 740;
            p.FillRoundedRect({x, 30, 500, 28}, 14, back);
            // The bar sits 4 pixels inside its back and swings between 0 and 492 pixels wide.
            // Adding `side` puts the second bar one radian ahead, so the two differ in width.
            p.FillRect({x + 4, 34, 492 * (0.5f + 0.5f * std::sin(frame * 0.01f + side)), 20}, life);
            p.DrawText("100%", 22, {x, 80}, TextAlign::Left, text);
            p.DrawText(side == 0 ? "PLAYER" : "ENEMY", 22, {x + 500, 80}, TextAlign::Right, text);
        }
        p.DrawText("GO!!", 72, {640, 200}, TextAlign::Center, text);
        // Gives a new string on each draw, repeating after 1000: frame 1234 becomes 23.4 and shows
        // "23.4", frame 57 becomes 5.7 and shows "5.70".
        p.DrawText(std::to_string(frame % 1000 / 10.0).substr(0, 4), 28, {640, 90},
                   TextAlign::Center, text);
        p.DrawText("TELEPORT", 20, {1160, 560}, TextAlign::Center, text);
        p.DrawText("PUNCH", 20, {1160, 660}, TextAlign::Center, text);
        for (int i = 0; i < 10; ++i)
            p.FillRoundedRect({40.0f + 120 * i, 600, 100, 90}, 16, {58, 86, 150, 200});
    }
};

// The fight's busiest picture: two fighters, six shots, about 300 particles and a HUD.
struct FightScene {
    FightScene() {
        auto& system = RenderSystem::Install(world);
        for (int i = 0; i < 2; ++i) {
            // Each fighter gets an image of its own with a different sway, 0 and 4, so the scene
            // holds two distinct figures; the shots below share one image.
            auto image = std::make_shared<Image>(115, 158);
            PaintFigure(*image, i * 4.0f);
            auto& o = world.CreateObject(i == 0 ? "player" : "enemy");
            o.transform().SetPosition({i == 0 ? -3.0f : 3.0f, -3, 0});
            // The negative x scale mirrors the enemy so that the pair face opposite ways.
            if (i == 1) o.transform().SetLocalScale({-1, 1, 1});
            auto& sr = o.AddComponent<SpriteRenderer>();
            sr.sprite = MakeSprite(image, {0.5f, 0});
            sr.sortingOrder = 10;
        }
        auto shot = std::make_shared<Image>(36, 36);
        shot->FillCircle(18, 18, 17, {255, 200, 80, 160});
        shot->FillCircle(18, 18, 10, {255, 250, 220, 255});
        for (int i = 0; i < 6; ++i) {
            auto& o = world.CreateObject("shot");
            o.transform().SetPosition({-6.0f + 2.4f * i, -1.5f + 0.2f * i, 0});
            auto& sr = o.AddComponent<SpriteRenderer>();
            sr.sprite = MakeSprite(shot);
            sr.sortingOrder = 20;
        }
        struct Effect {
            Vec3 at;
            float size;
            bool additive;
        } effects[] = {
            {{-3, -3, 0}, 0.15f, false}, {{3, -1, 0}, 0.3f, true}, {{0, 0, 0}, 0.4f, true}};
        // Three effects of 100 particles make the 300. With no steady emission, one burst at time
        // 0, no speed and a lifetime of a million seconds, the number alive stays constant and the
        // measured frames carry the same load.
        for (const Effect& e : effects) {
            auto& ps = world.CreateObject("effect").AddComponent<ParticleSystem>();
            ps.transform().SetPosition(e.at);
            ps.emissionRate = 0;
            ps.bursts = {{0, 100}};
            ps.maxParticles = 100;
            ps.startLifetime = {1e6f, 1e6f};
            ps.startSpeed = {0, 0};
            ps.shapeRadius = 1.2f;
            ps.startSize = ps.endSize = e.size;
            ps.startColor = ps.endColor = {255, 180, 90, 200};
            ps.additive = e.additive;
            // Between the fighters at 10 and the shots at 20.
            ps.sortingOrder = 15;
        }
        // The layer is handed over by address, so it has to be a member: a local would be gone
        // before the first render.
        system.AddScreenLayer(&hud);
        // Particles advance in a world step, so the bursts must fire here; RenderFrames does no
        // stepping, and without this the scene would be drawn without its effects.
        world.Step(1.0f / 60);
    }
    World world;
    HudLayer hud;
};

// Shared by the SDL and null benchmarks so that both time the same work. The first draw stands
// outside the state loop and is not measured.
void RenderFrames(benchmark::State& state, Renderer& renderer, FightScene& scene) {
    renderer.Render(scene.world);  // warm the caches
    for (auto _ : state) renderer.Render(scene.world);
}

}  // namespace

// One frame of the fight on the window backend, under whatever video driver SDL_VIDEODRIVER
// (or the display) gives: arg 0 lets SDL pick an accelerated renderer, arg 1 forces software.
static void BM_RenderFrameSdl(benchmark::State& state) {
    FightScene scene;
    SdlRendererOptions options;
    options.vsync = false;  // measure drawing, not the display's wait
    options.software = state.range(0) == 1;
    std::string error;
    auto renderer = SdlRenderer::Create(options, &error);
    // Without a renderer the benchmark is marked as skipped and returns before its loop, so no
    // figure is reported for it.
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderFrames(state, *renderer, scene);
    // Read after the loop, so the counters describe the last frame drawn, not a sum over the run.
    const auto& last = renderer->LastFrame();
    state.counters["sprites"] = last.sprites;
    state.counters["particles"] = last.particles;
    // The label names the video driver and renderer really in use, which arg 0 leaves for SDL to
    // choose.
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + renderer->BackendName());
}
BENCHMARK(BM_RenderFrameSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Uses the same scene and loop as the SDL benchmark, so the two figures differ by the renderer
// alone.
static void BM_RenderFrameNull(benchmark::State& state) {
    FightScene scene;
    NullRenderer renderer;
    RenderFrames(state, renderer, scene);
}
BENCHMARK(BM_RenderFrameNull);

// The particle part of a world step (RenderSystem::Animate) with 300 live particles.
static void BM_RenderParticleSimulate300(benchmark::State& state) {
    FightScene scene;
    auto& system = *scene.world.GetSystem<RenderSystem>();
    // Calls Animate directly to leave the rest of a world step out of the figure. At 1/60 s a
    // call, the particles would outlast some 60 million iterations.
    for (auto _ : state) system.Animate(scene.world, 1.0f / 60);
}
BENCHMARK(BM_RenderParticleSimulate300);

// Painting one 128x160 pose frame of about 30 shapes, as content does 47 fighters' worth of at
// start.
static void BM_RenderImagePaintFigure(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh image for each iteration, so its allocation and initial fill are part of the
        // figure and the translucent shadow and aura do not build up over an earlier painting.
        Image image(128, 160);
        PaintFigure(image, 2);
        // Marks the pixels as used, so the compiler cannot drop the painting as dead work.
        benchmark::DoNotOptimize(image.Pixels().data());
    }
}
BENCHMARK(BM_RenderImagePaintFigure)->Unit(benchmark::kMicrosecond);
