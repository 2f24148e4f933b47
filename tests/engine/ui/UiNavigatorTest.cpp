#include <string>

#include "RecordingPainter.hpp"
#include "UiFixture.hpp"
#include "engine/ui/UiNavigator.hpp"
#include "engine/ui/UiScrollView.hpp"

using namespace ember;

namespace {

// A 3x2 grid of buttons A..F on a panel:   A B C
//                                          D E F
class UiNavigatorTest : public UiFixture {
  protected:
    void SetUp() override {
        auto& panel = Panel("Panel", {0, 0, 1280, 720});
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i)
            grid[i] = &Button(names[i], {100.0f + (i % 3) * 200, 100.0f + (i / 3) * 150, 120, 80},
                              &panel.gameObject());
        w.FlushAwake();
    }

    std::string FocusName() const {
        UiButton* b = ui.navigator().Focused();
        return b ? b->gameObject().name : "-";
    }
    void Key(ember::Key key) {
        KeyFrame({{key, true}});
        KeyFrame({{key, false}});
    }

    UiButton* grid[6] = {};
};

TEST_F(UiNavigatorTest, ArrowsAndTabWalkTheGridAndStopAtItsEdges) {
    using K = ember::Key;
    const std::pair<K, const char*> walk[] = {
        {K::Right, "A"},  // the first key only shows the focus, on the first button
        {K::Right, "B"}, {K::Right, "C"}, {K::Right, "C"}, {K::Down, "F"}, {K::Down, "F"},
        {K::Left, "E"},  {K::Up, "B"},    {K::Left, "A"},  {K::Tab, "B"},  {K::Tab, "C"},
        {K::Tab, "D"},   {K::Tab, "E"},   {K::Tab, "F"},   {K::Tab, "A"},
    };
    for (auto [key, expected] : walk) {
        Key(key);
        EXPECT_EQ(FocusName(), expected) << KeyName(key);
    }
    EXPECT_TRUE(events.empty()) << "moving presses nothing";
}

TEST_F(UiNavigatorTest, DefaultFocusAndEnterPressesTheFocusedButton) {
    grid[4]->defaultFocus = true;
    KeyFrame({{ember::Key::Enter, true}});  // shows the focus only
    KeyFrame({{ember::Key::Enter, false}});
    EXPECT_EQ(FocusName(), "E");
    EXPECT_TRUE(events.empty());
    KeyFrame({{ember::Key::Enter, true}});
    EXPECT_EQ(events, Events{"E+"});
    KeyFrame({{ember::Key::Enter, false}});
    EXPECT_EQ(events, (Events{"E+", "E-"}));
}

TEST_F(UiNavigatorTest, ADialogTakesTheFocusAndEscapePressesItsCancelButton) {
    grid[3]->cancel = true;  // the screen's back button
    Key(ember::Key::Down);
    auto& cover = Panel("Cover", {0, 0, 1280, 720});
    cover.order = 10;
    UiButton& ok = Button("Ok", {500, 500, 100, 60}, &cover.gameObject());
    UiButton& close = Button("Close", {620, 500, 100, 60}, &cover.gameObject());
    close.cancel = true;
    w.FlushAwake();
    Key(ember::Key::Left);  // the old focus is covered: the dialog's first button takes it
    EXPECT_EQ(FocusName(), "Ok");
    Key(ember::Key::Up);  // nothing of the dialog lies above, the covered grid is out of reach
    EXPECT_EQ(FocusName(), "Ok");
    Key(ember::Key::Escape);
    EXPECT_EQ(events, (Events{"Close+", "Close-"})) << "the dialog's cancel, not the screen's";

    cover.gameObject().SetActive(false);
    events.clear();
    Key(ember::Key::AppBack);
    EXPECT_EQ(events, (Events{"D+", "D-"}));
    EXPECT_NE(FocusName(), "Ok") << "a drawn focus leaves a closed dialog";
    (void)ok;
}

