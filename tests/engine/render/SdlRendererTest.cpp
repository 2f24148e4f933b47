#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "SdlTestSupport.hpp"
#include "engine/core/World.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace ember;
using ember::test::LambdaLayer;
using ember::test::LoadPng;
using ember::test::ScopedVideoDriver;
using ember::test::TempPng;

namespace {

constexpr Color kBackground{10, 20, 30, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

std::shared_ptr<Image> Solid(int w, int h, Color c) {
    return std::make_shared<Image>(w, h, c);
}

SpriteRenderer& AddSprite(World& w, const char* name, std::shared_ptr<Image> image, Vec3 at,
                          int order = 0) {
    auto& o = w.CreateObject(name);
    o.transform().SetPosition(at);
    auto sprite = std::make_shared<Sprite>();
    sprite->image = std::move(image);
    sprite->pixelsPerUnit = 72;  // drawn at its own size with the default camera
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingOrder = order;
    return sr;
}

// The world every screenshot test draws: a one-unit red square at the origin on kBackground.
struct Scene {
    Scene() {
        RenderSystem::Install(world).camera.background = kBackground;
        AddSprite(world, "red square", Solid(72, 72, kRed), {0, 0, 0});
        world.FlushAwake();
    }
    World world;
};

std::unique_ptr<SdlRenderer> Open(SdlRendererOptions options = {}) {
    std::string error;
    auto renderer = SdlRenderer::Create(options, &error);
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

Image Shoot(SdlRenderer& renderer) {
    const auto path = TempPng("ember-render");
    EXPECT_TRUE(renderer.SaveScreenshot(path));
    Image image = LoadPng(path);
    std::filesystem::remove(path);
    return image;
}

// True when some pixel within `radius` of (x, y) has the colour: for thin lines, whose exact
// pixels depend on the rasteriser.
bool ColorNear(const Image& image, int x, int y, int radius, Color expected) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.At(x + dx, y + dy) == expected) return true;
    return false;
}

::testing::AssertionResult ColorIs(const Image& image, int x, int y, Color expected,
                                   int tolerance = 2) {
    const Color c = image.At(x, y);
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(c.r, expected.r) && close(c.g, expected.g) && close(c.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << x << "," << y << " is " << int(c.r) << "," << int(c.g) << "," << int(c.b)
           << ", expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

}  // namespace

TEST(SdlRenderer, OffscreenScreenshotPutsTheWorldOriginAtTheCanvasCentre) {
    std::vector<bool> software{true};
#if !defined(__SANITIZE_ADDRESS__)
    software.push_back(false);  // a software GL, where there is one: it leaks at unload under LSan
#endif
    for (bool sw : software) {
        ScopedVideoDriver driver("offscreen");
        Scene scene;
        SdlRendererOptions options;
        options.software = sw;
        auto renderer = Open(options);
        ASSERT_TRUE(renderer);
        SCOPED_TRACE(renderer->BackendName());
        EXPECT_FALSE(renderer->HasVsync()) << "headless drivers never wait for the display";
        EXPECT_FALSE(renderer->SaveScreenshot(TempPng("ember-early"))) << "nothing drawn yet";
        renderer->Render(scene.world);
        const Image shot = Shoot(*renderer);
        ASSERT_EQ(shot.Width(), 1280);
        ASSERT_EQ(shot.Height(), 720);
        EXPECT_TRUE(ColorIs(shot, 640, 360, kRed));
        EXPECT_TRUE(ColorIs(shot, 605, 325, kRed)) << "the square spans 604..675";
        EXPECT_TRUE(ColorIs(shot, 602, 360, kBackground));
        EXPECT_TRUE(ColorIs(shot, 678, 360, kBackground));
        EXPECT_TRUE(ColorIs(shot, 3, 3, kBackground));
        EXPECT_TRUE(ColorIs(shot, 1276, 716, kBackground));
    }
}

TEST(SdlRenderer, SpritesMirrorTintSortAndParticlesAndDebugShapesShow) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    World& w = scene.world;
    auto& system = *w.GetSystem<RenderSystem>();

    // Left half blue, right half green; mirrored it shows green on the left.
    auto halves = Solid(72, 72, {0, 0, 255, 255});
    halves->FillRect(36, 0, 36, 72, {0, 255, 0, 255});
    AddSprite(w, "mirrored", halves, {-4, 0, 0}).transform().SetLocalScale({-1, 1, 1});
    AddSprite(w, "plain", halves, {-6, 0, 0});
    AddSprite(w, "ghost", Solid(72, 72, kWhite), {4, 0, 0}).color = {255, 255, 255, 128};
    AddSprite(w, "under", Solid(72, 72, kWhite), {6, 0, 0}, 1);
    AddSprite(w, "over", Solid(36, 36, kRed), {6, 0, 0}, 2);
    auto& sparks = w.CreateObject("sparks").AddComponent<ParticleSystem>();
    sparks.transform().SetPosition({0, 3, 0});
    sparks.emissionRate = 0;
    sparks.bursts = {{0, 1}};
    sparks.startSpeed = {0, 0};
    sparks.startSize = sparks.endSize = 0.5f;
    sparks.startColor = sparks.endColor = {255, 255, 0, 255};
    sparks.additive = true;
    w.Step(1.0f / 60);
    system.debugDraw = true;
    DebugDraw::WireCircle(w, {0, -3}, 1, {0, 255, 0, 255});

    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(w);
    EXPECT_EQ(renderer->LastFrame().sprites, 6);
    EXPECT_EQ(renderer->LastFrame().particles, 1);
    EXPECT_EQ(renderer->LastFrame().debugShapes, 1);
    const Image shot = Shoot(*renderer);

    const int mirroredX = 640 - 4 * 72, plainX = 640 - 6 * 72;
    EXPECT_TRUE(ColorIs(shot, mirroredX - 20, 360, {0, 255, 0, 255}));
    EXPECT_TRUE(ColorIs(shot, mirroredX + 20, 360, {0, 0, 255, 255}));
    EXPECT_TRUE(ColorIs(shot, plainX - 20, 360, {0, 0, 255, 255}));
    EXPECT_TRUE(ColorIs(shot, 640 + 4 * 72, 360, {133, 138, 143, 255}, 3))
        << "half-transparent white";
    EXPECT_TRUE(ColorIs(shot, 640 + 6 * 72, 360, kRed)) << "the higher sorting order on top";
    EXPECT_TRUE(ColorIs(shot, 640 + 6 * 72 + 30, 360, kWhite));
    EXPECT_TRUE(ColorIs(shot, 640, 360 - 3 * 72, {255, 255, 30, 255}))
        << "additive yellow over background";
    EXPECT_TRUE(ColorNear(shot, 640 + 72, 360 + 3 * 72, 2, {0, 255, 0, 255}))
        << "the debug circle's rim";
    EXPECT_TRUE(ColorNear(shot, 640, 360 + 2 * 72, 2, {0, 255, 0, 255}));
    EXPECT_TRUE(ColorIs(shot, 640, 360 + 3 * 72, kBackground)) << "a wire circle is not filled";

    system.debugDraw = false;
    renderer->Render(w);
    EXPECT_EQ(renderer->LastFrame().debugShapes, 0);
    EXPECT_FALSE(ColorNear(Shoot(*renderer), 640 + 72, 360 + 3 * 72, 2, {0, 255, 0, 255}));
}

TEST(SdlRenderer, ScreenLayersPaintRectsTextAndClipOnTopOfTheWorld) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    LambdaLayer hud, overlay;
    overlay.order = 1;
    hud.draw = [](Painter& p) {
        p.FillRect({0, 0, 100, 50}, kWhite);
        p.FillRoundedRect({200, 40, 120, 60}, 16, {0, 0, 255, 255});
        p.StrokeRect({400, 40, 100, 60}, 4, kWhite);
        p.DrawText("GO!!", 64, {640, 560}, TextAlign::Center, kWhite);
        p.PushClip({700, 200, 50, 50});
        p.FillRect({650, 150, 200, 200}, {0, 255, 0, 255});
        p.PopClip();
    };
    overlay.draw = [](Painter& p) { p.FillRect({630, 350, 20, 20}, {0, 255, 0, 255}); };
    auto& system = *scene.world.GetSystem<RenderSystem>();
    system.AddScreenLayer(&overlay);
    system.AddScreenLayer(&hud);

