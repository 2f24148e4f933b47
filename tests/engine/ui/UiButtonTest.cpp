#include <functional>

#include "UiFixture.hpp"

using namespace ember;

namespace {

class UiButtonTest : public UiFixture {
  public:
    UiButton& left = Button("left", {40, 560, 120, 120});
    UiButton& punch = Button("punch", {1100, 560, 120, 120});
    void SetUp() override { Frame(); }
};

}  // namespace

TEST_F(UiButtonTest, TwoFingersHoldMoveAndTapPunch) {
    ui.PointerDown(1, Center(left));
    Frame();
    ui.PointerDown(2, Center(punch));
    Frame();
    ui.PointerUp(2, Center(punch));
    Frame();
    EXPECT_EQ(events, (Events{"left+", "punch+", "punch-"}));
    EXPECT_TRUE(left.IsPressed());
    EXPECT_FALSE(punch.IsPressed());

    // The first finger slides off the button and lifts far away: still a release.
    ui.PointerMove(1, {640, 100});
    Frame();
    EXPECT_TRUE(left.IsPressed()) << "moving off does not cancel";
    ui.PointerUp(1, {640, 100});
    Frame();
    EXPECT_EQ(events, (Events{"left+", "punch+", "punch-", "left-"}));
    EXPECT_FALSE(left.IsPressed());
}

TEST_F(UiButtonTest, ReleaseOutsideWithoutMoveStillReleases) {
    ui.PointerDown(7, Center(punch));
    ui.PointerUp(7, {5, 5});
    EXPECT_EQ(events, (Events{"punch+", "punch-"}));
}

TEST_F(UiButtonTest, EveryHolderCountsAndOnlyTheLastReleases) {
    punch.BindKey(Key::J);
    ui.PointerDown(1, Center(punch));
    ui.PointerDown(2, Center(punch));
    KeyFrame({{Key::J, true}});
    EXPECT_EQ(events, Events{"punch+"});
    ui.PointerUp(1, Center(punch));
    KeyFrame({{Key::J, false}});
    EXPECT_TRUE(punch.IsPressed()) << "finger 2 still holds it";
    EXPECT_EQ(events, Events{"punch+"});
    ui.PointerUp(2, Center(punch));
    EXPECT_EQ(events, (Events{"punch+", "punch-"}));
}

TEST_F(UiButtonTest, PointerIdReusedWithoutReleaseLetsGoFirst) {
    ui.PointerDown(1, Center(left));
    ui.PointerDown(1, Center(punch));  // the release of the first press was lost
    ui.PointerUp(1, Center(punch));
    EXPECT_EQ(events, (Events{"left+", "left-", "punch+", "punch-"}));
}

TEST_F(UiButtonTest, NonInteractableIgnoresPressesButReleasesWhatItHeld) {
    punch.interactable = false;
    punch.BindKey(Key::J);
    punch.BindPadButton(GamepadButton::West);
    ui.PointerDown(1, Center(punch));
    KeyFrame({{Key::J, true}});
    ui.PadButton(GamepadButton::West, true);
    EXPECT_FALSE(punch.IsPressed());
    ui.PointerUp(1, Center(punch));
    KeyFrame({{Key::J, false}});
    ui.PadButton(GamepadButton::West, false);
    EXPECT_TRUE(events.empty());

    // Held, then disabled (a teleport button starting its cool-down): new holders are refused
    // but the held one still releases.
    punch.interactable = true;
    ui.PointerDown(1, Center(punch));
    punch.interactable = false;
    Frame();
    EXPECT_TRUE(punch.IsPressed());
    ui.PointerDown(2, Center(punch));
    ui.PointerUp(1, Center(punch));
    EXPECT_EQ(events, (Events{"punch+", "punch-"}));
    EXPECT_FALSE(punch.IsPressed()) << "finger 2 went down while disabled and holds nothing";
}

