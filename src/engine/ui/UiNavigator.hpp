#pragma once

#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/render/Painter.hpp"

namespace ember {

class UiButton;
class UiElement;
class UiScrollView;
class UiSystem;

enum class NavMove { Up, Down, Left, Right, Next };

// Keyboard and pad focus over the buttons of a UiSystem. One button at a time has the focus;
// arrows, the d-pad and the stick move it to the nearest reachable button in that direction,
// Tab to the next in reading order; submit holds the focused button as a pointer would, and
// cancel holds the topmost reachable button marked `cancel` (a screen's back button).
//
// A button is reachable while it is shown, interactable, focusable and not covered by another
// widget (an open dialog takes the focus to itself). A button in a scroll view counts by the
// view, so rows scrolled out of sight stay reachable and are scrolled into view on focus; an
// arrow from outside the view only enters it at a row that can be seen.
//
// The focus is drawn only after navigation input and hidden by the next pointer press. When
// the focused button stops being reachable while the focus is drawn, the focus goes to a
// reachable button of the same place and size (a switch shown as two buttons, a head that changed
// its look), or else to the default: the first reachable button marked `defaultFocus` in reading
// order, or the first reachable one.
class UiNavigator {
  public:
    explicit UiNavigator(UiSystem& ui) : ui_(&ui) {}

    UiButton* Focused() const;
    // Focuses b (nullptr clears) and scrolls it into view.
    void SetFocus(UiButton* b);
    // With no reachable focus the first move only places the focus on the default.
    void Move(NavMove move);
    // Down holds the focused button, up lets go of it.
    void Submit(bool down);
    void Cancel(bool down);
    void Refresh();  // re-homes a focus that is drawn but no longer reachable

    bool visible = false;
    Color ringColor{255, 214, 90, 255};
    float ringThickness = 4;

    bool IsReachable(const UiButton& b) const;
    // Shown and not under another widget, focusable or not.
    bool IsUncovered(const UiButton& b) const;
    // As IsUncovered, against the pass the UI built last (build it once for many buttons).
    bool UncoveredInPass(const UiButton& b) const;
    std::vector<UiButton*> Reachable() const;
    UiButton* DefaultFocus() const;

    void Draw(Painter& painter) const;

  private:
    static UiScrollView* EnclosingScroll(const UiElement& e);
    // Keeps a reachable focus; else takes a reachable button on its spot, else the default.
    void Rehome();
    // IsReachable against the UI system's last pass.
    bool ReachableInPass(const UiButton& b) const;
    void Hold(ComponentRef<UiButton>& held, UiButton* b, bool down, int holderId);

    UiSystem* ui_;
    ComponentRef<UiButton> focus_;
    Rect focusSpot_{};  // where the focused button was when it was last seen
    ComponentRef<UiButton> submitted_, cancelled_;
};

}  // namespace ember