    auto renderer = Open();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->HasText()) << renderer->TextError();
    renderer->Render(scene.world);
    EXPECT_EQ(renderer->LastFrame().layers, 2);
    const Image shot = Shoot(*renderer);

    EXPECT_TRUE(ColorIs(shot, 50, 25, kWhite));
    EXPECT_TRUE(ColorIs(shot, 260, 70, {0, 0, 255, 255}));
    EXPECT_TRUE(ColorIs(shot, 201, 41, kBackground, 40)) << "the rounded corner is cut off";
    EXPECT_TRUE(ColorIs(shot, 401, 70, kWhite));
    EXPECT_TRUE(ColorIs(shot, 450, 70, kBackground)) << "a stroke leaves the inside alone";
    EXPECT_TRUE(ColorIs(shot, 725, 225, {0, 255, 0, 255}));
    EXPECT_TRUE(ColorIs(shot, 680, 180, kBackground)) << "clipped away";
    EXPECT_TRUE(ColorIs(shot, 640, 360, {0, 255, 0, 255})) << "screen layers cover the world";

    int lit = 0;  // text pixels in the line's box
    for (int y = 520; y < 600; ++y)
        for (int x = 560; x < 720; ++x) lit += shot.At(x, y).r > 200;
    EXPECT_GT(lit, 400) << "GO!! is drawn";
    int stray = 0;
    for (int y = 440; y < 500; ++y)
        for (int x = 560; x < 720; ++x) stray += shot.At(x, y).r > 200;
    EXPECT_EQ(stray, 0) << "and centred on its anchor";
}

// Opaque fills and pictures are copied over what is below, without blending; see-through ones,
// and opaque ones drawn faded, still blend.
TEST(SdlRenderer, ScreenFillsAndPicturesCoverWhenOpaqueAndBlendWhenNot) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    const auto solid = Solid(100, 100, {0, 200, 0, 255});
    const auto holed = Solid(100, 100, {0, 200, 0, 255});
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) holed->Set(x, y, {0, 200, 0, 0});
    LambdaLayer layer;
    layer.draw = [&](Painter& p) {
        p.FillRect({0, 0, 1280, 300}, {200, 0, 0, 255});
        p.FillRect({0, 0, 100, 100}, {0, 0, 200, 255});
        p.FillRect({100, 0, 100, 100}, {0, 0, 200, 128});
        p.DrawImage(*solid, {200, 0, 100, 100}, kWhite);
        p.DrawImage(*solid, {300, 0, 100, 100}, {255, 255, 255, 128});
        p.DrawImage(*holed, {400, 0, 100, 100}, kWhite);
        p.DrawImage(*solid, {500, 0, 100, 100}, {255, 0, 255, 255});
    };
    scene.world.GetSystem<RenderSystem>()->AddScreenLayer(&layer);
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(scene.world);
    const Image shot = Shoot(*renderer);
    const struct {
        const char* what;
        int x, y;
        Color expected;
    } cases[] = {
        {"opaque fill", 50, 50, {0, 0, 200, 255}},
        {"see-through fill", 150, 50, {100, 0, 100, 255}},
        {"opaque picture", 250, 50, {0, 200, 0, 255}},
        {"opaque picture faded", 350, 50, {100, 100, 0, 255}},
        {"picture's solid half", 425, 50, {0, 200, 0, 255}},
        {"picture's clear half", 475, 50, {200, 0, 0, 255}},
        {"opaque picture tinted", 550, 50, {0, 0, 0, 255}},
        {"fill under the others", 700, 50, {200, 0, 0, 255}},
    };
    for (const auto& c : cases) EXPECT_TRUE(ColorIs(shot, c.x, c.y, c.expected)) << c.what;
}