TEST_F(UiNavigatorTest, KeysBoundToAShownButtonAreNotNavigation) {
    grid[5]->BindKey(ember::Key::Left);
    grid[5]->BindKey(ember::Key::Tab);
    Key(ember::Key::Right);
    Key(ember::Key::Left);
    Key(ember::Key::Tab);
    EXPECT_EQ(FocusName(), "A");
    EXPECT_EQ(events, (Events{"F+", "F-", "F+", "F-"}));
    grid[5]->gameObject().SetActive(false);  // a hidden binding no longer takes the key
    Key(ember::Key::Tab);
    EXPECT_EQ(FocusName(), "B");
}

TEST_F(UiNavigatorTest, PadDpadStickAndButtons) {
    grid[2]->cancel = true;
    ui.PadButton(GamepadButton::DpadDown, true);  // shows the focus on A
    ui.PadButton(GamepadButton::DpadDown, false);
    ui.PadButton(GamepadButton::DpadDown, true);
    EXPECT_EQ(FocusName(), "D");
    ui.PadAxis(GamepadAxis::LeftX, 0.9f);  // one step per push, however long it is held
    ui.PadAxis(GamepadAxis::LeftX, 1.0f);
    EXPECT_EQ(FocusName(), "E");
    ui.PadAxis(GamepadAxis::LeftX, 0.0f);
    ui.PadAxis(GamepadAxis::LeftY, -0.8f);
    EXPECT_EQ(FocusName(), "B");
    ui.PadButton(GamepadButton::South, true);
    ui.PadButton(GamepadButton::South, false);
    ui.PadButton(GamepadButton::East, true);
    ui.PadButton(GamepadButton::East, false);
    EXPECT_EQ(events, (Events{"B+", "B-", "C+", "C-"}));
}

TEST_F(UiNavigatorTest, FocusScrollsAListAndIsDrawnUntilAPointerPress) {
    auto& view = Make<UiScrollView>("List", {900, 100, 300, 200});
    auto& content = Panel("Rows", {0, 0, 300, 1000}, &view.gameObject());
    view.SetContent(content);
    for (int i = 0; i < 10; ++i)
        Button("Row" + std::to_string(i), {0, i * 100.0f, 300, 90}, &content.gameObject());
    w.FlushAwake();
    ui.navigator().SetFocus(grid[2]);
    ui.navigator().visible = true;
    Key(ember::Key::Right);
    EXPECT_EQ(FocusName(), "Row0");
    for (int i = 0; i < 6; ++i) Key(ember::Key::Down);
    EXPECT_EQ(FocusName(), "Row6");
    const Rect row = ui.navigator().Focused()->ScreenRect(), vp = view.ScreenRect();
    EXPECT_GE(row.y, vp.y);
    EXPECT_LE(row.y + row.h, vp.y + vp.h) << "the focused row was scrolled into the view";

    RecordingPainter painter;
    ui.DrawScreen(w, painter);
    auto ring = [&painter] {
        int n = 0;
        for (const auto& c : painter.calls) n += c.op == "stroke";
        return n;
    };
    EXPECT_EQ(ring(), 1);
    ui.PointerDown(1, Center(*grid[0]));
    ui.PointerUp(1, Center(*grid[0]));
    painter.calls.clear();
    ui.DrawScreen(w, painter);
    EXPECT_EQ(ring(), 0);
}

}  // namespace

namespace {

TEST_F(UiNavigatorTest, ASwitchShownAsTwoButtonsKeepsTheFocusOnItsSpot) {
    UiButton& on = Button("On", {900, 400, 120, 60});
    UiButton& off = Button("Off", {900, 400, 120, 60});
    off.gameObject().SetActive(false);
    auto flip = [&on, &off] {
        const bool wasOn = on.gameObject().ActiveSelf();
        on.gameObject().SetActive(!wasOn);
        off.gameObject().SetActive(wasOn);
    };
    on.onPress = off.onPress = flip;
    w.FlushAwake();
    ui.navigator().visible = true;
    ui.navigator().SetFocus(&on);
    for (const char* expected : {"Off", "On", "Off"}) {
        Key(ember::Key::Enter);
        EXPECT_EQ(FocusName(), expected);
    }
    grid[0]->gameObject().SetActive(false);  // elsewhere, a hidden focus goes to the default
    ui.navigator().SetFocus(grid[0]);
    KeyFrame({});
    EXPECT_EQ(FocusName(), "B");
}

}  // namespace

