/*
 * Checks what the UI system paints by recording the painter calls of a draw and comparing their
 * order, rectangles, colours and text. A test builds widgets through the fixture, steps the world
 * so that they are live, then draws. After that it mostly changes widget state directly and draws
 * again without another step, so these changes must show in the very next draw. Indexes into the
 * recorded calls rely on each draw starting from an empty recording.
 */
#include <cmath>
#include <limits>

#include "RecordingPainter.hpp"
#include "UiFixture.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"

using namespace ember;

namespace {

class UiDrawTest : public UiFixture {
  public:
    RecordingPainter painter;

    // The text is the object's name, so painter.Texts() reads as a list of widgets in draw order.
    UiText& Text(const std::string& name, Rect r, GameObject* parent = nullptr) {
        auto& t = Make<UiText>(name, r, parent);
        t.text = name;
        return t;
    }
    void Draw() {
        // Without this, sizes and indexes would include earlier draws. It also ends the life of
        // references into `calls` taken before it.
        painter.calls.clear();
        ui.DrawScreen(w, painter);
    }
};

// Compares floats exactly, so an expected rect has to come out of the arithmetic bit for bit; sums
// that may round differently use EXPECT_NEAR instead.
bool Same(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

TEST_F(UiDrawTest, ParentsFirstThenOrderThenCreation) {
    auto& panel = Panel("panel", {100, 100, 400, 400});
    panel.color = {10, 20, 30, 255};
    GameObject* p = &panel.gameObject();
    auto& b = Text("b", {0, 0, 100, 30}, p);
    Text("b1", {0, 0, 50, 30}, &b.gameObject());
    // The negative order moves "a" ahead of "b" although it is created later. "b" and "c" tie and
    // keep creation order, and "b1" comes before "c" because a widget's whole subtree is drawn
    // before its next sibling.
    Text("a", {0, 40, 100, 30}, p).order = -1;
    Text("c", {0, 80, 100, 30}, p);
    Text("top", {600, 0, 100, 30});
    Frame();

    Draw();
    ASSERT_FALSE(painter.calls.empty());
    EXPECT_EQ(painter.calls.front().op, "fill") << "the panel is drawn before its children";
    EXPECT_EQ(painter.calls.front().color, (Color{10, 20, 30, 255}));
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"a", "b", "b1", "c", "top"}));

    panel.enabled = false;  // the panel's own fill goes, its children stay
    Draw();
    EXPECT_TRUE(painter.Fills().empty());
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"a", "b", "b1", "c", "top"}));

    panel.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(painter.Texts(), std::vector<std::string>{"top"}) << "a hidden panel hides all";

    panel.gameObject().SetActive(true);
    // Hiding "b" must take its child "b1" along.
    b.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"a", "c", "top"}));
}

TEST_F(UiDrawTest, ButtonShowsNormalPressedAndDisabledLooks) {
    auto& button = Button("b", {100, 100, 200, 80});
    button.label = "GO";
    Frame();

    Draw();
    ASSERT_EQ(painter.Fills().size(), 1u);
    EXPECT_EQ(painter.Fills()[0].color, button.normalColor);
    EXPECT_TRUE(Same(painter.Fills()[0].rect, {100, 100, 200, 80}));

    // The pointer is never lifted in this test, so the button is still held when it is disabled
    // below, and the disabled look has to win over the pressed one.
    ui.PointerDown(1, Center(button));
    Draw();
    const float inset = button.pressedInset;
    EXPECT_EQ(painter.Fills()[0].color, button.pressedColor);
    // The inset is taken off all four sides: an inset of 4 would give {104, 104, 192, 72}.
    EXPECT_TRUE(
        Same(painter.Fills()[0].rect, {100 + inset, 100 + inset, 200 - 2 * inset, 80 - 2 * inset}));

    button.interactable = false;
    Draw();
    EXPECT_EQ(painter.Fills()[0].color, button.disabledColor);
    EXPECT_TRUE(Same(painter.Fills()[0].rect, {100, 100, 200, 80}));
    ASSERT_EQ(painter.Texts(), std::vector<std::string>{"GO"});
    EXPECT_LT(painter.calls.back().color.a, button.labelColor.a) << "the label dims";
}