// A picture drawn smooth is stretched by the renderer with linear filtering: a two-pixel
// picture over 200 px blends from one end to the other instead of showing two blocks.
TEST(SdlRenderer, SmoothPicturesStretchWithLinearFiltering) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    Image pair(2, 1, {200, 0, 0, 255});
    pair.Set(1, 0, {0, 0, 200, 255});
    LambdaLayer layer;
    layer.draw = [&](Painter& p) { p.DrawImageSmooth(pair, {0, 0, 200, 40}, kWhite); };
    scene.world.GetSystem<RenderSystem>()->AddScreenLayer(&layer);
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(scene.world);
    const Image shot = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(shot, 10, 20, {200, 0, 0, 255}, 12)) << "its left end";
    EXPECT_TRUE(ColorIs(shot, 190, 20, {0, 0, 200, 255}, 12)) << "its right end";
    EXPECT_TRUE(ColorIs(shot, 100, 20, {100, 0, 100, 255}, 12)) << "blended in the middle";
    EXPECT_TRUE(ColorIs(shot, 210, 20, kBackground)) << "nothing past the rect";
}

TEST(SdlRenderer, SoftwareFramesArePixelIdenticalOnDummyAndOffscreen) {
    auto draw = [](const char* name) {
        ScopedVideoDriver driver(name);
        Scene scene;
        auto& sparks = scene.world.CreateObject("sparks").AddComponent<ParticleSystem>();
        sparks.bursts = {{0, 30}};
        sparks.spread = 360;
        sparks.startSpeed = {1, 3};
        sparks.startSize = 0.3f;
        scene.world.Step(0.2f);
        LambdaLayer hud;
        hud.draw = [](Painter& p) {
            p.FillRoundedRect({40, 40, 300, 30}, 15, {200, 40, 40, 255});
            p.DrawText("100%", 28, {60, 100}, TextAlign::Left, kWhite);
        };
        scene.world.GetSystem<RenderSystem>()->AddScreenLayer(&hud);
        SdlRendererOptions options;
        options.software = true;
        auto renderer = Open(options);
        if (!renderer) return Image();
        renderer->Render(scene.world);
        return Shoot(*renderer);
    };
    const Image dummy = draw("dummy"), offscreen = draw("offscreen");
    ASSERT_EQ(dummy.Width(), 1280);
    EXPECT_TRUE(dummy.Pixels() == offscreen.Pixels());
}

TEST(SdlRenderer, MissingFontIsReportedByPathAndTheGameGoesOn) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    LambdaLayer hud;
    Vec2 measured;
    hud.draw = [&](Painter& p) {
        p.DrawText("3", 96, {640, 200}, TextAlign::Center, kWhite);
        measured = p.MeasureText("100%", 28);
        p.FillRect({0, 0, 10, 10}, kWhite);
    };
    scene.world.GetSystem<RenderSystem>()->AddScreenLayer(&hud);
    SdlRendererOptions options;
    options.fontPath = "/nonexistent/fonts/NoSuchFont.ttf";
    auto renderer = Open(options);
    ASSERT_TRUE(renderer) << "a missing font does not stop the window";
    EXPECT_FALSE(renderer->HasText());
    EXPECT_NE(renderer->TextError().find("/nonexistent/fonts/NoSuchFont.ttf"), std::string::npos)
        << renderer->TextError();
    renderer->Render(scene.world);
    EXPECT_GT(measured.x, 0) << "layouts still get a size";
    const Image shot = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(shot, 5, 5, kWhite)) << "everything else still draws";
    EXPECT_TRUE(ColorIs(shot, 640, 200, kBackground));
}

TEST(SdlRenderer, TexturesFollowImageChangesAndDieWithTheirImages) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    World& w = scene.world;
    auto image = Solid(36, 36, kWhite);
    auto& sr = AddSprite(w, "pose", image, {-3, 0, 0});
    w.FlushAwake();
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(w);
    const long long uploads = renderer->TextureUploads();
    renderer->Render(w);
    EXPECT_EQ(renderer->TextureUploads(), uploads) << "unchanged images are not uploaded again";

    image->FillRect(0, 0, 36, 36, {0, 0, 255, 255});
    renderer->Render(w);
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1);
    EXPECT_TRUE(ColorIs(Shoot(*renderer), 640 - 3 * 72, 360, {0, 0, 255, 255}));

    // A sprite shown at another size gets a texture made at that size.
    sr.transform().SetLocalScale({2, 2, 1});
    renderer->Render(w);
    const Image zoomed = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(zoomed, 640 - 3 * 72 + 30, 360, {0, 0, 255, 255}));

    const int textures = renderer->LastFrame().textures;
    sr.sprite = nullptr;
    image.reset();  // the last owner: the image dies
    for (int i = 0; i < 61; ++i) renderer->Render(w);
    EXPECT_LT(renderer->LastFrame().textures, textures) << "a dead image's texture is dropped";
}

