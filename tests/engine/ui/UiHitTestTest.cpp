/*
 * Checks which widget a screen point belongs to, and that pointer presses reach the matching
 * button. The fixture lays out overlapping widgets once, and the tests then vary order, visibility
 * and raycast flags and query points directly. The screen rects are worked out from the parent
 * chain at the time of the query, so a moved parent counts without another step.
 */
#include <functional>

#include "UiFixture.hpp"
#include "engine/ui/UiText.hpp"

using namespace ember;

namespace {

// Two overlapping buttons, a hidden full-screen panel holding a button over both, and a
// button whose icon and label are child widgets.
class UiHitTest : public UiFixture {
  public:
    // Members are built in declaration order, which is also the creation order that decides ties
    // in drawing. `panel` has to stay above `c`, and `withIcon` above `icon` and `label`, because
    // the children use their parent's object while being built.
    UiButton& a = Button("a", {100, 100, 200, 200});
    UiButton& b = Button("b", {200, 200, 200, 200});
    UiImage& panel = Panel("panel", {0, 0, 1280, 720});
    UiButton& c = Button("c", {220, 220, 40, 40}, &panel.gameObject());
    UiButton& withIcon = Button("withIcon", {800, 100, 200, 100});
    UiImage& icon = Panel("icon", {10, 10, 50, 50}, &withIcon.gameObject());
    UiText& label = Make<UiText>("label", {70, 10, 120, 80}, &withIcon.gameObject());

    void SetUp() override {
        panel.gameObject().SetActive(false);  // hidden before it ever woke
        Frame();
    }

    std::string HitName(Vec2 p) {
        UiElement* e = ui.HitTest(p);
        return e ? e->gameObject().name : "none";
    }
};

}  // namespace

TEST_F(UiHitTest, TopmostShownTargetTakesThePoint) {
    struct Case {
        const char* name;
        std::function<void(UiHitTest&)> setup;
        Vec2 point;
        const char* expected;
    };
    // `a` and `b` overlap from 200 to 300 on both axes, and `c` covers 220 to 260 inside that.
    // Right and bottom edges are exclusive, so (300, 300) is outside `a` but inside `b`, and (400,
    // 400) is outside `b`. The label spans (870, 110) to (990, 190), so (900, 150) falls through
    // it to its button.
    const Case cases[] = {
        {"later sibling draws on top", [](UiHitTest&) {}, {250, 250}, "b"},
        {"order beats creation", [](UiHitTest& f) { f.a.order = 1; }, {250, 250}, "a"},
        {"only the lower one here", [](UiHitTest&) {}, {150, 150}, "a"},
        {"hidden panel is not there", [](UiHitTest&) {}, {240, 240}, "b"},
        {"shown panel's button on top",
         [](UiHitTest& f) { f.panel.gameObject().SetActive(true); },
         {240, 240},
         "c"},
        {"shown panel blocks what is under it",
         [](UiHitTest& f) { f.panel.gameObject().SetActive(true); },
         {300, 300},
         "panel"},
        {"overlay without raycastTarget lets through",
         [](UiHitTest& f) {
             f.panel.gameObject().SetActive(true);
             f.panel.raycastTarget = false;
         },
         {300, 300},
         "b"},
        {"disabled panel component lets through",
         [](UiHitTest& f) {
             f.panel.gameObject().SetActive(true);
             f.panel.enabled = false;
         },
         {300, 300},
         "b"},
        {"icon child on top of its button", [](UiHitTest&) {}, {830, 130}, "icon"},
        {"text is not a target", [](UiHitTest&) {}, {900, 150}, "withIcon"},
        {"edges: right and bottom are outside", [](UiHitTest&) {}, {400, 400}, "none"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The cases share one fixture, so whatever a setup may change is put back first; otherwise
        // a shown panel would leak into the next case.
        a.order = 0;
        panel.raycastTarget = true;
        panel.enabled = true;
        panel.gameObject().SetActive(false);
        tc.setup(*this);
        EXPECT_EQ(HitName(tc.point), tc.expected);
    }
}

TEST_F(UiHitTest, PressesGoWhereHitTestingSays) {
    ui.PointerDown(1, {250, 250});  // the overlap
    ui.PointerUp(1, {250, 250});
    ui.PointerDown(1, {830, 130});  // on the icon: its button takes the press
    ui.PointerUp(1, {830, 130});
    panel.gameObject().SetActive(true);
    Frame();
    // Expects no event at all: the panel takes the point, so neither "a+" nor "a-" may appear in
    // the list below.
    ui.PointerDown(1, {150, 150});  // on the panel, above button a
    ui.PointerUp(1, {150, 150});
    ui.PointerDown(1, Center(c));
    ui.PointerUp(1, Center(c));
    EXPECT_EQ(events, (Events{"b+", "b-", "withIcon+", "withIcon-", "c+", "c-"}));
}

TEST_F(UiHitTest, RectsAreRelativeToTheNearestUiParent) {
    EXPECT_EQ(c.ScreenRect().x, 220);  // the panel sits at the origin
    auto& box = Panel("box", {100, 50, 300, 300});
    auto& plain = w.CreateObject("group", &box.gameObject());  // no widget: see-through
    auto& inner = Button("inner", {10, 20, 30, 40}, &plain);
    Frame();
    EXPECT_EQ(inner.UiParent(), &box);
    Rect r = inner.ScreenRect();
    // 100 + 10 across and 50 + 20 down; the plain group in between adds nothing.
    EXPECT_EQ(r.x, 110);
    EXPECT_EQ(r.y, 70);
    EXPECT_EQ(r.w, 30);
    EXPECT_EQ(HitName({115, 75}), "inner");
    box.rect.x = 500;  // moving the parent moves the child
    // The box now starts at 500, which puts `inner` at 510 to 540.
    EXPECT_EQ(HitName({515, 75}), "inner");
    EXPECT_EQ(HitName({115, 75}), "none");
}

TEST_F(UiHitTest, WidgetsUnderAPanelWakeWhenItIsFirstShown) {
    // Taken while the panel and `c` have never woken, so neither is counted yet. Showing the panel
    // adds exactly these two, with no step needed.
    const int before = ui.RegisteredCount();
    panel.gameObject().SetActive(true);
    EXPECT_EQ(ui.RegisteredCount(), before + 2);
    w.Destroy(panel.Object());
    Frame();
    // Destroying the panel must remove `c` as well, so the count drops by both.
    EXPECT_EQ(ui.RegisteredCount(), before);
    EXPECT_EQ(HitName({240, 240}), "b");
}
