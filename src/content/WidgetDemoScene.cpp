/*
 * Builds the sample screen in one pass: a backdrop holding a title and two panels, with elements
 * placed by fixed rectangles under their parents. The left panel creates the status line and hands
 * back a reference to it, which the callbacks of the right panel's rows then capture, so the left
 * panel has to be built first. Callbacks reach other widgets through ComponentRef handles and test
 * them before use. The last step sends an artificial press to one button, once the new objects
 * have been awakened.
 */
#include "content/WidgetDemoScene.hpp"

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"

namespace content {

using namespace ember;

namespace {

constexpr Color kBackdrop{16, 20, 30, 255};
constexpr Color kPanel{34, 40, 58, 240};
constexpr Color kGold{255, 212, 96, 255};
constexpr Color kMuted{170, 178, 196, 255};
constexpr int kRows = 20;
// The "held" sample button is held by a pointer id no platform hands out.
constexpr int kDemoFinger = 1'000'000;

// T needs no constructor arguments, only a `rect` that can be assigned. The backdrop alone passes
// a null parent; the other elements hang somewhere below it.
template <class T>
T& Add(World& world, const std::string& name, Rect rect, GameObject* parent) {
    auto& element = world.CreateObject(name, parent).AddComponent<T>();
    element.rect = rect;
    return element;
}

UiText& AddText(World& world, GameObject* parent, Rect rect, std::string text, float size,
                TextAlign align = TextAlign::Left, Color color = {255, 255, 255, 255}) {
    auto& t = Add<UiText>(world, "Text", rect, parent);
    t.text = std::move(text);
    t.fontSize = size;
    t.align = align;
    t.color = color;
    return t;
}

// The object is named after the label ("Button" for icon buttons).
UiButton& AddButton(World& world, GameObject* parent, Rect rect, std::string label, Color base) {
    // The object's name is copied out of the label here, so this has to come before the label is
    // moved away on the next line.
    auto& b = Add<UiButton>(world, label.empty() ? "Button" : label, rect, parent);
    b.label = std::move(label);
    b.labelSize = 24;
    b.SetBaseColor(base);
    return b;
}

// An ember: glowing rings with a flame on top.
std::shared_ptr<Image> EmberImage() {
    auto img = std::make_shared<Image>(128, 128);
    // Painted from the outside in, each layer covering the middle of the one before: a faint halo,
    // orange, yellow, then a pale core. The base of each triangle lies inside the circle of its
    // own colour, so the two merge into one drop shape.
    img->FillCircle(64, 72, 52, {255, 96, 24, 90});
    img->FillCircle(64, 72, 40, {255, 120, 30, 255});
    img->FillPolygon({{36, 70}, {64, 6}, {92, 70}}, {255, 120, 30, 255});
    img->FillCircle(64, 78, 28, {255, 184, 64, 255});
    img->FillPolygon({{46, 78}, {64, 30}, {82, 78}}, {255, 184, 64, 255});
    img->FillCircle(64, 86, 14, {255, 244, 190, 255});
    return img;
}

std::shared_ptr<Image> ArrowImage(bool pointsLeft) {
    auto img = std::make_shared<Image>(64, 64);
    // Either way the three corners average 32, the middle of the 64 px image: (8 + 44 + 44) / 3
    // for left and (56 + 20 + 20) / 3 for right.
    const float tip = pointsLeft ? 8.0f : 56.0f, back = pointsLeft ? 44.0f : 20.0f;  // centred
    img->FillPolygon({{tip, 32}, {back, 8}, {back, 56}}, {255, 255, 255, 255});
    return img;
}

// Reports taps in the status line; the line may be gone when a late release comes.
std::function<void()> Report(ComponentRef<UiText> status, std::string what) {
    // The handle is captured by value, as it is at this moment. It must already refer to the
    // status text when Report is called; setting it later would not reach callbacks made earlier.
    return [status, what] {
        if (UiText* s = status.Get()) s->SetText(what);
    };
}

// `status` and `held` are results for the caller. `held` is a raw pointer, used just while the
// scene is being built; whatever runs later goes through handles.
void BuildLeftPanel(World& world, GameObject* root, ComponentRef<UiText>& status, UiButton*& held) {
    auto& panel = Add<UiImage>(world, "LeftPanel", {40, 96, 600, 584}, root);
    panel.color = kPanel;
    panel.cornerRadius = 18;
    GameObject* p = &panel.gameObject();

    // First: the buttons below report into it.
    auto& statusText =
        AddText(world, p, {24, 520, 552, 40}, "Tap anything", 24, TextAlign::Center, kGold);
    statusText.gameObject().name = "Status";
    statusText.shadow = true;
    status = ComponentRef<UiText>(statusText.Object(), &statusText);

    AddText(world, p, {24, 14, 552, 40}, "Heading at 32 px", 32).shadow = true;
    AddText(world, p, {24, 54, 552, 30}, "Body text at 24 px", 24);
    AddText(world, p, {24, 84, 552, 24}, "Small print at 16 px, right aligned", 16,
            TextAlign::Right, kMuted);

    auto& picture = Add<UiImage>(world, "Picture", {24, 120, 140, 140}, p);
    picture.image = EmberImage();
    AddText(world, p, {184, 124, 392, 28}, "Image, painted at start", 20, TextAlign::Left, kMuted);

    auto& life = Add<UiSlider>(world, "Life", {184, 164, 300, 30}, p);
    life.cornerRadius = 8;
    life.fillInset = 3;
    life.SetValue(65);
    // This text is not tied to the slider: it repeats the value set above, and the nudge callbacks
    // further down rewrite it after they change the slider.
    auto& lifeText = AddText(world, p, {496, 164, 80, 30}, "65%", 24, TextAlign::Right, kGold);
    lifeText.shadow = true;
    auto& energy = Add<UiSlider>(world, "Energy", {184, 206, 300, 18}, p);
    energy.fillColor = {72, 160, 255, 255};
    energy.cornerRadius = 6;
    energy.fillFromRight = true;
    energy.SetValue(40);
    AddText(world, p, {496, 200, 80, 30}, "40%", 20, TextAlign::Right, kMuted);

    AddButton(world, p, {24, 292, 170, 72}, "Normal", {58, 86, 150, 255}).onPress =
        Report(status, "Normal pressed");
    held = &AddButton(world, p, {212, 292, 170, 72}, "Held", {58, 86, 150, 255});
    auto& disabled = AddButton(world, p, {400, 292, 170, 72}, "Disabled", {58, 86, 150, 255});
    // The callback below is set all the same, so a press that got through in spite of this would
    // show in the status line.
    disabled.interactable = false;
    disabled.onPress = Report(status, "Disabled pressed");

    // Icon buttons nudge the slider; they are bound to the arrow keys and the d-pad.
    auto lifeRef = ComponentRef<UiSlider>(life.Object(), &life);
    auto lifeTextRef = ComponentRef<UiText>(lifeText.Object(), &lifeText);
    // The outer lambda fixes the step and returns the callback that runs at each press. Handles
    // are copied into it because this function's locals are gone by then.
    auto nudge = [lifeRef, lifeTextRef, status](float by) {
        return [lifeRef, lifeTextRef, status, by] {
            UiSlider* s = lifeRef.Get();
            if (!s) return;
            s->SetValue(s->value + by);
            // Reads the value back from the slider instead of reusing the sum, so the text shows
            // what SetValue kept. The cast drops any fraction: from 65, one step of -5 gives "60%"
            // and "Life 60%".
            std::string percent = std::to_string(static_cast<int>(s->value)) + "%";
            if (UiText* t = lifeTextRef.Get()) t->SetText(percent);
            if (UiText* line = status.Get()) line->SetText("Life " + percent);
        };
    };
    auto& minus = AddButton(world, p, {24, 392, 96, 96}, "", {190, 70, 52, 255});
    minus.image = ArrowImage(true);
    // Half of the 96 px side, which makes the button round.
    minus.cornerRadius = 48;
    minus.onPress = nudge(-5);
    minus.BindKey(Key::Left);
    minus.BindPadButton(GamepadButton::DpadLeft);
    auto& plus = AddButton(world, p, {136, 392, 96, 96}, "", {60, 160, 90, 255});
    plus.image = ArrowImage(false);
    plus.cornerRadius = 48;
    plus.onPress = nudge(+5);
    plus.BindKey(Key::Right);
    plus.BindPadButton(GamepadButton::DpadRight);
    AddText(world, p, {252, 400, 330, 80}, "Arrow buttons, the Left and\nRight keys or the d-pad",
            18, TextAlign::Left, kMuted);
}

void BuildRightPanel(World& world, GameObject* root, ComponentRef<UiText> status) {
    auto& panel = Add<UiImage>(world, "RightPanel", {680, 96, 560, 584}, root);
    panel.color = kPanel;
    panel.cornerRadius = 18;
    GameObject* p = &panel.gameObject();
    AddText(world, p, {24, 14, 512, 40}, "Scroll view: drag, wheel or tap", 28).shadow = true;

    auto& view = Add<UiScrollView>(world, "Rows", {24, 64, 512, 496}, p);
    view.color = {20, 24, 36, 255};
    view.cornerRadius = 10;
    constexpr float kRowPitch = 64;
    // One pitch per row plus 8: 20 * 64 + 8 = 1288 high inside a view of 496, so there is
    // something to scroll. Rows are 56 high and start at 8, which leaves 8 between them; the last
    // ends at 1280, with 8 below it.
    auto& content =
        Add<UiImage>(world, "Content", {0, 0, 512, kRows * kRowPitch + 8}, &view.gameObject());
    content.color = {0, 0, 0, 0};
    // This layer is invisible and only carries the rows, so it must not catch touches that land in
    // the gaps between them.
    content.raycastTarget = false;
    view.SetContent(content);
    for (int i = 0; i < kRows; ++i) {
        const Color base = i % 2 ? Color{66, 74, 104, 255} : Color{84, 62, 110, 255};
        std::string name = "Stage " + std::to_string(i + 1);
        auto& row =
            AddButton(world, &content.gameObject(), {8, 8 + i * kRowPitch, 496, 56}, name, base);
        row.cornerRadius = 10;
        // `name` is still intact here because AddButton took its label by value.
        row.onPress = Report(status, name + " tapped");
    }
}

}  // namespace

void BuildWidgetDemoScene(World& world) {
    UiSystem& ui = UiSystem::Install(world);
    auto& backdrop = Add<UiImage>(world, "Backdrop", Canvas::Bounds(), nullptr);
    backdrop.color = kBackdrop;
    backdrop.raycastTarget = false;
    GameObject* root = &backdrop.gameObject();
    auto& title = AddText(world, root, {0, 18, Canvas::kWidth, 60}, "Widget Demo", 44,
                          TextAlign::Center, kGold);
    title.shadow = true;

    ComponentRef<UiText> status;
    UiButton* held = nullptr;
    BuildLeftPanel(world, root, status, held);
    BuildRightPanel(world, root, status);

    // Show the pressed look: a finger rests on the "Held" button from the start.
    world.FlushAwake();
    // The button is found by position, at its centre, so its rectangle has to be final by now. No
    // release is sent for this pointer here, which leaves the button in its pressed state.
    ui.PointerDown(kDemoFinger, held->ScreenRect().Center());
}

}  // namespace content
