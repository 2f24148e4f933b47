#pragma once

#include <array>

#include "content/fight/ControlLayout.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class UiButton;
class UiImage;
class UiSlider;
class UiText;
}  // namespace ember

namespace content {

// The layout editor's rules: the nine fight controls shown as the fight will show them, moved
// by dragging, resized (the size slider, its - and + buttons, or the wheel over a control) and
// made more or less see-through (the opacity slider), with a reset to the default layout.
// Keys: the focus and Enter select a control, W A S D carry it. Every change is saved as soon
// as it is made: a drag when it is let go, a carry by keys when the last key lifts.
class ControlLayoutEditor : public ember::Component {
  public:
    // Set by the screen's builder.
    std::array<ember::ComponentRef<ember::UiButton>, kFightControlCount> controls;
    ember::ComponentRef<ember::UiImage> ring;  // behind the selected control
    ember::ComponentRef<ember::UiImage> toolbar;
    ember::ComponentRef<ember::UiText> selectedText, sizeText, opacityText;
    ember::ComponentRef<ember::UiSlider> sizeBar, opacityBar;

    static constexpr float kSizeStep = 8;
    static constexpr float kKeySpeed = 320;  // canvas px per second while W A S D are held
    static constexpr int kOpacityStep = 13;  // about 5%
    // Where the toolbar sits, the first of these that no control overlaps (else the one that
    // the fewest overlap), so a control moved under it can still be reached.
    static constexpr float kToolbarTops[] = {104, 316};

    // Shows the stored layout (missing or odd keys read as ControlLayout reads them).
    void Open();
    void Select(FightControl c);
    FightControl Selected() const { return selected_; }
    const ControlLayout& Layout() const { return layout_; }

    // A control's button: pressed, where its pointer is, let go.
    void Press(FightControl c);
    void PointerAt(FightControl c, int pointerId, ember::Vec2 at);
    void Release(FightControl c);

    // Saved at once: the - and + buttons and the wheel.
    void SetSize(float size);  // of the selected control
    void StepSize(float delta);
    void SetOpacity(int alpha);  // of every control
    // A pointer on a slider's track at canvas x: followed live, saved by EndTrack.
    void SizeFromTrack(float x);
    void OpacityFromTrack(float x);
    void EndTrack();
    void Update() override;  // W A S D
    void Reset();            // the default layout, saved
    void Save();             // the layout as shown, to the store at once

  private:
    void Show(bool repaintIcons);
    void PlaceToolbar();
    static float TrackFraction(const ember::UiSlider& bar, float x);

    ControlLayout layout_ = ControlLayout::Default();
    FightControl selected_ = FightControl::Punch;
    bool grabPending_ = false;  // pressed; its first pointer place anchors the drag
    int dragPointer_ = -1;
    ember::Vec2 grabOffset_;
    bool moved_ = false;
    bool trackMoved_ = false;  // a slider changed something not saved yet
    bool keyMoved_ = false;    // W A S D moved the selected control, not saved yet
    ember::Vec2 keyCarry_;     // the fraction of a pixel the keys have carried it
};

}  // namespace content