TEST(SdlRenderer, TextLinesAreCachedAndEvictedLeastRecentlyUsed) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    int frame = 0;
    LambdaLayer hud;
    hud.draw = [&](Painter& p) {
        p.DrawText("ENERGY", 24, {100, 100}, TextAlign::Left, kWhite);               // every frame
        p.DrawText(std::to_string(frame), 24, {100, 140}, TextAlign::Left, kWhite);  // changes
    };
    scene.world.GetSystem<RenderSystem>()->AddScreenLayer(&hud);
    SdlRendererOptions options;
    options.textCacheSize = 16;
    auto renderer = Open(options);
    ASSERT_TRUE(renderer);
    for (frame = 0; frame < 40; ++frame) renderer->Render(scene.world);
    EXPECT_EQ(renderer->LastFrame().textLines, 16) << "bounded by the cache size";
    EXPECT_EQ(renderer->TextRenders(), 41) << "the steady line was rendered once";
    frame = 39;  // drawn last frame: still cached
    renderer->Render(scene.world);
    EXPECT_EQ(renderer->TextRenders(), 41);
    frame = 0;  // long evicted: rendered again
    renderer->Render(scene.world);
    EXPECT_EQ(renderer->TextRenders(), 42);
    const Image shot = Shoot(*renderer);
    int lit = 0;
    for (int y = 90; y < 110; ++y)
        for (int x = 100; x < 200; ++x) lit += shot.At(x, y).r > 200;
    EXPECT_GT(lit, 50) << "the line used every frame survived eviction";

    // The readout shows nothing for a few seconds: its old values go, the steady line stays.
    frame = -1;
    hud.draw = [&](Painter& p) { p.DrawText("ENERGY", 24, {100, 100}, TextAlign::Left, kWhite); };
    for (int i = 0; i < 300; ++i) renderer->Render(scene.world);
    EXPECT_EQ(renderer->LastFrame().textLines, 1);
    EXPECT_EQ(renderer->TextRenders(), 42);
}

// Solid pictures are copied without blending; anything with a see-through pixel, a see-through
// tint or a turn still blends over what is below.
TEST(SdlRenderer, SolidPicturesCoverAndSeeThroughOnesBlend) {
    ScopedVideoDriver driver("dummy");
    Scene scene;
    World& w = scene.world;
    auto holed = Solid(72, 72, kWhite);
    for (int y = 26; y < 46; ++y)
        for (int x = 26; x < 46; ++x) holed->Set(x, y, {255, 255, 255, 0});
    AddSprite(w, "holed", holed, {-4, 0, 0});
    AddSprite(w, "faint", Solid(72, 72, kWhite), {4, 0, 0}).color = {255, 255, 255, 128};
    AddSprite(w, "turned", Solid(72, 72, kWhite), {0, 3, 0})
        .transform()
        .SetRotation(Quat::FromEuler(0, 0, 45));
    w.FlushAwake();
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(w);
    const Image shot = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(shot, 640 - 4 * 72, 360, kBackground)) << "the hole shows through";
    EXPECT_TRUE(ColorIs(shot, 640 - 4 * 72 - 30, 360, kWhite));
    EXPECT_TRUE(ColorIs(shot, 640 + 4 * 72, 360, {133, 138, 143, 255}, 3)) << "faint tint blends";
    EXPECT_TRUE(ColorIs(shot, 640 - 34, 360 - 3 * 72 - 34, kBackground)) << "a turned corner";
    EXPECT_TRUE(ColorIs(shot, 640, 360, kRed));

    // A solid backdrop over the whole canvas replaces the background fill.
    AddSprite(w, "backdrop", Solid(1280, 720, {0, 90, 0, 255}), {0, 0, 0}, -10);
    w.FlushAwake();
    renderer->Render(w);
    const Image covered = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(covered, 3, 3, {0, 90, 0, 255}));
    EXPECT_TRUE(ColorIs(covered, 640 - 4 * 72, 360, {0, 90, 0, 255})) << "through the hole";
    EXPECT_TRUE(ColorIs(covered, 640, 360, kRed));
}

// Fullscreen takes the whole display with the canvas letterboxed whole inside it, and leaving
// it gives the window back its own size.
TEST(SdlRenderer, FullscreenShowsTheWholeCanvasAndLeavingItRestoresTheWindow) {
    ScopedVideoDriver video("offscreen");
    SdlRendererOptions o;
    o.software = true;
    o.width = 960;
    o.height = 540;
    auto r = Open(o);
    ASSERT_TRUE(r);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();

    r->SetFullscreen(true);
    EXPECT_TRUE(r->IsFullscreen());
    const Vec2 size = r->WindowSize();
    EXPECT_EQ(size.x, static_cast<float>(display.w));
    EXPECT_EQ(size.y, static_cast<float>(display.h));
    // The window's corners lie on or outside the canvas: nothing of it is cut off.
    const Vec2 topLeft = r->WindowToCanvas(0, 0);
    const Vec2 bottomRight = r->WindowToCanvas(size.x, size.y);
    EXPECT_LE(topLeft.x, 0.5f);
    EXPECT_LE(topLeft.y, 0.5f);
    EXPECT_GE(bottomRight.x, 1279.5f);
    EXPECT_GE(bottomRight.y, 719.5f);

    r->ToggleFullscreen();
    EXPECT_FALSE(r->IsFullscreen());
    EXPECT_EQ(r->WindowSize().x, 960);
    EXPECT_EQ(r->WindowSize().y, 540);
    EXPECT_NEAR(r->WindowToCanvas(960, 540).x, 1280, 1);
}

