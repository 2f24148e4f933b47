#include <cmath>
#include <limits>

#include "RecordingPainter.hpp"
#include "UiFixture.hpp"
#include "engine/ui/UiScrollView.hpp"

using namespace ember;

namespace {

// A 400x300 viewport at (100, 100) over a 1000 px column of twenty 50 px row buttons, so the
// content can move 700 px. A full-screen button lies under everything.
class UiScrollViewTest : public UiFixture {
  public:
    UiButton& under = Button("under", {0, 0, 1280, 720});
    UiScrollView& view = Make<UiScrollView>("view", {100, 100, 400, 300});
    UiImage& content = Panel("content", {0, 0, 400, 1000}, &view.gameObject());
    std::vector<UiButton*> rows;

    void SetUp() override {
        view.SetContent(content);
        for (int i = 0; i < 20; ++i)
            rows.push_back(&Button("row" + std::to_string(i), {10, i * 50.0f, 380, 46},
                                   &content.gameObject()));
        Frame();
    }

    void Drag(int id, Vec2 from, Vec2 to) {
        ui.PointerDown(id, from);
        ui.PointerMove(id, to);
        ui.PointerUp(id, to);
    }
};

constexpr float kRange = 700;

}  // namespace

TEST_F(UiScrollViewTest, PositionStaysInRangeWhateverMovesIt) {
    EXPECT_EQ(view.ScrollRange(), kRange);
    EXPECT_EQ(view.verticalNormalizedPosition, 1) << "starts at the top";

    Drag(1, {300, 250}, {300, 180});  // content follows the finger up by 70 px
    EXPECT_NEAR(view.verticalNormalizedPosition, 1 - 70 / kRange, 1e-5);
    EXPECT_NEAR(rows[0]->ScreenRect().y, 100 - 70, 1e-3);

    Drag(1, {300, 250}, {300, 250 - 5000});
    EXPECT_EQ(view.verticalNormalizedPosition, 0);
    EXPECT_NEAR(rows[19]->ScreenRect().y, 100 + 19 * 50 - kRange, 1e-3) << "last row at bottom";
    Drag(1, {300, 150}, {300, 150 + 5000});
    EXPECT_EQ(view.verticalNormalizedPosition, 1);

    ui.Wheel({300, 250}, -1);  // one notch towards the bottom
    EXPECT_NEAR(view.verticalNormalizedPosition, 1 - view.wheelStep / kRange, 1e-5);
    ui.Wheel({300, 250}, -100);
    EXPECT_EQ(view.verticalNormalizedPosition, 0);
    ui.Wheel({300, 250}, 100);
    EXPECT_EQ(view.verticalNormalizedPosition, 1);
    ui.Wheel({700, 250}, -1);  // outside the viewport
    EXPECT_EQ(view.verticalNormalizedPosition, 1);

    view.SetNormalizedPosition(-3);
    EXPECT_EQ(view.verticalNormalizedPosition, 0);
    view.SetNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(view.verticalNormalizedPosition, 0);
    view.SetNormalizedPosition(7);
    EXPECT_EQ(view.verticalNormalizedPosition, 1);
    view.verticalNormalizedPosition = -4;  // a direct write is clamped by the next pass
    EXPECT_EQ(rows[0]->ScreenRect().y, 100 - kRange) << "the offset reads it clamped";
    Frame();
    RecordingPainter painter;
    ui.DrawScreen(w, painter);
    EXPECT_EQ(view.verticalNormalizedPosition, 0);
}

TEST_F(UiScrollViewTest, TapPressesARowButADragDoesNot) {
    UiButton& row = *rows[2];  // 100 + 100 .. 146 on screen
    const Vec2 at = Center(row);
    ui.PointerDown(1, at);
    EXPECT_TRUE(events.empty()) << "a press inside a scroll view waits for the release";
    EXPECT_TRUE(row.LooksPressed());
    EXPECT_FALSE(row.IsPressed());
    ui.PointerMove(1, {at.x + 4, at.y + 5});  // jitter below the threshold
    ui.PointerUp(1, {at.x + 4, at.y + 5});
    EXPECT_EQ(events, (Events{"row2+", "row2-"}));
    EXPECT_FALSE(row.LooksPressed());
    EXPECT_EQ(view.verticalNormalizedPosition, 1) << "a tap does not scroll";

    events.clear();
    ui.PointerDown(2, at);
    ui.PointerMove(2, {at.x, at.y - 40});
    EXPECT_FALSE(row.LooksPressed()) << "the drag cancels the press";
    ui.PointerUp(2, {at.x, at.y - 40});
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(view.verticalNormalizedPosition, 1 - 40 / kRange, 1e-5);

    ui.PointerDown(3, at);  // released far away with no move in between: also a drag
    ui.PointerUp(3, {at.x, at.y + 200});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.verticalNormalizedPosition, 1);

    ui.PointerDown(6, at);  // disabled between press and release: no tap
    row.interactable = false;
    ui.PointerUp(6, at);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(row.LooksPressed());

    // Disabled rows neither fire nor stop the list from dragging.
    Drag(4, at, {at.x, at.y - 100});
    ui.PointerDown(5, Center(row));
    ui.PointerUp(5, Center(row));
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(view.verticalNormalizedPosition, 1 - 100 / kRange, 1e-5);
}