TEST_F(UiDrawTest, KeyHeldButtonLooksPressedToo) {
    auto& button = Button("b", {100, 100, 200, 80});
    button.BindKey(Key::Space);
    Frame();
    KeyFrame({{Key::Space, true}});
    Draw();
    EXPECT_EQ(painter.Fills()[0].color, button.pressedColor);
    KeyFrame({{Key::Space, false}});
    Draw();
    EXPECT_EQ(painter.Fills()[0].color, button.normalColor);
}

TEST_F(UiDrawTest, SliderClampsAndFillsItsShare) {
    auto& life = Make<UiSlider>("life", {100, 50, 400, 20});
    Frame();
    struct Case {
        float set, stored;
    };
    // The expected values rest on a default range of 0 to 100. NaN must land on the minimum: it
    // compares false with everything, so a careless clamp could let it through.
    const Case cases[] = {{65, 65},   {-5, 0}, {250, 100},
                          {100, 100}, {0, 0},  {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        life.SetValue(c.set);
        EXPECT_EQ(life.value, c.stored) << "set " << c.set;
    }

    life.SetValue(65);
    Draw();
    auto fills = painter.Fills();
    ASSERT_EQ(fills.size(), 2u) << "background, then fill";
    EXPECT_EQ(fills[0].color, life.backgroundColor);
    EXPECT_EQ(fills[1].color, life.fillColor);
    // 65 of 100 fills 260 of the 400 px, starting at the left edge.
    EXPECT_TRUE(Same(fills[1].rect, {100, 50, 400 * 0.65f, 20}));

    life.fillFromRight = true;  // a mirrored bar drains towards the right edge
    Draw();
    // The right edge is 100 + 400 = 500, so the fill starts at 500 - 260 = 240.
    EXPECT_NEAR(painter.Fills()[1].rect.x, 500 - 400 * 0.65f, 1e-3);

    life.minValue = -1;
    life.maxValue = 1;
    life.SetValue(0);
    // (0 - -1) / (1 - -1) = 0.5: the share is measured from minValue, not from zero.
    EXPECT_NEAR(life.NormalizedValue(), 0.5f, 1e-6);
    life.SetValue(-1);
    Draw();
    EXPECT_EQ(painter.Fills().size(), 1u) << "an empty bar draws no fill";
}

TEST_F(UiDrawTest, TextAlignsInItsRectAndCastsAShadowFirst) {
    struct Case {
        TextAlign align;
        float anchorX;
    };
    // The recorded x is the anchor point for the alignment, not the left edge of the glyphs: left
    // edge 200, middle 300, right edge 400 of the rect.
    const Case cases[] = {
        {TextAlign::Left, 200}, {TextAlign::Center, 300}, {TextAlign::Right, 400}};
    auto& t = Text("3", {200, 100, 200, 60});
    t.fontSize = 40;
    t.shadow = true;
    Frame();
    for (const Case& c : cases) {
        t.align = c.align;
        Draw();
        ASSERT_EQ(painter.calls.size(), 2u);
        const auto& shadow = painter.calls[0];
        const auto& text = painter.calls[1];
        EXPECT_EQ(text.rect.x, c.anchorX);
        // 100 + 60 / 2 = 130; the shadow goes 2 px further right and down.
        EXPECT_EQ(text.rect.y, 130) << "vertically centred";
        EXPECT_EQ(text.align, c.align);
        EXPECT_EQ(text.color, t.color);
        EXPECT_EQ(shadow.rect.x, c.anchorX + 2);
        EXPECT_EQ(shadow.rect.y, 132);
        EXPECT_LT(shadow.color.r + shadow.color.g + shadow.color.b, 100) << "dark";
    }
    t.SetText("GO!!\nFIGHT");
    t.shadow = false;
    Draw();
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"GO!!", "FIGHT"}));
    // Two lines placed evenly around 130 have y values that add up to 260 whatever the line
    // spacing is.
    EXPECT_NEAR(painter.calls[0].rect.y + painter.calls[1].rect.y, 2 * 130, 1e-3)
        << "the block of lines is centred";
}
