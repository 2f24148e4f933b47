/*
 * Builds the layout editor's screen, wires its widgets to one ControlLayoutEditor, and handles the
 * way in from the settings panel and back. A preview of a fight lies at the back, with the
 * toolbar, the selection ring and the control buttons added after it. The widgets' callbacks only
 * forward to the editor, which owns the layout and pushes the results back through the references
 * stored in it here. The screen is built hidden, so OpenLayoutEditor has to activate it and call
 * Open, which loads the stored layout. DONE reverses that: it hides the screen, brings the
 * settings back and requests the banner again.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/DisplayNames.hpp"
#include "content/fight/FightControls.hpp"
#include "content/menu/ControlLayoutEditor.hpp"
#include "content/menu/FighterArtView.hpp"
#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "content/menu/StagePreview.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/AdsManage.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;

namespace {

constexpr float kToolbarW = 700, kToolbarH = 190;
constexpr float kFloorY = 510;  // the fight camera's floor line

constexpr int kPreviewHero = 1, kPreviewEnemy = 12;

// The fight's HUD bars and names, so the player sees what a control placed at the top would
// cover.
void AddHudBars(World& world, GameObject& p) {
    AddText(world, "PreviewHeroName", &p, {40, 4, 500, 36}, std::string(DisplayName(kPreviewHero)),
            28, TextAlign::Left);
    AddText(world, "PreviewEnemyName", &p, {740, 4, 500, 36},
            std::string(DisplayName(kPreviewEnemy)), 28, TextAlign::Right);
    for (float x : {40.0f, 740.0f}) {
        auto& life = AddBox(world, "PreviewLifeBar", &p, {x, 42, 500, 30}, {255, 196, 48, 255});
        life.cornerRadius = 8;
        // Decoration must not take presses meant for a control lying over it.
        life.raycastTarget = false;
        // The two offsets mirror the bars: the left one runs from 72 to 372 and the right one from
        // 908 to 1208, each 32 in from the outer end of its life bar.
        auto& energy = AddBox(world, "PreviewEnergyBar", &p,
                              {x + (x < 640 ? 32 : 168), 80, 300, 16}, {120, 214, 255, 255});
        energy.cornerRadius = 4;
        energy.raycastTarget = false;
    }
}

void AddStandingFighter(World& world, GameObject& p, int fighter, float centreX, bool mirrored) {
    constexpr float kHeight = 240;
    // The square stands with its bottom edge on the floor line: centred on 470 it starts at x 350,
    // y 270 and ends at y 510.
    auto& art =
        AddWidget<FighterArtView>(world, "PreviewFighter" + std::to_string(fighter),
                                  {centreX - kHeight / 2, kFloorY - kHeight, kHeight, kHeight}, &p);
    art.fighter = fighter;
    art.kind = FighterArtView::Kind::Standing;
    art.mirrored = mirrored;
}

// A thin white ring filling its square, tinted by the widget that shows it.
std::shared_ptr<Image> RingImage() {
    // Painted on the first call and shared by later ones.
    static const std::shared_ptr<Image> ring = [] {
        constexpr int kPx = 128;
        constexpr float kOuter = kPx / 2.0f, kBand = 5;
        auto image = std::make_shared<Image>(kPx, kPx);
        for (int y = 0; y < kPx; ++y)
            for (int x = 0; x < kPx; ++x) {
                // Measured from the middle of the pixel to the middle of the image.
                const float d = std::hypot(x + 0.5f - kOuter, y + 0.5f - kOuter);
                // Opacity is the distance to the nearer edge of the band, held to 0 to 1, so both
                // edges fade over one pixel. The band spans radius 59 to 64: at 61 the cover is 1,
                // at 63.5 it is 0.5 and alpha becomes 127, and outside the band it is 0.
                const float cover =
                    std::clamp(std::min(kOuter - d, d - (kOuter - kBand)), 0.0f, 1.0f);
                image->Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(cover * 255)});
            }
        return image;
    }();
    return ring;
}

// A slider row of the toolbar: its label, - and + buttons around a track a finger can drag
// along (followed live, `onLetGo` when the finger lifts), and the value shown at its end.
struct SliderRow {
    // Plain references, good only while the screen is being built; the editor keeps what it gets
    // from RefTo instead.
    UiSlider& bar;
    UiText& value;
};

// onTrack receives the pointer's canvas x, onStep receives -1 or +1, and onLetGo runs when the
// track is released. The row itself holds no value: the bar and the text are filled in by the
// editor's Show.
template <class OnTrack, class OnStep>
SliderRow AddSliderRow(World& world, GameObject& box, const std::string& name, const char* label,
                       float y, OnTrack onTrack, OnStep onStep, std::function<void()> onLetGo) {
    AddText(world, name + "Label", &box, {20, y, 110, 44}, label, kBodySize, TextAlign::Left);
    auto& minus = AddButton(world, name + "Minus", &box, {130, y, 44, 44}, "\u2212", kPanelLight,
                            [onStep] { onStep(-1); });
    minus.cornerRadius = 22;
    // The track is a button that handles the drag, and the bar drawn inside it is thinner: 16 high
    // at y 10 in a height of 36, so a finger may land 10 above or below it. Both are 210 wide, so
    // a pointer along the track maps onto the full bar.
    auto& track =
        AddButton(world, name + "Track", &box, {184, y + 4, 210, 36}, "", kClear, nullptr);
    track.focusable = false;  // the - and + buttons serve keys and pads
    track.pressedInset = 0;
    track.onDrag = [onTrack](int, Vec2 at) { onTrack(at.x); };
    track.onRelease = std::move(onLetGo);  // what the track changed is saved
    auto& bar = AddWidget<UiSlider>(world, name + "Bar", {0, 10, 210, 16}, &track.gameObject());
    bar.fillColor = kGold;
    bar.cornerRadius = 8;
    bar.fillInset = 2;
    auto& plus = AddButton(world, name + "Plus", &box, {404, y, 44, 44}, "+", kPanelLight,
                           [onStep] { onStep(+1); });
    plus.cornerRadius = 22;
    auto& value = AddText(world, name + "Value", &box, {456, y, 64, 44}, "", kBodySize,
                          TextAlign::Left, kGold);
    return {bar, value};
}

}  // namespace

ControlLayoutEditor& BuildLayoutEditor(World& world, GameObject& root, ButtonController& bc) {
    auto& panel = AddScreen(world, "LayoutEditor", &root, kNight);
    panel.order = kDialogOrder;
    GameObject& p = panel.gameObject();
    auto& editor = p.AddComponent<ControlLayoutEditor>();
    // The callbacks capture this reference instead of the editor and test it on each call, so they
    // do nothing when it yields null.
    const ComponentRef<ControlLayoutEditor> ed = RefTo(editor);

    auto& stage = AddWidget<StagePreview>(world, "StagePreview", Canvas::Bounds(), &p);
    stage.floorY = kFloorY;
    AddHudBars(world, p);
    AddStandingFighter(world, p, kPreviewHero, 470, false);
    AddStandingFighter(world, p, kPreviewEnemy, 810, true);

    // Under the controls, so a control moved onto it is never lost behind it.
    auto& toolbar = AddBox(world, "LayoutToolbar", &p,
                           {(Canvas::kWidth - kToolbarW) / 2, ControlLayoutEditor::kToolbarTops[0],
                            kToolbarW, kToolbarH});
    editor.toolbar = RefTo(toolbar);
    GameObject& box = toolbar.gameObject();
    editor.selectedText = RefTo(AddText(world, "LayoutSelected", &box, {20, 10, 470, 40}, "",
                                        kButtonSize, TextAlign::Left, kGold));
    AddText(world, "LayoutHint", &box, {20, 48, 470, 26},
            "Drag a control, or pick it and hold W A S D", kSmallSize, TextAlign::Left, kMuted);
    // Shared by both rows, as EndTrack saves the whole layout whichever slider changed it.
    const auto endTrack = [ed] {
        if (auto* e = ed.Get()) e->EndTrack();
    };
    // Rows 44 high at 84 and 136 leave 8 between them and end at 180, inside the toolbar's 190.
    const SliderRow size = AddSliderRow(
        world, box, "LayoutSize", "Size", 84,
        [ed](float x) {
            if (auto* e = ed.Get()) e->SizeFromTrack(x);
        },
        [ed](int dir) {
            if (auto* e = ed.Get()) {
                e->StepSize(dir * ControlLayoutEditor::kSizeStep);
            }
        },
        endTrack);
    editor.sizeBar = RefTo(size.bar);
    editor.sizeText = RefTo(size.value);
    const SliderRow opacity = AddSliderRow(
        world, box, "LayoutOpacity", "Opacity", 136,
        [ed](float x) {
            if (auto* e = ed.Get()) e->OpacityFromTrack(x);
        },
        [ed](int dir) {
            if (auto* e = ed.Get()) {
                // SetOpacity takes an absolute alpha, so the step is added to the current one:
                // from 200, + asks for 213.
                e->SetOpacity(e->Layout().Opacity() + dir * ControlLayoutEditor::kOpacityStep);
            }
        },
        endTrack);
    editor.opacityBar = RefTo(opacity.bar);
    editor.opacityText = RefTo(opacity.value);
    AddButton(world, "LayoutResetButton", &box, {520, 24, 160, 64}, "RESET", kSteel, [ed] {
        if (auto* e = ed.Get()) e->Reset();
    });
    // Its onPress is assigned near the end, once the references it captures exist.
    auto& done =
        AddButton(world, "LayoutDoneButton", &box, {520, 106, 160, 64}, "DONE", kEmber, nullptr);
    done.cancel = true;

    // The controls, as the fight builds them; the ring marks the one the sliders act on.
    auto& ring = AddWidget<UiImage>(world, "LayoutSelectionRing", {}, &p);
    // The ring is created without a rect; the editor's Show gives it a place and corner radius
    // around the selected control.
    ring.image = RingImage();
    ring.color = kGold;
    ring.raycastTarget = false;
    // Between the orders Show gives the buttons, 0 for the others and 2 for the selected one, so
    // the ring covers its neighbours but not its own control.
    ring.order = 1;
    editor.ring = RefTo(ring);
    // Only a starting look: Open reads the stored layout and restyles each button from it.
    const ControlLayout defaults = ControlLayout::Default();
    for (std::size_t i = 0; i < kFightControlCount; ++i) {
        const auto c = static_cast<FightControl>(i);
        UiButton& b = AddControlButton(world, p, c, defaults);
        // Press has to come before the drag reports, since it selects the control and arms the
        // grab that the first report anchors.
        b.onPress = [ed, c] {
            if (auto* e = ed.Get()) e->Press(c);
        };
        b.onDrag = [ed, c](int pointer, Vec2 at) {
            if (auto* e = ed.Get()) e->PointerAt(c, pointer, at);
        };
        b.onRelease = [ed, c] {
            if (auto* e = ed.Get()) e->Release(c);
        };
        b.onWheel = [ed, c](float dy) {
            if (auto* e = ed.Get()) {
                // StepSize acts on the selected control, so the one under the wheel is selected
                // first. A dy of 2 asks for 16 more, a negative one shrinks.
                e->Select(c);
                e->StepSize(dy * ControlLayoutEditor::kSizeStep);
            }
        };
        // The slot must equal the control's enum value, because Show turns the index back into a
        // FightControl.
        editor.controls[i] = RefTo(b);
    }

    // In and out through the settings box; no banner over the controls while arranging them.
    const ComponentRef<ButtonController> menu = RefTo(bc);
    const ObjectRef panelRef = p.Ref();
    // The editor is hidden even if the menu controller is gone, while the settings and the banner
    // need it. The banner also needs an ads object that carries the AdsManage component.
    done.onPress = [menu, panelRef] {
        if (GameObject* o = panelRef.Get()) o->SetActive(false);
        if (ButtonController* c = menu.Get()) {
            c->SettingsPanelOn();
            if (GameObject* ads = c->adsManager.Get())
                if (auto* a = ads->GetComponent<game::AdsManage>()) a->RequestBanner();
        }
    };
    p.SetActive(false);
    return editor;
}

void OpenLayoutEditor(ButtonController& bc, ControlLayoutEditor& editor) {
    bc.SettingsPanelOff();
    if (GameObject* ads = bc.adsManager.Get())
        if (auto* a = ads->GetComponent<game::AdsManage>()) a->DestroyBanner();
    editor.gameObject().SetActive(true);
    // Runs on every entry, so the screen starts from what is stored and not from what it last
    // showed.
    editor.Open();
}

}  // namespace content