namespace {

// A box whose main button binds Enter and pad A, as a result box does: the binding works
// until the player moves the focus, then the focused button takes the press.
TEST_F(UiNavigatorTest, AShownFocusTakesEnterAndPadAFromABinding) {
    grid[0]->BindKey(ember::Key::Enter);
    grid[0]->BindPadButton(GamepadButton::South);
    Key(ember::Key::Enter);
    ui.PadButton(GamepadButton::South, true);
    ui.PadButton(GamepadButton::South, false);
    EXPECT_EQ(events, (Events{"A+", "A-", "A+", "A-"}));
    events.clear();
    Key(ember::Key::Tab);  // shows the focus on A
    Key(ember::Key::Tab);
    ASSERT_EQ(FocusName(), "B");
    Key(ember::Key::Enter);
    ui.PadButton(GamepadButton::South, true);
    ui.PadButton(GamepadButton::South, false);
    EXPECT_EQ(events, (Events{"B+", "B-", "B+", "B-"}));
}

}  // namespace

namespace {

// A pause box over the fight's controls: the walk keys are bound to buttons under its cover,
// so inside the box they move the focus.
TEST_F(UiNavigatorTest, KeysOfCoveredButtonsWalkTheDialogOnTop) {
    grid[0]->BindKey(ember::Key::Down);
    auto& cover = Panel("Cover", {0, 0, 1280, 720});
    cover.order = 10;
    Button("Resume", {500, 200, 200, 60}, &cover.gameObject());
    Button("Exit", {500, 300, 200, 60}, &cover.gameObject());
    w.FlushAwake();
    Key(ember::Key::Down);  // shows the focus
    Key(ember::Key::Down);
    EXPECT_EQ(FocusName(), "Exit");
    EXPECT_EQ(events, Events{}) << "a covered button was pressed through the dialog";
    cover.gameObject().SetActive(false);
    events.clear();
    Key(ember::Key::Down);  // uncovered, the binding has the key again
    EXPECT_EQ(events, (Events{"A+", "A-"}));
}

}  // namespace

namespace {

// A full-screen ad over a result box: the box's bound keys, pad buttons and axes press nothing
// through the ad, and a key or pad button held while the ad opens still lets go.
TEST_F(UiNavigatorTest, NoBindingPressesAButtonThroughTheDialogOnTop) {
    UiButton& main = *grid[4];
    main.BindKey(ember::Key::Enter);
    main.BindKey(ember::Key::F);
    main.BindPadButton(GamepadButton::South);
    main.BindPadAxis(GamepadAxis::RightX, +1);
    auto& cover = Panel("Cover", {0, 0, 1280, 720});
    cover.order = 10;
    Button("Close", {1100, 40, 80, 80}, &cover.gameObject());
    w.FlushAwake();

    Key(ember::Key::Enter);  // shows the focus, on the ad's only control
    Key(ember::Key::F);
    ui.PadButton(GamepadButton::South, true);
    ui.PadButton(GamepadButton::South, false);
    ui.PadAxis(GamepadAxis::RightX, 1.0f);
    ui.PadAxis(GamepadAxis::RightX, 0.0f);
    EXPECT_EQ(FocusName(), "Close");
    EXPECT_EQ(events, (Events{"Close+", "Close-"})) << "pad A presses the focused close";

    cover.gameObject().SetActive(false);
    ui.navigator().visible = false;  // as a tap hides it, so pad A goes to its binding
    events.clear();
    KeyFrame({{ember::Key::F, true}});
    ui.PadButton(GamepadButton::South, true);
    cover.gameObject().SetActive(true);
    KeyFrame({{ember::Key::F, false}});
    ui.PadButton(GamepadButton::South, false);
    EXPECT_EQ(events, (Events{"E+", "E-"}));
    EXPECT_FALSE(main.IsPressed());
}

}  // namespace
