/*
 * Moves a visible focus between buttons and turns submit and cancel into holders on them. Move and
 * Submit act only on a focus already drawn and reachable; otherwise they show it and let Rehome
 * choose its button. Reachability is a hit test against the item list filled by
 * UiSystem::BuildPass, so the InPass variants need that pass built first. The focus and both held
 * buttons are kept as ComponentRefs and looked up again on use, while focusSpot_ lets Rehome find
 * a replacement at the old place.
 */
#include "engine/ui/UiNavigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ember {

namespace {

constexpr int kSubmitHolder = -1;  // key holders use key numbers, so negative ids are free
constexpr int kCancelHolder = -2;
constexpr float kRevealMargin = 8;

template <class T>
ComponentRef<T> RefTo(T* component) {
    return component ? ComponentRef<T>(component->Object(), component) : ComponentRef<T>();
}

// An element counts as inside itself, and a null e gives false.
bool IsInside(const UiElement* e, const UiElement& ancestor) {
    for (; e; e = e->UiParent())
        if (e == &ancestor) return true;
    return false;
}

// Reading order: rows from the top (centres within half a row height count as one row), then
// left to right.
bool ReadsBefore(const UiButton* a, const UiButton* b) {
    const Rect ra = a->ScreenRect(), rb = b->ScreenRect();
    // Heights 40 and 60 give a tolerance of 20: centres 15 apart share a row, centres 25 apart do
    // not.
    const float rowTolerance = std::min(ra.h, rb.h) * 0.5f;
    const float dy = ra.Center().y - rb.Center().y;
    if (std::abs(dy) > rowTolerance) return dy < 0;
    return ra.Center().x < rb.Center().x;
}

bool SamePlace(Rect a, Rect b) {
    constexpr float kSlack = 1;
    return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack &&
           std::abs(a.w - b.w) <= kSlack && std::abs(a.h - b.h) <= kSlack;
}

}  // namespace

// The search starts at the parent and the nearest view wins when views are nested.
UiScrollView* UiNavigator::EnclosingScroll(const UiElement& e) {
    for (UiElement* p = e.UiParent(); p; p = p->UiParent())
        if (UiScrollView* s = p->AsScrollView()) return s;
    return nullptr;
}

UiButton* UiNavigator::Focused() const {
    return focus_.Get();
}

bool UiNavigator::IsReachable(const UiButton& b) const {
    ui_->BuildPass();
    return ReachableInPass(b);
}

bool UiNavigator::ReachableInPass(const UiButton& b) const {
    // The flags come first, so the hit test is spent only on buttons that could take the focus.
    return b.focusable && b.interactable && UncoveredInPass(b);
}

bool UiNavigator::IsUncovered(const UiButton& b) const {
    ui_->BuildPass();
    return UncoveredInPass(b);
}

// Finds the topmost raycast target at the centre of the button, or of its nearest scroll view, and
// asks whether it belongs there. A hit on a child of the button counts as the button. For a row in
// a view, a hit on anything inside that view will do, even when the row itself is scrolled away.
bool UiNavigator::UncoveredInPass(const UiButton& b) const {
    if (!b.IsShown()) return false;
    const UiElement* anchor = &b;
    Rect area = b.ScreenRect();
    if (UiScrollView* view = EnclosingScroll(b)) {
        anchor = view;
        area = view->ScreenRect();
    }
    const int hit = ui_->HitItem(area.Center());
    return hit >= 0 && IsInside(ui_->items_[static_cast<std::size_t>(hit)].element, *anchor);
}

