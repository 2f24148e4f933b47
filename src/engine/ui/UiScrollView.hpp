#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/UiElement.hpp"

namespace ember {

// A vertical scroll view: its rect is the viewport, its content a child widget taller than
// it. The content and every other child are moved by the scroll offset and clipped to the
// viewport. Pointers drag it (see UiSystem), the mouse wheel scrolls it.
//
// verticalNormalizedPosition: 1 shows the top of the content, 0 its bottom. It is kept in
// 0..1 by SetNormalizedPosition, by dragging and the wheel, and by every UI pass; the offset
// used for drawing always reads it clamped.
class UiScrollView : public UiElement {
  public:
    float verticalNormalizedPosition = 1;
    // The content whose height sets the scroll range; the first child widget when unset.
    ComponentRef<UiElement> content;
    Color color{0, 0, 0, 0};  // viewport background
    float cornerRadius = 0;
    float wheelStep = 60;  // reference pixels per wheel notch

    void SetContent(UiElement& element);
    void SetNormalizedPosition(float position);
    // How far the content can move: its height beyond the viewport's, never negative.
    float ScrollRange() const;
    // Moves the content with a pointer that moved dy pixels (down is positive).
    void ScrollByPixels(float dy);

    Vec2 ChildOffset() const override;
    void Draw(Painter& painter, Rect screen) const override;
    UiScrollView* AsScrollView() override { return this; }

  private:
    const UiElement* Content() const;
};

}  // namespace ember