// A sprite whose drawn size changes every frame (a zooming camera) is drawn from its own
// texture, scaled, instead of being resampled each frame; once a size holds, it gets its own.
// A picture that can paint itself again is held by its texture alone; another size (here the
// mirrored copy and then a bigger one) paints it again for the upload.
TEST(SdlRenderer, UploadedDeferredPicturesLetTheirPixelsGo) {
    ScopedVideoDriver driver("dummy");
    World w;
    RenderSystem::Install(w).camera.background = kBackground;
    int paints = 0;
    auto image = Image::Deferred(36, 36, [&] {
        ++paints;
        Image painted(36, 36);
        painted.FillRect(0, 0, 18, 36, kRed);  // see-through right half
        return painted;
    });
    auto& sr = AddSprite(w, "pose", image, {0, 0, 0});
    w.FlushAwake();
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(w);
    renderer->Render(w);
    EXPECT_FALSE(image->IsPainted()) << "the texture holds the picture";
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(ColorIs(Shoot(*renderer), 640 - 9, 360, kRed));

    sr.transform().SetLocalScale({-1, 1, 1});
    renderer->Render(w);
    EXPECT_EQ(paints, 2);
    sr.transform().SetLocalScale({-2, 2, 1});
    for (int i = 0; i < 3; ++i) renderer->Render(w);
    EXPECT_EQ(paints, 3) << "painted again once the new size held";
    EXPECT_FALSE(image->IsPainted());
    const Image shot = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(shot, 640 + 18, 360, kRed)) << "mirrored, twice the size";
    EXPECT_TRUE(ColorIs(shot, 640 - 18, 360, kBackground));
}

// A big picture that let its pixels go and is zoomed to a size that holds paints them again on
// another thread; the frames meanwhile draw the texture it had, scaled, and once painted it is
// resampled once and lets its pixels go again.
TEST(SdlRenderer, ZoomedBigPicturesArePaintedAgainAwayFromTheFrame) {
    ScopedVideoDriver driver("dummy");
    World w;
    RenderSystem::Install(w).camera.background = kBackground;
    std::atomic<int> paints{0};
    auto image = Image::Deferred(400, 300, [&] {
        ++paints;
        return Image(400, 300, kRed);
    });
    auto& sr = AddSprite(w, "backdrop", image, {0, 0, 0});
    w.FlushAwake();
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(w);
    ASSERT_FALSE(image->IsPainted());
    const long long uploads = renderer->TextureUploads();

    sr.transform().SetLocalScale({2.5f, 2.5f, 1});  // 1000x750: a big one
    for (int i = 0; i < 10; ++i) renderer->Render(w);
    EXPECT_EQ(renderer->TextureUploads(), uploads) << "the held size waits for its pixels";
    EXPECT_TRUE(ColorIs(Shoot(*renderer), 640 + 450, 360, kRed)) << "drawn scaled meanwhile";
    for (int i = 0; i < 500 && renderer->TextureUploads() == uploads; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        renderer->Render(w);
    }
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1);
    EXPECT_EQ(paints.load(), 2);
    EXPECT_FALSE(image->IsPainted());
    const Image shot = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(shot, 640 + 450, 360, kRed));
    EXPECT_TRUE(ColorIs(shot, 640 + 510, 360, kBackground));
}

// A big picture that can paint itself again keeps its pixels packed once uploaded: zoomed to
// sizes that hold, whole or in a band of the rows on screen, it is resampled from them without
// painting again, and looks the same as a plain copy of it drawn the same way.
TEST(SdlRenderer, PackedBigPicturesZoomWithoutPaintingAgain) {
    constexpr int kW = 640, kH = 540;
    auto paint = [] {
        Image painted(kW, kH);
        for (int y = 0; y < kH; ++y)
            painted.FillRect(0, static_cast<float>(y), kW, 1,
                             {static_cast<std::uint8_t>(y / 3), 60,
                              static_cast<std::uint8_t>(200 - y / 4), 255});
        painted.FillCircle(400, 200, 90, kRed);
        painted.FillRect(50, 300, 200, 120, kWhite);
        return painted;
    };
    int paints = 0;
    auto deferred = Image::Deferred(kW, kH, [&] {
        ++paints;
        return paint();
    });
    const float scales[] = {1, 1.5f, 3, 0.75f};
    auto shots = [&](std::shared_ptr<Image> picture) {
        ScopedVideoDriver driver("dummy");
        World w;
        RenderSystem::Install(w).camera.background = kBackground;
        auto& sr = AddSprite(w, "backdrop", std::move(picture), {0, 0, 0});
        w.FlushAwake();
        std::vector<Image> taken;
        auto renderer = Open();
        if (!renderer) return taken;
        for (const float scale : scales) {
            sr.transform().SetLocalScale({scale, scale, 1});
            for (int i = 0; i < 12; ++i) renderer->Render(w);  // the size holds: resampled
            taken.push_back(Shoot(*renderer));
        }
        return taken;
    };
    const std::vector<Image> packed = shots(deferred);
    EXPECT_TRUE(deferred->IsPacked());
    EXPECT_FALSE(deferred->IsPainted());
    EXPECT_EQ(paints, 1) << "painted once, for the first texture";
    const std::vector<Image> plain = shots(std::make_shared<Image>(paint()));
    ASSERT_EQ(packed.size(), std::size(scales));
    ASSERT_EQ(plain.size(), std::size(scales));
    for (std::size_t i = 0; i < std::size(scales); ++i)
        EXPECT_TRUE(packed[i].Pixels() == plain[i].Pixels()) << "scale " << scales[i];
}