TEST_F(UiScrollViewTest, RowsOutsideTheViewportAreClippedAwayForPointers) {
    // Row 6 (400..446 on screen) lies below the viewport's bottom edge at 400.
    ui.PointerDown(1, {300, 420});
    ui.PointerUp(1, {300, 420});
    EXPECT_EQ(events, (Events{"under+", "under-"}));

    events.clear();
    view.SetNormalizedPosition(1 - 100 / kRange);  // row 6 is now at 300..346
    ui.PointerDown(1, {300, 320});
    ui.PointerUp(1, {300, 320});
    EXPECT_EQ(events, (Events{"row6+", "row6-"}));
}

TEST_F(UiScrollViewTest, DrawsContentClippedAndSkipsRowsScrolledAway) {
    view.SetNormalizedPosition(0);  // rows 14..19 visible (row 13 ends at 96 px: above it)
    RecordingPainter painter;
    ui.DrawScreen(w, painter);
    int push = -1, pop = -1, rowsDrawn = 0;
    for (std::size_t i = 0; i < painter.calls.size(); ++i) {
        const auto& call = painter.calls[i];
        if (call.op == "push") {
            push = static_cast<int>(i);
            EXPECT_EQ(call.rect.x, 100);
            EXPECT_EQ(call.rect.y, 100);
            EXPECT_EQ(call.rect.w, 400);
            EXPECT_EQ(call.rect.h, 300);
        }
        if (call.op == "pop") pop = static_cast<int>(i);
        if (call.op == "round" && call.rect.w == 380) {  // a row's background
            ++rowsDrawn;
            EXPECT_GT(static_cast<int>(i), push) << "rows are drawn inside the clip";
            EXPECT_GT(call.rect.y + call.rect.h, 100);
            EXPECT_LT(call.rect.y, 400);
        }
    }
    EXPECT_EQ(rowsDrawn, 6);
    EXPECT_GT(pop, push);
    EXPECT_EQ(painter.calls.back().op, "pop");
}

TEST_F(UiScrollViewTest, HidingTheViewMidDragStopsTheDrag) {
    ui.PointerDown(1, {300, 250});
    ui.PointerMove(1, {300, 200});
    view.gameObject().SetActive(false);
    Frame();
    ui.PointerMove(1, {300, 0});
    ui.PointerUp(1, {300, 0});
    view.gameObject().SetActive(true);
    EXPECT_NEAR(view.verticalNormalizedPosition, 1 - 50 / kRange, 1e-5);
    EXPECT_TRUE(events.empty());
}

// A row touched and then hidden before the finger lifts forgets the touch: shown again, it
// neither looks pressed nor fires.
TEST_F(UiScrollViewTest, HidingATouchedRowForgetsTheTouch) {
    UiButton& row = *rows[2];
    ui.PointerDown(1, Center(row));
    ASSERT_TRUE(row.LooksPressed());
    view.gameObject().SetActive(false);
    Frame();
    ui.PointerUp(1, Center(row));
    view.gameObject().SetActive(true);
    Frame();
    EXPECT_FALSE(row.LooksPressed());
    EXPECT_TRUE(events.empty());
}

TEST_F(UiScrollViewTest, ShortContentDoesNotScroll) {
    content.rect.h = 200;
    Drag(1, {300, 250}, {300, 100});
    ui.Wheel({300, 250}, -3);
    EXPECT_EQ(view.ScrollRange(), 0);
    EXPECT_EQ(rows[0]->ScreenRect().y, 100);
}

// A row that takes the wheel keeps it from the list; a row that drags stays a tap candidate
// and hears nothing of the pointer, so the list still scrolls under it.
TEST_F(UiScrollViewTest, WheelHandlersOnRowsTakeTheWheelButDragsStillScroll) {
    UiButton& row = *rows[2];
    int turns = 0, drags = 0;
    row.onWheel = [&](float) { ++turns; };
    row.onDrag = [&](int, Vec2) { ++drags; };
    ui.Wheel(Center(row), -1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(view.verticalNormalizedPosition, 1) << "the list kept still";
    ui.Wheel(Center(*rows[3]), -1);
    EXPECT_LT(view.verticalNormalizedPosition, 1) << "other rows still scroll it";

    const float before = view.verticalNormalizedPosition;
    const Vec2 at = Center(row);
    Drag(1, at, {at.x, at.y - 60});
    EXPECT_EQ(drags, 0);
    EXPECT_LT(view.verticalNormalizedPosition, before);
}