std::vector<UiButton*> UiNavigator::Reachable() const {
    std::vector<UiButton*> out;
    ui_->BuildPass();
    for (UiButton* b : ui_->Buttons())
        if (ReachableInPass(*b)) out.push_back(b);
    std::stable_sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

UiButton* UiNavigator::DefaultFocus() const {
    const std::vector<UiButton*> all = Reachable();
    for (UiButton* b : all)
        if (b->defaultFocus) return b;
    return all.empty() ? nullptr : all.front();
}

void UiNavigator::SetFocus(UiButton* b) {
    focus_ = RefTo(b);
    if (!b) return;
    // Taken before the scroll below moves the button; the next Rehome that finds it reachable
    // updates the spot.
    focusSpot_ = b->ScreenRect();
    UiScrollView* view = EnclosingScroll(*b);
    if (!view || view->ScrollRange() <= 0) return;
    const Rect r = b->ScreenRect(), vp = view->ScreenRect();
    float shift = 0;  // how far the content must move up (positive) to show r
    if (r.y < vp.y + kRevealMargin)
        shift = r.y - (vp.y + kRevealMargin);
    else if (r.y + r.h > vp.y + vp.h - kRevealMargin)
        shift = r.y + r.h - (vp.y + vp.h - kRevealMargin);
    // The sign flips because ScrollByPixels counts downward movement as positive. With a viewport
    // from 100 to 300, a row from 290 to 330 gives a shift of 330 - 292 = 38, so the content moves
    // up by 38 unless the end of the range stops it sooner.
    view->ScrollByPixels(-shift);
}

void UiNavigator::Refresh() {
    // A hidden focus is left as it is; the next Move or Submit rehomes it.
    if (visible) Rehome();
}

void UiNavigator::Rehome() {
    UiButton* b = focus_.Get();
    if (b && IsReachable(*b)) {
        focusSpot_ = b->ScreenRect();
        return;
    }
    for (UiButton* other : Reachable())
        if (SamePlace(other->ScreenRect(), focusSpot_)) return SetFocus(other);
    // With nothing reachable this clears the focus but keeps focusSpot_, so a button that later
    // appears there can still take over.
    SetFocus(DefaultFocus());
}

void UiNavigator::Move(NavMove move) {
    // Read before visible is set: a press that finds the focus hidden only shows it.
    const bool shown = visible;
    visible = true;
    UiButton* from = focus_.Get();
    if (!shown || !from || !IsReachable(*from)) {
        Rehome();
        return;
    }
    const std::vector<UiButton*> all = Reachable();
    if (move == NavMove::Next) {
        auto it = std::find(all.begin(), all.end(), from);
        // Wraps from the last button in reading order to the first.
        SetFocus(it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1));
        return;
    }
    const Vec2 a = from->ScreenRect().Center();
    const UiScrollView* fromView = EnclosingScroll(*from);
    UiButton* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (UiButton* b : all) {
        if (b == from) continue;
        const Vec2 c = b->ScreenRect().Center();
        // A list is entered where it can be seen; rows scrolled away are reached from inside.
        if (const UiScrollView* view = EnclosingScroll(*b);
            view && view != fromView && !view->ScreenRect().Contains(c))
            continue;
        // along is the distance in the pressed direction, across the sideways offset; y grows
        // downwards.
        float along = 0, across = 0;
        switch (move) {
            case NavMove::Up:
                along = a.y - c.y, across = c.x - a.x;
                break;
            case NavMove::Down:
                along = c.y - a.y, across = c.x - a.x;
                break;
            case NavMove::Left:
                along = a.x - c.x, across = c.y - a.y;
                break;
            case NavMove::Right:
                along = c.x - a.x, across = c.y - a.y;
                break;
            case NavMove::Next:
                break;
        }
        if (along <= 1) continue;  // not in that direction
        // Straight ahead beats a shorter diagonal step.
        const float cost = along + 2 * std::abs(across);
        // A button 100 ahead and level costs 100 and beats one 60 ahead and 30 aside, which costs
        // 120. On a tie the earlier in reading order stays.
        if (cost < bestCost) {
            bestCost = cost;
            best = b;
        }
    }
    // With no candidate the focus stays put; arrows do not wrap.
    if (best) SetFocus(best);
}

// held remembers the button that got the holder, so the up reaches that one even if the focus has
// moved since.
void UiNavigator::Hold(ComponentRef<UiButton>& held, UiButton* b, bool down, int holderId) {
    const UiButton::Holder holder{UiButton::HolderKind::Key, holderId};
    if (!down) {
        if (UiButton* h = held.Get()) h->RemoveHolder(holder);
        held.Reset();
        return;
    }
    if (UiButton* h = held.Get()) h->RemoveHolder(holder);  // a down without its up
    held = RefTo(b);
    if (b) b->AddHolder(holder);
}

void UiNavigator::Submit(bool down) {
    if (!down) {
        // Letting go checks neither visibility nor reachability, so a button covered while held is
        // still released.
        Hold(submitted_, nullptr, false, kSubmitHolder);
        return;
    }
    const bool shown = visible;
    visible = true;
    UiButton* b = focus_.Get();
    if (!shown || !b || !IsReachable(*b)) {
        Rehome();  // the first press only shows where the focus is
        return;
    }
    Hold(submitted_, b, true, kSubmitHolder);
}

void UiNavigator::Cancel(bool down) {
    if (!down) {
        Hold(cancelled_, nullptr, false, kCancelHolder);
        return;
    }
    // The topmost: a dialog's cancel button before the screen's under it.
    UiButton* target = nullptr;
    // This call also builds the pass that ReachableInPass reads; the last match is the one drawn
    // on top.
    for (UiButton* b : ui_->ButtonsInDrawOrder())
        if (b->cancel && ReachableInPass(*b)) target = b;
    // A null target holds nothing, but still releases a button left from a down without its up.
    Hold(cancelled_, target, true, kCancelHolder);
}

void UiNavigator::Draw(Painter& painter) const {
    const UiButton* b = focus_.Get();
    if (!visible || !b || !b->IsShown()) return;
    const Rect r = b->ScreenRect();
    const float g = ringThickness;
    const UiScrollView* view = EnclosingScroll(*b);
    // The ring is drawn after the pass has popped its clips, so the view's clip is set again to
    // keep a scrolled row's ring inside it.
    if (view) painter.PushClip(view->ScreenRect());
    // At thickness 4 the rect grows by 8 on each side, leaving a gap around the button.
    painter.StrokeRect({r.x - 2 * g, r.y - 2 * g, r.w + 4 * g, r.h + 4 * g}, g, ringColor);
    if (view) painter.PopClip();
}

}  // namespace ember
