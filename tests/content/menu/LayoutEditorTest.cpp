#include <string>
#include <string_view>

#include "MenuFixture.hpp"
#include "content/GameSettings.hpp"
#include "content/ads/AdsSetup.hpp"
#include "content/fight/ControlLayout.hpp"
#include "content/menu/ControlLayoutEditor.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace ember;
using content::ControlLayout;
using content::ControlLayoutEditor;
using content::FightControl;

namespace {

class LayoutEditorTest : public MenuFixture {
  protected:
    void OpenEditor() {
        Tap("SettingsButton");
        Tap("ControlsButton");
        ASSERT_TRUE(Shown("LayoutEditor"));
    }
    content::ControlLayoutEditor& Editor() const {
        return *Object("LayoutEditor").GetComponent<content::ControlLayoutEditor>();
    }
    UiSystem& ui() const { return *world.GetSystem<UiSystem>(); }
    Rect RectOf(std::string_view name) const {
        return Object(name).GetComponent<UiElement>()->ScreenRect();
    }
    // A finger down at `from`, moved in steps, one frame each, and lifted at `to`; `during`
    // runs while it is still down at `to`.
    template <class During>
    void Drag(Vec2 from, Vec2 to, During during) {
        ui().PointerDown(1, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            ui().PointerMove(1,
                             {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
            Step();
        }
        during();
        ui().PointerUp(1, to);
        Step();
    }
    void Drag(Vec2 from, Vec2 to) {
        Drag(from, to, [] {});
    }
    bool StoreHas(std::string_view key, int value) const {
        return SavedStore().HasKey(key) && SavedStore().GetInt(key) == value;
    }
};

bool Overlap(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// A drag carries the control, out of the toolbar's way, and is saved once it is let go; the
// control never leaves the canvas, and the toolbar moves off a control dropped under it.
TEST_F(LayoutEditorTest, DraggedControlsMoveStayOnTheCanvasAndAreSavedWhenLetGo) {
    OpenMenu();
    OpenEditor();
    EXPECT_FALSE(Shown("SettingsPanel"));
    const Rect home = RectOf("PunchButton");
    EXPECT_EQ(home.x, 1095) << "the editor starts on the fight's default layout";

    // Grabbed off its centre: the control keeps its place under the finger.
    const Vec2 grab{home.Center().x + 30, home.Center().y - 20};
    Drag(grab, {grab.x - 540, grab.y - 426}, [&] {
        EXPECT_FALSE(Shown("LayoutToolbar")) << "out of the way while carrying";
        EXPECT_FALSE(SavedStore().HasKey("ctl.punch.x")) << "saved on release, not each frame";
    });
    EXPECT_EQ(RectOf("PunchButton").Center().x, 640);
    EXPECT_EQ(RectOf("PunchButton").Center().y, 200);
    EXPECT_TRUE(StoreHas("ctl.punch.x", 640) && StoreHas("ctl.punch.y", 200));
    EXPECT_TRUE(StoreHas("ctl.block.x", 1030)) << "the whole layout is written";
    EXPECT_FALSE(SavedStore().HasUnsavedWrites());
    ASSERT_TRUE(Shown("LayoutToolbar"));
    EXPECT_FALSE(Overlap(RectOf("LayoutToolbar"), RectOf("PunchButton")));
    EXPECT_EQ(ui().HitTest(RectOf("PunchButton").Center())->gameObject().name, "PunchButton");

    // Pulled past the corner: held at the edge, whole.
    const Rect block = RectOf("BlockButton");
    Drag(block.Center(), {1279, 719});
    const Rect moved = RectOf("BlockButton");
    EXPECT_EQ(moved.x + moved.w, 1280);
    EXPECT_EQ(moved.y + moved.h, 720);
    EXPECT_TRUE(StoreHas("ctl.block.x", 1232) && StoreHas("ctl.block.y", 672));
    EXPECT_EQ(Text("LayoutSelected"), "Block");
}

// The size acts on the selected control, the opacity on all; each change is saved at once.
TEST_F(LayoutEditorTest, SizeAndOpacityFollowTheirControlsAndAreSavedAtOnce) {
    OpenMenu();
    OpenEditor();
    Tap("TeleportButton");  // a tap selects and moves nothing
    EXPECT_EQ(Text("LayoutSelected"), "Teleport");
    EXPECT_FALSE(SavedStore().HasKey("ctl.teleport.x"));

    const Vec2 centre = RectOf("TeleportButton").Center();
    Tap("LayoutSizePlus");
    EXPECT_EQ(RectOf("TeleportButton").w, 96 + ControlLayoutEditor::kSizeStep);
    EXPECT_TRUE(StoreHas("ctl.teleport.size", 104));
    EXPECT_EQ(Text("LayoutSizeValue"), "104");
    EXPECT_EQ(RectOf("TeleportButton").Center().x, centre.x) << "grows about its centre";
    EXPECT_EQ(RectOf("PunchButton").w, 170) << "only the selected one";

    const Rect track = RectOf("LayoutSizeTrack");
    struct TrackCase {
        float x;
        float size;
    };
    for (const TrackCase k :
         {TrackCase{track.x - 40, ControlLayout::kMinSize},
          {track.x + track.w + 40, ControlLayout::kMaxSize},
          {track.x + track.w / 2, (ControlLayout::kMinSize + ControlLayout::kMaxSize) / 2}}) {
        SCOPED_TRACE(k.x);
        ui().PointerDown(2, {track.x + 1, track.Center().y});
        ui().PointerMove(2, {k.x, track.Center().y});
        Step();
        EXPECT_EQ(RectOf("TeleportButton").w, k.size) << "followed while the finger moves";
        EXPECT_FALSE(StoreHas("ctl.teleport.size", static_cast<int>(k.size)))
            << "saved once, when it lifts";
        ui().PointerUp(2, {k.x, track.Center().y});
        Step();
        EXPECT_TRUE(StoreHas("ctl.teleport.size", static_cast<int>(k.size)));
        EXPECT_FALSE(SavedStore().HasUnsavedWrites());
    }

    // The wheel over a control selects it and resizes it.
    ui().Wheel(RectOf("ChargeButton").Center(), -2);
    Step();
    EXPECT_EQ(Text("LayoutSelected"), "Charge");
    EXPECT_TRUE(StoreHas("ctl.charge.size", 96 - 2 * 8));

    Tap("LayoutOpacityMinus");
    const int alpha = ControlLayout::kDefaultOpacity - ControlLayoutEditor::kOpacityStep;
    EXPECT_TRUE(StoreHas("ctlOpacity", alpha));
    EXPECT_EQ(Object("LeftButton").GetComponent<UiButton>()->normalColor.a, alpha);
    EXPECT_EQ(Object("PauseButton").GetComponent<UiButton>()->normalColor.a,
              alpha + ControlLayout::kPauseOpacityLift);
    const Rect opacity = RectOf("LayoutOpacityTrack");
    ui().PointerDown(2, {opacity.x, opacity.Center().y});
    ui().PointerUp(2, {opacity.x, opacity.Center().y});
    Step();
    EXPECT_TRUE(StoreHas("ctlOpacity", ControlLayout::kMinOpacity));
    EXPECT_EQ(Text("LayoutOpacityValue"), "20%");
}

// Held W A S D carry the selected control at a steady speed; it is saved when they lift.
TEST_F(LayoutEditorTest, KeysCarryTheSelectedControlAndSaveWhenTheyLift) {
    OpenMenu();
    OpenEditor();
    // Picked by the keys alone: Tab walks the focus to it, Enter selects it.
    for (int i = 0; i < 40 && !(ui().navigator().Focused() &&
                                ui().navigator().Focused()->gameObject().name == "BlockButton");
         ++i)
        TapKey(Key::Tab);
    TapKey(Key::Enter);
    ASSERT_EQ(Text("LayoutSelected"), "Block");
    const Vec2 start = RectOf("BlockButton").Center();
    world.input().SetKey(Key::A, true);
    world.input().SetKey(Key::W, true);
    Step(30);  // half a second
    const float carried = ControlLayoutEditor::kKeySpeed / 2;
    EXPECT_NEAR(RectOf("BlockButton").Center().x, start.x - carried, 6);
    EXPECT_NEAR(RectOf("BlockButton").Center().y, start.y - carried, 6);
    EXPECT_FALSE(SavedStore().HasKey("ctl.block.x")) << "not while the keys are down";
    world.input().SetKey(Key::A, false);
    world.input().SetKey(Key::W, false);
    Step();
    const Vec2 end = RectOf("BlockButton").Center();
    EXPECT_TRUE(StoreHas("ctl.block.x", static_cast<int>(end.x)) &&
                StoreHas("ctl.block.y", static_cast<int>(end.y)));
    EXPECT_EQ(RectOf("PunchButton").Center().x, 1180) << "only the selected one";

    Tap("LayoutDoneButton");
    world.input().SetKey(Key::D, true);
    Step(30);
    world.input().SetKey(Key::D, false);
    Step();
    EXPECT_TRUE(StoreHas("ctl.block.x", static_cast<int>(end.x)))
        << "the closed editor hears no keys";
}

TEST_F(LayoutEditorTest, ResetPutsBackAndSavesTheDefaultLayout) {
    OpenMenu();
    OpenEditor();
    std::vector<Rect> before;
    for (std::size_t i = 0; i < content::kFightControlCount; ++i)
        before.push_back(RectOf(content::LookOf(static_cast<FightControl>(i)).object));
    Drag(RectOf("LeftButton").Center(), {400, 300});
    Tap("LayoutSizePlus");
    Tap("LayoutOpacityPlus");
    ASSERT_NE(Editor().Layout(), ControlLayout::Default());

    Tap("LayoutResetButton");
    EXPECT_EQ(Editor().Layout(), ControlLayout::Default());
    EXPECT_EQ(ControlLayout::Read(game.progress), ControlLayout::Default());
    EXPECT_FALSE(SavedStore().HasUnsavedWrites());
    for (std::size_t i = 0; i < content::kFightControlCount; ++i) {
        const char* name = content::LookOf(static_cast<FightControl>(i)).object;
        const Rect r = RectOf(name);
        EXPECT_TRUE(r.x == before[i].x && r.y == before[i].y && r.w == before[i].w) << name;
    }
}

// DONE and the Back key lead back to the settings box; the banner ad stays away while the
// controls are arranged and comes back after; the editor opens again on what was saved.
TEST_F(LayoutEditorTest, DoneAndBackReturnToTheSettingsWithTheBannerKeptAway) {
    content::GameSettings settings;
    settings.adStandIn.loadDelaySeconds = 0.1;
    content::InstallAds(world, settings);
    OpenMenu();
    for (int i = 0; i < 60 && !world.Find("AdBanner"); ++i) Step();
    ASSERT_NE(world.Find("AdBanner"), nullptr);

    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "DONE");
        OpenEditor();
        Step(30);
        EXPECT_EQ(world.Find("AdBanner"), nullptr);
        Drag(RectOf("PauseButton").Center(), {100, byKey ? 300.0f : 200.0f});
        if (byKey)
            TapKey(Key::Escape);
        else
            Tap("LayoutDoneButton");
        EXPECT_FALSE(Shown("LayoutEditor"));
        EXPECT_TRUE(Shown("SettingsPanel"));
        for (int i = 0; i < 60 && !world.Find("AdBanner"); ++i) Step();
        EXPECT_NE(world.Find("AdBanner"), nullptr);
        Tap("SettingsDoneButton");
    }
    ASSERT_TRUE(world.LoadScene("MenuScene"));
    Step();
    OpenEditor();
    EXPECT_EQ(RectOf("PauseButton").Center().y, 300) << "opened on the saved layout";
}
