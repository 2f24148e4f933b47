/*
 * Loads the widget demo scene into a world, checks the widgets' starting state, then paints it,
 * taps buttons and presses a key. Taps and slider moves are both observed through the one "Status"
 * text, so the order of the steps matters: each check reads what the latest input wrote there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "RecordingPainter.hpp"
#include "content/WidgetDemoScene.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"

using namespace ember;

namespace {

// Throws when the object or its component is missing, so a renamed widget ends the test with its
// name in the message instead of a null dereference.
template <class T>
T& Widget(World& w, const char* name) {
    GameObject* o = w.Find(name);
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (!t) throw std::runtime_error(std::string("no widget ") + name);
    return *t;
}

}  // namespace

TEST(WidgetDemoScene, ShowsEveryWidgetAndAnswersInput) {
    World w;
    w.RegisterScene("WidgetDemo", content::BuildWidgetDemoScene);
    ASSERT_TRUE(w.LoadScene("WidgetDemo"));
    w.Step(1 / 60.f);
    UiSystem& ui = *w.GetSystem<UiSystem>();

    auto& life = Widget<UiSlider>(w, "Life");
    auto& status = Widget<UiText>(w, "Status");
    EXPECT_EQ(life.value, 65);
    EXPECT_TRUE(Widget<UiButton>(w, "Held").IsPressed());
    EXPECT_FALSE(Widget<UiButton>(w, "Disabled").interactable);
    EXPECT_NE(Widget<UiImage>(w, "Picture").image, nullptr);

    RecordingPainter painter;
    ui.DrawScreen(w, painter);
    int clips = 0, images = 0;
    for (const auto& c : painter.calls) {
        clips += c.op == "push";
        images += c.op == "image";
    }
    EXPECT_EQ(clips, 1) << "the scroll view clips its rows";
    EXPECT_EQ(images, 3) << "the picture and two icons";

    auto& stage3 = Widget<UiButton>(w, "Stage 3");
    ui.PointerDown(1, stage3.ScreenRect().Center());
    ui.PointerUp(1, stage3.ScreenRect().Center());
    EXPECT_EQ(status.text, "Stage 3 tapped");

    // One Right press moves the slider from 65 to 70, and the status text follows it.
    w.input().BeginFrame();
    w.input().SetKey(Key::Right, true);
    ui.ProcessKeyBindings(w);
    w.Step(1 / 60.f);
    EXPECT_EQ(life.value, 70);
    EXPECT_EQ(status.text, "Life 70%");

    // Scroll first: the tap point below comes from the row's rectangle as it stands after
    // scrolling.
    Widget<UiScrollView>(w, "Rows").SetNormalizedPosition(0);
    auto& stage20 = Widget<UiButton>(w, "Stage 20");
    ui.PointerDown(2, stage20.ScreenRect().Center());
    ui.PointerUp(2, stage20.ScreenRect().Center());
    EXPECT_EQ(status.text, "Stage 20 tapped");
}