// A solid picture drawn larger is the linear blend of its neighbouring pixels, whole or in a
// band of the rows on screen (drawn far past the canvas).
TEST(SdlRenderer, ZoomedSolidPicturesBlendTheirPixelsLinearly) {
    constexpr int kW = 16, kH = 12;
    auto picture = std::make_shared<Image>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            picture->Set(x, y,
                         {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 20),
                          static_cast<std::uint8_t>(255 - (x + y) * 8), 255});
    auto expected = [&](int i, int j, int w, int h) {
        auto at = [](int d, int len, int src) {
            return std::clamp((d + 0.5f) * src / len - 0.5f, 0.0f, src - 1.0f);
        };
        const float fx = at(i, w, kW), fy = at(j, h, kH);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const int x1 = std::min(x0 + 1, kW - 1), y1 = std::min(y0 + 1, kH - 1);
        const float tx = fx - x0, ty = fy - y0;
        auto mix = [&](auto channel) {
            const float top =
                channel(picture->At(x0, y0)) * (1 - tx) + channel(picture->At(x1, y0)) * tx;
            const float foot =
                channel(picture->At(x0, y1)) * (1 - tx) + channel(picture->At(x1, y1)) * tx;
            return static_cast<std::uint8_t>(std::lround(top * (1 - ty) + foot * ty));
        };
        return Color{mix([](Color c) { return c.r; }), mix([](Color c) { return c.g; }),
                     mix([](Color c) { return c.b; }), 255};
    };
    ScopedVideoDriver driver("dummy");
    for (const int scale : {5, 100}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        World w;
        RenderSystem::Install(w).camera.background = kBackground;
        AddSprite(w, "backdrop", picture, {0, 0, 0})
            .transform()
            .SetLocalScale({static_cast<float>(scale), static_cast<float>(scale), 1});
        w.FlushAwake();
        auto renderer = Open();
        ASSERT_TRUE(renderer);
        renderer->Render(w);
        const Image shot = Shoot(*renderer);
        const int dw = kW * scale, dh = kH * scale, left = 640 - dw / 2, top = 360 - dh / 2;
        int wrong = 0;
        for (int y = std::max(0, top); y < std::min(720, top + dh); y += 3)
            for (int x = std::max(0, left); x < std::min(1280, left + dw); x += 3)
                if (!ColorIs(shot, x, y, expected(x - left, y - top, dw, dh), 1) && ++wrong < 4)
                    ADD_FAILURE()
                        << ColorIs(shot, x, y, expected(x - left, y - top, dw, dh), 1).message();
        EXPECT_EQ(wrong, 0);
    }
}

// A size must hold before it is resampled: two frames running for a small picture, a sixth
// of a second for one of half the window or more (the slow end of a camera's ease).
TEST(SdlRenderer, ZoomingSpritesAreNotResampledEveryFrame) {
    struct Case {
        int w, h, holdFrames;
    };
    for (const Case c : {Case{100, 100, 2}, Case{800, 600, 10}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ScopedVideoDriver driver("dummy");
        Scene scene;
        World& w = scene.world;
        // Not quite solid, so the big one is resampled whole rather than in a band.
        auto image = Solid(c.w, c.h, {0, 200, 0, 254});
        auto& sr = AddSprite(w, "backdrop", image, {-3, 0, 0});
        w.FlushAwake();
        auto renderer = Open();
        ASSERT_TRUE(renderer);
        renderer->Render(w);
        const long long settled = renderer->TextureUploads();
        const int oneEach = renderer->LastFrame().textures;
        for (int i = 1; i <= 30; ++i) {
            const float s = 1.0f + 0.02f * static_cast<float>(i);
            sr.transform().SetLocalScale({s, s, 1});
            renderer->Render(w);
        }
        EXPECT_EQ(renderer->TextureUploads(), settled) << "no upload while the size keeps changing";
        EXPECT_TRUE(ColorIs(Shoot(*renderer), 640 - 3 * 72, 360, {0, 200, 0, 255}))
            << "still drawn, scaled";

        for (int held = 2; held < c.holdFrames; ++held) renderer->Render(w);
        EXPECT_EQ(renderer->TextureUploads(), settled) << "not yet held long enough";
        renderer->Render(w);  // the same size the last frame needed
        EXPECT_EQ(renderer->TextureUploads(), settled + 1) << "a size that holds is resampled once";
        renderer->Render(w);
        EXPECT_EQ(renderer->TextureUploads(), settled + 1);
        sr.transform().SetLocalScale({2, 2, 1});
        for (int held = 0; held < c.holdFrames; ++held) renderer->Render(w);
        EXPECT_EQ(renderer->TextureUploads(), settled + 2);
        EXPECT_EQ(renderer->LastFrame().textures, oneEach) << "each new size replaces the old one";
    }
}

// A resampled texture (a zoomed pose) is let go soon after it stops being drawn; one at the
// picture's own size is kept for a few seconds.
TEST(SdlRenderer, ResampledTexturesGoSoonerThanOwnSizeOnes) {
    ScopedVideoDriver driver("dummy");
    World w;
    RenderSystem::Install(w).camera.background = kBackground;
    auto& own = AddSprite(w, "own size", Solid(36, 36, kRed), {-3, 0, 0});
    auto& zoomed = AddSprite(w, "zoomed", Solid(36, 36, kWhite), {3, 0, 0});
    zoomed.transform().SetLocalScale({2, 2, 1});
    w.FlushAwake();
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    for (int i = 0; i < 3; ++i) renderer->Render(w);  // the zoomed size holds: resampled
    ASSERT_EQ(renderer->LastFrame().textures, 2);
    own.visible = zoomed.visible = false;
    int frames = 0;
    while (renderer->LastFrame().textures == 2 && frames < 400) {
        renderer->Render(w);
        ++frames;
    }
    EXPECT_EQ(renderer->LastFrame().textures, 1);
    EXPECT_LE(frames, 60) << "the zoomed one went within a second";
    while (renderer->LastFrame().textures == 1 && frames < 400) {
        renderer->Render(w);
        ++frames;
    }
    EXPECT_GE(frames, 180) << "the own-size one stayed three seconds";
    EXPECT_EQ(renderer->LastFrame().textures, 0);
}

// A solid picture zoomed far past the canvas's height keeps only the rows on screen and a
// margin; a small shake stays within them, a bigger move makes the band again, and the right
// rows show throughout.
TEST(SdlRenderer, ZoomedSolidPicturesKeepTheRowsOnScreen) {
    constexpr Color kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
    ScopedVideoDriver driver("dummy");
    World w;
    RenderSystem::Install(w).camera.background = kBackground;
    auto stripes = Solid(200, 100, kRed);  // red, blue, green and white quarters, top down
    stripes->FillRect(0, 25, 200, 25, kBlue);
    stripes->FillRect(0, 50, 200, 25, kGreen);
    stripes->FillRect(0, 75, 200, 25, kWhite);
    auto& sr = AddSprite(w, "backdrop", stripes, {0, 0, 0});
    sr.transform().SetLocalScale({10, 10, 1});  // 2000x1000, rows 140..860 on screen
    w.FlushAwake();
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    auto expectStripes = [&](int shift) {
        const Image shot = Shoot(*renderer);
        // Canvas row y shows drawn row y + 140 - shift, image row a tenth of that.
        EXPECT_TRUE(ColorIs(shot, 640, 0, kRed));
        EXPECT_TRUE(ColorIs(shot, 640, 250 - 140 + shift + 12, kBlue));
        EXPECT_TRUE(ColorIs(shot, 640, 500 - 140 + shift - 12, kBlue));
        EXPECT_TRUE(ColorIs(shot, 640, 500 - 140 + shift + 12, kGreen));
        EXPECT_TRUE(ColorIs(shot, 640, 719, kWhite));
    };
    renderer->Render(w);
    const long long uploads = renderer->TextureUploads();
    EXPECT_EQ(renderer->LastFrame().texturePixels, 2000u * (720 + 2 * 40));
    expectStripes(0);

    sr.transform().SetPosition({0, -30.0f / 72, 0});  // 30 pixels down: a shake
    renderer->Render(w);
    EXPECT_EQ(renderer->TextureUploads(), uploads);
    expectStripes(30);

    sr.transform().SetPosition({0, 100.0f / 72, 0});  // 100 pixels up: past the margin
    renderer->Render(w);
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1);
    EXPECT_EQ(renderer->LastFrame().texturePixels, 2000u * (1000 - (240 - 40)))
        << "rows 240..960 on screen, the band cut at the picture's foot";
    expectStripes(-100);
}

