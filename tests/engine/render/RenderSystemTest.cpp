/*
 * Checks the render system's bookkeeping without opening a window: which debug shapes, world items
 * and screen layers it holds, in what order it hands them out, and which canvas rectangle a sprite
 * gets from its transform and the camera. Most tests install the system in a fresh world, add
 * objects, wake them with FlushAwake or Step, and then read the lists a renderer would draw from.
 * The last test drives the null renderer, which counts frames but yields no picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace ember;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The size in world units is pixels divided by ppu, so 72x144 at 72 is 1x2 units. The pivot is a
// fraction of the image, the centre by default, and its y is 0 at the bottom. Every call makes its
// own image.
SpritePtr MakeSprite(int w, int h, float ppu, Vec2 pivot = {0.5f, 0.5f}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->image = std::make_shared<Image>(w, h, Color{255, 0, 0, 255});
    sprite->pixelsPerUnit = ppu;
    sprite->pivot = pivot;
    return sprite;
}

// Draws nothing; it exists to carry an order to sort by and a name to recognise it by afterwards.
struct NamedLayer : ScreenLayer {
    NamedLayer(std::string n, int o) : name(std::move(n)), order(o) {}
    void DrawScreen(World&, Painter&) override {}
    int ScreenOrder() const override { return order; }
    std::string name;
    int order;
};

}  // namespace

TEST(RenderSystem, DebugShapesAreKeptOnlyWhileToggledAndOnlyForTheirFrame) {
    World w;
    auto& system = RenderSystem::Install(w);
    EXPECT_EQ(&RenderSystem::Install(w), &system) << "installing twice gives the same system";

    w.Step(kFrame);
    DebugDraw::WireCircle(w, {1, 2}, 0.5f, {0, 255, 0, 255});
    EXPECT_TRUE(system.DebugCircles().empty()) << "off: nothing is queued";

    // The switch is read when a shape is submitted: the circle sent while it was off does not turn
    // up later, so only the next two are counted.
    system.debugDraw = true;
    DebugDraw::WireCircle(w, {1, 2}, 0.5f, {0, 255, 0, 255});
    DebugDraw::WireCircle(w, {3, 4}, 0.4f, {0, 255, 0, 255});
    ASSERT_EQ(system.DebugCircles().size(), 2u);
    EXPECT_EQ(system.DebugCircles()[1].centre, (Vec2{3, 4}));

    // Starting a step is what drops the old shapes, so callers must submit theirs again every
    // frame.
    w.Step(kFrame);
    EXPECT_TRUE(system.DebugCircles().empty()) << "last frame's shapes are gone";
    DebugDraw::WireCircle(w, {0, 0}, 1, {0, 255, 0, 255});
    EXPECT_EQ(system.DebugCircles().size(), 1u) << "a new frame starts a new queue";
    // Switching off empties the list at once, without waiting for the next step.
    system.debugDraw = false;
    EXPECT_TRUE(system.DebugCircles().empty());

    World bare;  // no render system: a call is harmless
    DebugDraw::WireCircle(bare, {0, 0}, 1, {0, 255, 0, 255});
}

TEST(RenderSystem, SpriteQuadMapsWorldToCanvasAndMirrorsByNegativeScale) {
    // The canvas centre is (640, 360), so world (1, -3) puts the pivot at (712, 576). Unmirrored,
    // the left edge is a quarter of 72 px, 18, before it; mirrored, three quarters, 54. The pivot
    // is at the image's bottom, so the top is 144 px higher, except upside down, where the image
    // hangs below the pivot and starts at 576. A mirrored parent also moves the body to x = -1,
    // pixel 568, and two mirrorings cancel the flip but not that move.
    struct Case {
        const char* what;
        Vec3 parentScale, scale;
        bool flipX, flipY;
        float left, top;  // expected rect corner on the canvas
    } cases[] = {
        // 72 px per unit (half height 5 on 720 px); a 72x144 image at 72 ppu is 1x2 units, its
        // pivot a quarter from the left at the bottom, placed at world (1, -3).
        {"plain", {1, 1, 1}, {1, 1, 1}, false, false, 640 + 72 - 18, 360 + 216 - 144},
        {"mirrored", {1, 1, 1}, {-1, 1, 1}, true, false, 640 + 72 - 54, 360 + 216 - 144},
        {"mirrored by parent", {-1, 1, 1}, {1, 1, 1}, true, false, 640 - 72 - 54, 360 + 216 - 144},
        {"mirrored twice", {-1, 1, 1}, {-1, 1, 1}, false, false, 640 - 72 - 18, 360 + 216 - 144},
        {"upside down", {1, 1, 1}, {1, -1, 1}, false, true, 640 + 72 - 18, 360 + 216},
    };
    for (const Case& c : cases) {
        World w;
        auto& system = RenderSystem::Install(w);
        auto& parent = w.CreateObject("fighter root");
        parent.transform().SetLocalScale(c.parentScale);
        auto& body = w.CreateObject("body", &parent);
        body.transform().SetLocalPosition({1, -3, 0});
        body.transform().SetLocalScale(c.scale);
        auto& sr = body.AddComponent<SpriteRenderer>();
        sr.sprite = MakeSprite(72, 144, 72, {0.25f, 0});
        w.FlushAwake();

        // IsMirrored speaks of the horizontal direction only: the upside-down case expects false
        // here, while its quad has flipY set.
        EXPECT_EQ(sr.IsMirrored(), c.flipX) << c.what;
        const auto quad = sr.ScreenQuad(system.camera);
        ASSERT_TRUE(quad) << c.what;
        EXPECT_EQ(quad->flipX, c.flipX) << c.what;
        EXPECT_EQ(quad->flipY, c.flipY) << c.what;
        EXPECT_FLOAT_EQ(quad->rect.w, 72) << c.what;
        EXPECT_FLOAT_EQ(quad->rect.h, 144) << c.what;
        EXPECT_FLOAT_EQ(quad->rect.x, c.left) << c.what;
        EXPECT_FLOAT_EQ(quad->rect.y, c.top) << c.what;
    }
}

// At half height 2.5 a unit is 720 / 5 = 144 px, so the half-unit sprite is 72 px wide. The render
// position 3.5 is half a unit right of the camera's centre at 3, which puts the pivot at 640 + 72
// = 712; the logical position 4 would give 784.
TEST(RenderSystem, SpriteSitsAtTheInterpolatedPositionAndScalesWithTheCamera) {
    World w;
    auto& system = RenderSystem::Install(w);
    auto& o = w.CreateObject("shot");
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = MakeSprite(50, 50, 100);  // half a unit square
    w.FlushAwake();
    o.transform().SetPosition({4, 0, 0});
    o.transform().SetRenderPosition({3.5f, 0, 0});  // physics has not caught up in drawing
    system.camera.halfHeight = 2.5f;                // zoomed in twice: 144 px per unit
    system.camera.centre = {3, 0};
    const auto quad = sr.ScreenQuad(system.camera);
    ASSERT_TRUE(quad);
    EXPECT_FLOAT_EQ(quad->rect.w, 72);
    // The quad's pivot is measured in pixels from the rect's corner, so the sum is the point on
    // the canvas where the object sits.
    EXPECT_FLOAT_EQ(quad->rect.x + quad->pivot.x, 640 + 0.5f * 144);
    EXPECT_FLOAT_EQ(quad->rect.y + quad->pivot.y, 360);
}

TEST(RenderSystem, WorldItemsDrawBySortingOrderThenCreationOrder) {
    World w;
    auto& system = RenderSystem::Install(w);
    // Adds either kind of component, because sprites and particle systems must share one ordering
    // and not be sorted as separate groups.
    auto add = [&](const char* name, int order, bool particles) {
        auto& o = w.CreateObject(name);
        if (particles) {
            auto& ps = o.AddComponent<ParticleSystem>();
            ps.bursts = {{0, 1}};
            ps.sortingOrder = order;
        } else {
            auto& sr = o.AddComponent<SpriteRenderer>();
            sr.sprite = MakeSprite(4, 4, 100);
            sr.sortingOrder = order;
        }
    };
    add("stage", -10, false);
    add("fighter A", 0, false);
    add("dust", 0, true);
    // The dust was created between the two fighters at the same order 0, so it must be drawn
    // between them. The sparks are created before the shot but come after it, as 5 is above 2.
    add("fighter B", 0, false);
    add("sparks", 5, true);
    add("shot", 2, false);
    add("hidden", 1, false);
    w.Find("hidden")->GetComponent<SpriteRenderer>()->visible = false;
    // The step wakes the components and lets the bursts fire before the items are collected.
    w.Step(kFrame);

    std::vector<RenderSystem::WorldItem> items;
    system.CollectWorldItems(items);
    std::vector<std::string> names;
    // An item refers to a sprite or to a particle system, and a null sprite pointer tells that it
    // is the latter.
    for (const auto& item : items)
        names.push_back(item.sprite ? item.sprite->gameObject().name
                                    : item.particles->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"stage", "fighter A", "dust", "fighter B", "shot",
                                               "sparks"}));
}

TEST(RenderSystem, DestroyedAndTornDownComponentsLeaveNoEntries) {
    // Held by pointer so that the test itself decides when the world is torn down; the references
    // into it must not be used after the reset below.
    auto w = std::make_unique<World>();
    auto& system = RenderSystem::Install(*w);
    auto& a = w->CreateObject("a");
    a.AddComponent<SpriteRenderer>().sprite = MakeSprite(4, 4, 100);
    auto& b = w->CreateObject("b", &a);  // goes with its parent
    b.AddComponent<ParticleSystem>();
    auto& c = w->CreateObject("c");
    c.AddComponent<SpriteRenderer>().sprite = MakeSprite(4, 4, 100);
    w->Step(kFrame);
    EXPECT_EQ(system.RegisteredCount(), 3);
    // Destroying the parent takes its child's particle system along, so two of the three entries
    // go and only c's sprite is left.
    w->Destroy(a.Ref());
    w->Step(kFrame);
    EXPECT_EQ(system.RegisteredCount(), 1);
    std::vector<RenderSystem::WorldItem> items;
    system.CollectWorldItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].sprite->gameObject().name, "c");
    w.reset();  // teardown skips OnDestroy; the destructors unregister (the sanitizer build checks)
}

TEST(RenderSystem, ScreenLayersDrawInOrderAndCanBeRemoved) {
    World w;
    auto& system = RenderSystem::Install(w);
    NamedLayer hud("hud", 0), pause("pause", 10), fx("fx", 0), back("back", -5);
    system.AddScreenLayer(&pause);
    system.AddScreenLayer(&hud);
    system.AddScreenLayer(&fx);
    system.AddScreenLayer(&back);
    // The repeated add must neither duplicate the layer nor move it behind fx: equal orders keep
    // the sequence in which they were first added.
    system.AddScreenLayer(&hud);  // twice: ignored
    system.AddScreenLayer(nullptr);
    // The cast to NamedLayer holds because every layer added here is one and the null pointer was
    // not stored.
    auto names = [&] {
        std::vector<std::string> out;
        for (ScreenLayer* l : system.ScreenLayersInOrder())
            out.push_back(static_cast<NamedLayer*>(l)->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"back", "hud", "fx", "pause"}));
    system.RemoveScreenLayer(&hud);
    EXPECT_FALSE(system.HasScreenLayer(&hud));
    EXPECT_EQ(names(), (std::vector<std::string>{"back", "fx", "pause"}));
}

TEST(RenderSystem, NullRendererDrawsNothingAndSavesNoScreenshot) {
    World w;
    RenderSystem::Install(w);
    NullRenderer renderer;
    w.Step(kFrame);
    renderer.Render(w);
    EXPECT_EQ(renderer.FramesRendered(), 1);
    EXPECT_FALSE(renderer.HasVsync());
    const auto path = std::filesystem::temp_directory_path() / "ember-null-shot.png";
    // A file left by an earlier run would make the check for existence below fail for the wrong
    // reason.
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}