TEST_F(UiButtonTest, HiddenOrDestroyedWhileHeldReleasesOnce) {
    struct Case {
        const char* name;
        std::function<void(UiFixture&, UiButton&, GameObject& panel)> hide;
    };
    const Case cases[] = {
        {"panel deactivated", [](UiFixture&, UiButton&, GameObject& p) { p.SetActive(false); }},
        {"own object deactivated",
         [](UiFixture&, UiButton& b, GameObject&) { b.gameObject().SetActive(false); }},
        {"component disabled", [](UiFixture&, UiButton& b, GameObject&) { b.enabled = false; }},
        {"object destroyed",
         [](UiFixture& f, UiButton& b, GameObject&) { f.w.Destroy(b.Object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto& panel = Panel("panel", {0, 300, 400, 420});
        auto& move = Button("move", {20, 20, 100, 100}, &panel.gameObject());
        move.BindKey(Key::A);
        ObjectRef moveObject = move.Object();
        Frame();
        ui.PointerDown(1, Center(move));
        KeyFrame({{Key::A, true}});
        ASSERT_EQ(events, Events{"move+"});

        c.hide(*this, move, panel.gameObject());
        Frame();
        EXPECT_EQ(events, (Events{"move+", "move-"}));
        ui.PointerUp(1, {60, 360});
        KeyFrame({{Key::A, false}});
        EXPECT_EQ(events, (Events{"move+", "move-"})) << "the late releases find nothing held";

        if (moveObject) {  // shown again: nothing stuck, and it works as before
            panel.gameObject().SetActive(true);
            move.gameObject().SetActive(true);
            move.enabled = true;
            Frame();
            EXPECT_FALSE(move.IsPressed());
            ui.PointerDown(2, Center(move));
            ui.PointerUp(2, Center(move));
            EXPECT_EQ(events, (Events{"move+", "move-", "move+", "move-"}));
        }
        w.Destroy(panel.Object());
        Frame();
    }
    EXPECT_EQ(ui.RegisteredCount(), 2) << "destroyed widgets leave the registry";
}

TEST_F(UiButtonTest, BindingsHoldTheButtonLikeAPointer) {
    struct Case {
        const char* name;
        std::function<void(UiButton&)> bind;
        std::function<void(UiFixture&, bool)> set;  // hold or let go
    };
    const Case cases[] = {
        {"key", [](UiButton& b) { b.BindKey(Key::Space); },
         [](UiFixture& f, bool down) {
             f.KeyFrame({{Key::Space, down}});
         }},
        {"pad button", [](UiButton& b) { b.BindPadButton(GamepadButton::South); },
         [](UiFixture& f, bool down) { f.ui.PadButton(GamepadButton::South, down); }},
        {"pad axis", [](UiButton& b) { b.BindPadAxis(GamepadAxis::RightTrigger, 1); },
         [](UiFixture& f, bool down) { f.ui.PadAxis(GamepadAxis::RightTrigger, down ? 1 : 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto& b = Button("b", {500, 300, 100, 100});
        c.bind(b);
        Frame();

        c.set(*this, true);
        EXPECT_EQ(events, Events{"b+"});
        EXPECT_TRUE(b.IsPressed());
        c.set(*this, true);  // still held: no second press
        EXPECT_EQ(events, Events{"b+"});
        c.set(*this, false);
        EXPECT_EQ(events, (Events{"b+", "b-"}));

        // With a finger on the same button, each is a separate holder.
        c.set(*this, true);
        ui.PointerDown(3, Center(b));
        c.set(*this, false);
        EXPECT_TRUE(b.IsPressed());
        ui.PointerUp(3, Center(b));
        EXPECT_EQ(events, (Events{"b+", "b-", "b+", "b-"}));

        EXPECT_FALSE(left.IsPressed() || punch.IsPressed()) << "only the bound button";
        w.Destroy(b.Object());
        Frame();
    }
}

TEST_F(UiButtonTest, KeyPressedAndReleasedWithinOneFrameIsATap) {
    punch.BindKey(Key::J);
    KeyFrame({{Key::J, true}, {Key::J, false}});
    EXPECT_EQ(events, (Events{"punch+", "punch-"}));
    KeyFrame({{Key::J, true}});
    KeyFrame({{Key::J, false}, {Key::J, true}});  // let go and pressed again in one frame
    EXPECT_EQ(events, (Events{"punch+", "punch-", "punch+", "punch-", "punch+"}));
    EXPECT_TRUE(punch.IsPressed());
}

// Frames without a key event skip the bindings: a held key keeps its button held through them,
// and a release whose frame the bindings never saw (the platform began the next frame first)
// still lets go at the next pass, as does a key the window dropped with its focus.
TEST_F(UiButtonTest, QuietFramesKeepKeysHeldAndLateReleasesLetGo) {
    punch.BindKey(Key::J);
    KeyFrame({{Key::J, true}});
    KeyFrame({});
    KeyFrame({});
    EXPECT_TRUE(punch.IsPressed());
    EXPECT_EQ(events, Events{"punch+"});

    w.input().SetKey(Key::J, false);  // its frame ends unseen: the release event is dropped
    KeyFrame({});
    EXPECT_FALSE(punch.IsPressed());
    EXPECT_EQ(events, (Events{"punch+", "punch-"}));
    KeyFrame({});
    EXPECT_EQ(events.size(), 2u);

    KeyFrame({{Key::J, true}});
    w.input().LoseFocus();
    w.input().BeginFrame();
    KeyFrame({});
    EXPECT_FALSE(punch.IsPressed());
    EXPECT_EQ(events, (Events{"punch+", "punch-", "punch+", "punch-"}));
}

TEST_F(UiButtonTest, PadAxisHoldsWithHysteresis) {
    left.BindPadAxis(GamepadAxis::LeftX, -1);
    auto& right = Button("right", {200, 560, 120, 120});
    right.BindPadAxis(GamepadAxis::LeftX, +1);
    Frame();
    struct Step {
        float value;
        bool leftHeld, rightHeld;
    };
    const Step steps[] = {
        {-0.3f, false, false}, {-0.6f, true, false},  {-0.45f, true, false},  // inside the band
        {-0.36f, true, false}, {-0.2f, false, false}, {-0.45f, false, false}, {-0.9f, true, false},
        {0.9f, false, true},   {0.4f, false, true},   {0.1f, false, false},   {0.0f, false, false},
    };
    for (const Step& s : steps) {
        ui.PadAxis(GamepadAxis::LeftX, s.value);
        EXPECT_EQ(left.IsPressed(), s.leftHeld) << "at " << s.value;
        EXPECT_EQ(right.IsPressed(), s.rightHeld) << "at " << s.value;
    }
    ui.PadAxis(GamepadAxis::LeftY, -1);  // another axis moves nothing
    EXPECT_EQ(events, (Events{"left+", "left-", "left+", "left-", "right+", "right-"}));
}

// A stick swung straight across lets go of one side before it holds the other, whatever order
// the buttons were made in, so "the last press wins" games read the new side.
TEST_F(UiButtonTest, PadAxisSwingReleasesBeforeItPresses) {
    left.BindPadAxis(GamepadAxis::LeftX, -1);
    auto& right = Button("right", {200, 560, 120, 120});
    right.BindPadAxis(GamepadAxis::LeftX, +1);
    Frame();
    ui.PadAxis(GamepadAxis::LeftX, 0.9f);
    ui.PadAxis(GamepadAxis::LeftX, -0.9f);
    ui.PadAxis(GamepadAxis::LeftX, 0.9f);
    EXPECT_EQ(events, (Events{"right+", "right-", "left+", "left-", "right+"}));
}

TEST_F(UiButtonTest, ReleaseAllLetsEveryHolderGo) {
    left.BindKey(Key::A);
    ui.PointerDown(1, Center(punch));
    KeyFrame({{Key::A, true}});
    ui.ReleaseAll();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_FALSE(punch.IsPressed());
    EXPECT_EQ(events, (Events{"punch+", "left+", "punch-", "left-"}));
    ui.PointerUp(1, Center(punch));
    EXPECT_EQ(events.size(), 4u);
}

TEST(UiButtonTeardown, WorldTeardownWithAHeldButtonCallsNoGameCode) {
    int releases = 0;
    {
        World w;
        UiSystem& ui = UiSystem::Install(w);
        auto& b = w.CreateObject("b").AddComponent<UiButton>();
        b.rect = {0, 0, 100, 100};
        b.onRelease = [&releases] { ++releases; };
        w.Step(1 / 60.f);
        ui.PointerDown(1, {50, 50});
        ASSERT_TRUE(b.IsPressed());
    }
    EXPECT_EQ(releases, 0);
}

// A dragged button hears where the pointer that holds it goes: from the press on, after its
// onPress, and only that pointer's moves; the wheel over it goes to it, not to a list around it.
TEST_F(UiButtonTest, DragAndWheelReachOnlyTheButtonThatTookThem) {
    std::vector<std::pair<int, Vec2>> places;
    punch.onDrag = [&](int id, Vec2 at) {
        events.push_back("punch@");
        places.emplace_back(id, at);
    };
    ui.PointerDown(1, Center(punch));
    ui.PointerDown(2, Center(left));
    ui.PointerMove(1, {700, 300});
    ui.PointerMove(2, {300, 300});  // holds the other button
    ui.PointerMove(3, {900, 300});  // holds nothing
    ui.PointerUp(1, {710, 310});
    ui.PointerMove(1, {720, 320});  // after the release
    EXPECT_EQ(events, (Events{"punch+", "punch@", "left+", "punch@", "punch@", "punch-"}));
    const std::vector<std::pair<int, Vec2>> expected = {
        {1, Center(punch)}, {1, {700, 300}}, {1, {710, 310}}};
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].first, expected[i].first);
        EXPECT_FLOAT_EQ(places[i].second.x, expected[i].second.x);
        EXPECT_FLOAT_EQ(places[i].second.y, expected[i].second.y);
    }

    std::vector<float> turns;
    punch.onWheel = [&](float dy) { turns.push_back(dy); };
    ui.Wheel(Center(punch), 2);
    ui.Wheel(Center(left), 1);  // no handler: nothing
    punch.interactable = false;
    ui.Wheel(Center(punch), -1);
    EXPECT_EQ(turns, (std::vector<float>{2}));
}