// A sprite drawn scaled hangs over the canvas's left edge: only its part on the canvas is
// copied, so the part must be the right one, mirrored or not, while the size keeps changing
// (drawn from the image's own texture) and once it holds (a texture of that size).
TEST(SdlRenderer, ScaledSpritesOverTheEdgeShowTheirOwnPart) {
    constexpr Color kBlue{0, 0, 255, 255};
    struct Case {
        bool mirrored, held;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "mirrored " << c.mirrored << ", held " << c.held);
        ScopedVideoDriver driver("dummy");
        World w;
        RenderSystem::Install(w).camera.background = kBackground;
        auto halves = Solid(100, 50, kRed);  // red left half, blue right half
        halves->FillRect(50, 0, 50, 50, kBlue);
        // Its centre on the canvas's left edge: the left half is off the canvas.
        auto& sr = AddSprite(w, "halves", halves, {-640.0f / 72, 0, 0});
        w.FlushAwake();
        auto renderer = Open();
        ASSERT_TRUE(renderer);
        float s = 1.5f;
        for (int i = 0; i < 6; ++i) {
            if (!c.held) s += 0.04f;
            sr.transform().SetLocalScale({c.mirrored ? -s : s, s, 1});
            renderer->Render(w);
        }
        const Image shot = Shoot(*renderer);
        const int half = static_cast<int>(50 * s);
        const Color shown = c.mirrored ? kRed : kBlue;
        EXPECT_TRUE(ColorIs(shot, 2, 360, shown));
        EXPECT_TRUE(ColorIs(shot, half - 3, 360, shown));
        EXPECT_TRUE(ColorIs(shot, half + 3, 360, kBackground)) << "no wider than its half";
        EXPECT_TRUE(ColorIs(shot, 20, 360 - static_cast<int>(25 * s) + 3, shown));
        EXPECT_TRUE(ColorIs(shot, 20, 360 - static_cast<int>(25 * s) - 3, kBackground));
    }
}

// A solid picture is drawn without blending; once it gets a see-through hole the hole shows.
TEST(SdlRenderer, APictureThatTurnsSeeThroughBlendsAgain) {
    ScopedVideoDriver driver("dummy");
    World w;
    RenderSystem::Install(w).camera.background = kBackground;
    auto image = Solid(72, 72, kWhite);
    AddSprite(w, "door", image, {0, 0, 0});
    w.FlushAwake();
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    renderer->Render(w);
    EXPECT_TRUE(ColorIs(Shoot(*renderer), 640, 360, kWhite));
    for (int y = 26; y < 46; ++y)
        for (int x = 26; x < 46; ++x) image->Set(x, y, {255, 255, 255, 0});
    renderer->Render(w);
    const Image shot = Shoot(*renderer);
    EXPECT_TRUE(ColorIs(shot, 640, 360, kBackground)) << "the hole shows through";
    EXPECT_TRUE(ColorIs(shot, 640 - 30, 360, kWhite));
}

// Text in a see-through colour looks the same whether the alpha is applied to the opaque line
// (a fade) or rendered into a line of its own (a colour that holds, such as a shadow).
TEST(SdlRenderer, SeeThroughTextLooksTheSameFadingOrHeld) {
    ScopedVideoDriver driver("dummy");
    World w;
    RenderSystem::Install(w).camera.background = {0, 0, 0, 255};
    LambdaLayer layer;
    layer.draw = [](Painter& p) {
        p.DrawText("HOLD", 80, {640, 360}, TextAlign::Center, {255, 255, 255, 128});
    };
    w.GetSystem<RenderSystem>()->AddScreenLayer(&layer);
    auto renderer = Open();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->HasText()) << renderer->TextError();
    auto brightest = [&] {
        const Image shot = Shoot(*renderer);
        int most = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = 500; x < 780; ++x) most = std::max<int>(most, shot.At(x, y).r);
        return most;
    };
    renderer->Render(w);
    const long long renders = renderer->TextRenders();
    const int fading = brightest();
    renderer->Render(w);  // held a second frame: rendered with its alpha
    EXPECT_EQ(renderer->TextRenders(), renders + 1);
    renderer->Render(w);
    EXPECT_EQ(renderer->TextRenders(), renders + 1) << "and kept";
    const int held = brightest();
    EXPECT_NEAR(fading, 128, 6);
    EXPECT_NEAR(held, fading, 3);
}

