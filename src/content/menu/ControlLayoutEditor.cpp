/*
 * Edits a working copy of the control layout, loaded by Open and written back by Save. Drags,
 * slider tracks and held keys change layout_ live and redraw through Show, each with a flag of its
 * own that puts off the save until the gesture ends; button and wheel steps save at once. A change
 * is detected by reading the place or opacity back after setting it, so an edit that leaves it
 * equal is not saved. A drag runs Press, PointerAt, Release, and while dragPointer_ is set neither
 * the keys nor the toolbar placement act.
 */
#include "content/menu/ControlLayoutEditor.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/fight/FightControls.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/GameState.hpp"

namespace content {

using namespace ember;

namespace {

constexpr float kRingMargin = 9;

// Strict comparisons, so rectangles that merely share an edge do not overlap: a control ending at
// y 104 leaves a toolbar at 104 uncovered.
bool Overlap(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void ControlLayoutEditor::Open() {
    layout_ = ControlLayout::Read(game::GameState::Of(world()).progress);
    grabPending_ = false;
    dragPointer_ = -1;
    Show(true);
}

void ControlLayoutEditor::Select(FightControl c) {
    selected_ = c;
    Show(false);
}

void ControlLayoutEditor::Press(FightControl c) {
    Select(c);
    grabPending_ = true;
    dragPointer_ = -1;
    moved_ = false;
}

void ControlLayoutEditor::PointerAt(FightControl c, int pointerId, Vec2 at) {
    if (c != selected_) return;
    const ControlPlace place = layout_.Place(c);
    // The first report after a press moves nothing. It fixes which pointer owns the drag and how
    // far the centre lies from it, so the control does not jump to the finger: centre 100 grabbed
    // at 110 gives -10, and a pointer at 150 then asks for centre 140.
    if (grabPending_) {
        grabPending_ = false;
        dragPointer_ = pointerId;
        grabOffset_ = {place.centre.x - at.x, place.centre.y - at.y};
        return;
    }
    if (pointerId != dragPointer_) return;  // a second finger on the same control
    layout_.SetPlace(c, {{at.x + grabOffset_.x, at.y + grabOffset_.y}, place.size});
    // Latched, so a control carried away and brought back to its start still counts as moved.
    moved_ = moved_ || !(layout_.Place(c) == place);
    // Out of the way while a control is carried, so it can go anywhere.
    if (GameObject* bar = toolbar.Object().Get()) bar->SetActive(false);
    Show(false);
}

void ControlLayoutEditor::Release(FightControl c) {
    grabPending_ = false;
    // A press let go before any pointer report has no drag pointer yet, so it only selects.
    if (c != selected_ || dragPointer_ < 0) return;
    // Cleared before Show, because PlaceToolbar returns early during a drag and would leave the
    // toolbar on top of the control just dropped.
    dragPointer_ = -1;
    if (GameObject* bar = toolbar.Object().Get()) bar->SetActive(true);
    if (moved_) Save();
    Show(false);
}

void ControlLayoutEditor::SetSize(float size) {
    const ControlPlace place = layout_.Place(selected_);
    layout_.SetPlace(selected_, {place.centre, size});
    if (layout_.Place(selected_) == place) return;
    Save();
    Show(true);
}

void ControlLayoutEditor::StepSize(float delta) {
    SetSize(layout_.Place(selected_).size + delta);
}

void ControlLayoutEditor::SetOpacity(int alpha) {
    const int before = layout_.Opacity();
    layout_.SetOpacity(alpha);
    if (layout_.Opacity() == before) return;
    Save();
    Show(false);
}

// Fraction of the track from 0 to 1. A pointer past either end is held at that end, and a bar
// without width gives 0 instead of a division by zero. On a bar from x 100, 210 wide, x 205 gives
// 0.5.
float ControlLayoutEditor::TrackFraction(const UiSlider& bar, float x) {
    const Rect r = bar.ScreenRect();
    return r.w > 0 ? std::clamp((x - r.x) / r.w, 0.0f, 1.0f) : 0;
}

void ControlLayoutEditor::SizeFromTrack(float x) {
    const UiSlider* bar = sizeBar.Get();
    if (!bar) return;
    const float f = TrackFraction(*bar, x);
    const ControlPlace place = layout_.Place(selected_);
    layout_.SetPlace(selected_,
                     {place.centre, ControlLayout::kMinSize +
                                        f * (ControlLayout::kMaxSize - ControlLayout::kMinSize)});
    if (layout_.Place(selected_) == place) return;
    trackMoved_ = true;
    Show(false);  // the icon is painted again at its new size when the slider is let go
}

void ControlLayoutEditor::OpacityFromTrack(float x) {
    const UiSlider* bar = opacityBar.Get();
    if (!bar) return;
    const float f = TrackFraction(*bar, x);
    const int before = layout_.Opacity();
    layout_.SetOpacity(static_cast<int>(
        std::lround(ControlLayout::kMinOpacity +
                    f * (ControlLayout::kMaxOpacity - ControlLayout::kMinOpacity))));
    if (layout_.Opacity() == before) return;
    trackMoved_ = true;
    Show(false);
}

void ControlLayoutEditor::EndTrack() {
    if (!trackMoved_) return;
    trackMoved_ = false;
    Save();
    Show(true);
}

void ControlLayoutEditor::Update() {
    const Input& in = world().input();
    const float dx = (in.GetKey(Key::D) ? 1.0f : 0.0f) - (in.GetKey(Key::A) ? 1.0f : 0.0f);
    const float dy = (in.GetKey(Key::S) ? 1.0f : 0.0f) - (in.GetKey(Key::W) ? 1.0f : 0.0f);
    // Opposite keys cancel to 0 and count as lifted, so holding A and D together also saves the
    // carry and drops the leftover fraction.
    if (dx == 0 && dy == 0) {
        keyCarry_ = {};
        if (keyMoved_) {
            keyMoved_ = false;
            Save();
        }
        return;
    }
    if (dragPointer_ >= 0) return;  // a finger has it
    // Whole pixels at a time, so a slow frame rate carries it as far as a fast one.
    const float step = kKeySpeed * world().time().unscaledDeltaTime;
    // With a frame of 1/128 s a step is 2.5: the first frame moves 2 and keeps 0.5, the next moves
    // 3. Truncation goes towards zero, so both directions behave alike.
    keyCarry_ = {keyCarry_.x + dx * step, keyCarry_.y + dy * step};
    const Vec2 whole{std::trunc(keyCarry_.x), std::trunc(keyCarry_.y)};
    if (whole.x == 0 && whole.y == 0) return;
    keyCarry_ = {keyCarry_.x - whole.x, keyCarry_.y - whole.y};
    const ControlPlace place = layout_.Place(selected_);
    layout_.SetPlace(selected_, {{place.centre.x + whole.x, place.centre.y + whole.y}, place.size});
    if (layout_.Place(selected_) == place) return;
    keyMoved_ = true;
    Show(false);
}

void ControlLayoutEditor::Reset() {
    layout_ = ControlLayout::Default();
    Save();
    Show(true);
}

void ControlLayoutEditor::Save() {
    auto& progress = game::GameState::Of(world()).progress;
    layout_.Write(progress);
    progress.Save();
}

void ControlLayoutEditor::Show(bool repaintIcons) {
    for (std::size_t i = 0; i < kFightControlCount; ++i) {
        const auto c = static_cast<FightControl>(i);
        if (UiButton* b = controls[i].Get()) {
            RestyleControlButton(*b, c, layout_, repaintIcons);
            b->order = c == selected_ ? 2 : 0;  // the selected one on top of the others
        }
    }
    if (UiImage* r = ring.Get()) {
        const Rect at = layout_.RectOf(selected_);
        r->rect = {at.x - kRingMargin, at.y - kRingMargin, at.w + 2 * kRingMargin,
                   at.h + 2 * kRingMargin};
        // Half the width turns a square ring into a circle.
        r->cornerRadius = r->rect.w / 2;
    }
    const ControlPlace place = layout_.Place(selected_);
    if (UiText* t = selectedText.Get()) t->text = LookOf(selected_).title;
    if (UiText* t = sizeText.Get()) t->text = fmt::format("{:.0f}", place.size);
    if (UiSlider* bar = sizeBar.Get()) {
        bar->minValue = ControlLayout::kMinSize;
        bar->maxValue = ControlLayout::kMaxSize;
        bar->SetValue(place.size);
    }
    const int alpha = layout_.Opacity();
    // The double factor keeps the division from being an integer one: alpha 128 shows as 50%, 255
    // as 100%.
    if (UiText* t = opacityText.Get())
        t->text = fmt::format("{}%", std::lround(alpha * 100.0 / 255));
    if (UiSlider* bar = opacityBar.Get()) {
        bar->minValue = ControlLayout::kMinOpacity;
        bar->maxValue = ControlLayout::kMaxOpacity;
        bar->SetValue(static_cast<float>(alpha));
    }
    PlaceToolbar();
}

void ControlLayoutEditor::PlaceToolbar() {
    UiImage* bar = toolbar.Get();
    if (!bar || dragPointer_ >= 0) return;
    int fewest = -1;
    float best = kToolbarTops[0];
    for (float top : kToolbarTops) {
        const Rect there{bar->rect.x, top, bar->rect.w, bar->rect.h};
        int covered = 0;
        for (std::size_t i = 0; i < kFightControlCount; ++i)
            covered += Overlap(there, layout_.RectOf(static_cast<FightControl>(i))) ? 1 : 0;
        // The strict comparison keeps the earlier position on a tie: counts of 1 and 1 stay at
        // 104, counts of 2 and 0 go to 316. A fewest of -1 means nothing has been measured yet.
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = top;
        }
    }
    bar->rect.y = best;
}

}  // namespace content
