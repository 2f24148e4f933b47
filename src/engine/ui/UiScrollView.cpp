/*
 * Converts between a normalized position and pixels: ChildOffset gives UiSystem the shift for the
 * children, and ScrollByPixels turns pointer and wheel distances back into a position. Both use
 * ScrollRange, so a change in content height changes the offset at the same position.
 */
#include "engine/ui/UiScrollView.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace ember {

void UiScrollView::SetContent(UiElement& element) {
    content = ComponentRef<UiElement>(element.Object(), &element);
}

const UiElement* UiScrollView::Content() const {
    if (const UiElement* c = content.Get()) return c;
    for (int i = 0; i < transform().ChildCount(); ++i)
        if (Transform* child = transform().Child(i))
            if (auto* e = child->Owner().GetComponent<UiElement>()) return e;
    return nullptr;
}

void UiScrollView::SetNormalizedPosition(float position) {
    verticalNormalizedPosition = Clamp01(position);
}

float UiScrollView::ScrollRange() const {
    const UiElement* c = Content();
    // Content at y 20 and 500 high in a viewport 300 high can move 220.
    return c ? std::max(0.0f, c->rect.y + c->rect.h - rect.h) : 0.0f;
}

void UiScrollView::ScrollByPixels(float dy) {
    float range = ScrollRange();
    float position = Clamp01(verticalNormalizedPosition);
    // Content following the pointer down uncovers its top, which is position 1.
    if (range > 0) position += dy / range;
    SetNormalizedPosition(position);
}

Vec2 UiScrollView::ChildOffset() const {
    // Position 0.75 with a range of 220 shifts the children up by 55.
    return {0, -(1 - Clamp01(verticalNormalizedPosition)) * ScrollRange()};
}

void UiScrollView::Draw(Painter& painter, Rect screen) const {
    FillBox(painter, screen, cornerRadius, color);
}

}  // namespace ember