// A GL renderer tints copies for nothing: a text in three colours (a shadow among them) is
// rendered once, white, and each copy still shows its own colour.
TEST(SdlRenderer, AcceleratedTextIsOneWhiteLineTintedPerColour) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a software GL leaks at unload under LSan";
#endif
    ScopedVideoDriver driver("offscreen");
    World w;
    RenderSystem::Install(w).camera.background = {0, 0, 0, 255};
    LambdaLayer layer;
    layer.draw = [](Painter& p) {
        p.DrawText("TINT", 80, {320, 200}, TextAlign::Center, {255, 40, 0, 255});
        p.DrawText("TINT", 80, {960, 200}, TextAlign::Center, {0, 90, 255, 255});
        p.DrawText("TINT", 80, {640, 520}, TextAlign::Center, {255, 255, 255, 128});
    };
    w.GetSystem<RenderSystem>()->AddScreenLayer(&layer);
    SdlRendererOptions options;
    options.software = false;
    auto renderer = Open(options);
    ASSERT_TRUE(renderer);
    if (renderer->BackendName() == "software") GTEST_SKIP() << "no GL here";
    ASSERT_TRUE(renderer->HasText()) << renderer->TextError();
    renderer->Render(w);
    renderer->Render(w);  // the see-through one held a second frame gets no line of its own
    EXPECT_EQ(renderer->TextRenders(), 1);
    const Image shot = Shoot(*renderer);
    // The most covered pixel of each copy, by its brightest channel.
    auto strongest = [&](int x0, int y0) {
        Color best{0, 0, 0, 255};
        for (int y = y0 - 60; y < y0 + 60; ++y)
            for (int x = x0 - 140; x < x0 + 140; ++x) {
                const Color c = shot.At(x, y);
                if (std::max({c.r, c.g, c.b}) > std::max({best.r, best.g, best.b})) best = c;
            }
        return best;
    };
    const Color red = strongest(320, 200), blue = strongest(960, 200), half = strongest(640, 520);
    EXPECT_TRUE(red.r >= 250 && std::abs(red.g - 40) <= 3 && red.b <= 3)
        << int(red.r) << "," << int(red.g) << "," << int(red.b);
    EXPECT_TRUE(blue.b >= 250 && std::abs(blue.g - 90) <= 3 && blue.r <= 3)
        << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    EXPECT_NEAR(half.r, 128, 6);
    EXPECT_EQ(half.r, half.b);
}

// On GL, fills are tinted copies of a white texture: they keep their colour, an opaque one
// covers, a see-through one blends, and the canvas shows the background where nothing is.
TEST(SdlRenderer, AcceleratedFillsCoverAndBlendLikeFills) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a software GL leaks at unload under LSan";
#endif
    ScopedVideoDriver driver("offscreen");
    World w;
    RenderSystem::Install(w).camera.background = {10, 20, 30, 255};
    LambdaLayer layer;
    layer.draw = [](Painter& p) {
        p.FillRect({100, 100, 200, 200}, {200, 40, 10, 255});
        p.FillRect({200, 100, 200, 200}, {0, 120, 250, 128});
    };
    w.GetSystem<RenderSystem>()->AddScreenLayer(&layer);
    SdlRendererOptions options;
    options.software = false;
    auto renderer = Open(options);
    ASSERT_TRUE(renderer);
    if (renderer->BackendName() == "software") GTEST_SKIP() << "no GL here";
    renderer->Render(w);
    const Image shot = Shoot(*renderer);
    const struct {
        int x, y;
        Color want;
    } cases[] = {
        {50, 50, {10, 20, 30, 255}},      // background
        {150, 150, {200, 40, 10, 255}},   // opaque fill
        {250, 150, {100, 80, 130, 255}},  // half over the opaque one
        {350, 150, {5, 70, 140, 255}},    // half over the background
    };
    for (const auto& c : cases) {
        const Color got = shot.At(c.x, c.y);
        EXPECT_TRUE(std::abs(got.r - c.want.r) <= 2 && std::abs(got.g - c.want.g) <= 2 &&
                    std::abs(got.b - c.want.b) <= 2)
            << c.x << "," << c.y << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

// Resizing weighs colours by their alpha: the clear pixels around a white square drawn at
// another size do not put a dark rim on it.
TEST(SdlRenderer, ResizedPicturesHaveNoDarkRims) {
    ScopedVideoDriver driver("dummy");
    for (const float scale : {2.6f, 0.6f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        World w;
        RenderSystem::Install(w).camera.background = kWhite;
        auto image = std::make_shared<Image>(60, 60);
        image->FillRect(20, 20, 20, 20, kWhite);
        AddSprite(w, "square", image, {0, 0, 0}).transform().SetLocalScale({scale, scale, 1});
        w.FlushAwake();
        auto renderer = Open();
        ASSERT_TRUE(renderer);
        renderer->Render(w);
        renderer->Render(w);  // the size holds: resampled
        const Image shot = Shoot(*renderer);
        int darkest = 255;
        for (int x = 640 - 40; x < 640 + 40; ++x)
            darkest = std::min<int>(darkest, shot.At(x, 360).g);
        EXPECT_GE(darkest, 250);
    }
}
