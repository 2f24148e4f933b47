/*
 * Keeps a value within its limits and draws it as a bar whose fill width follows NormalizedValue.
 */
#include "engine/ui/UiSlider.hpp"

#include <algorithm>

namespace ember {

void UiSlider::SetValue(float v) {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    value = v > lo ? (v < hi ? v : hi) : lo;  // NaN reads as the minimum
}

float UiSlider::NormalizedValue() const {
    float range = maxValue - minValue;
    if (range == 0) return 0;
    // Reversed limits work too, as both differences turn negative: from 100 to 0, value 25 gives
    // -75 / -100 = 0.75.
    return Clamp01((value - minValue) / range);
}

void UiSlider::Draw(Painter& painter, Rect screen) const {
    FillBox(painter, screen, cornerRadius, backgroundColor);
    Rect inner{screen.x + fillInset, screen.y + fillInset, screen.w - 2 * fillInset,
               screen.h - 2 * fillInset};
    float width = inner.w * NormalizedValue();
    if (width <= 0 || inner.h <= 0) return;
    Rect fill{fillFromRight ? inner.x + inner.w - width : inner.x, inner.y, width, inner.h};
    // The radius shrinks with the inset, stopping at 0.
    FillBox(painter, fill, std::max(0.0f, cornerRadius - fillInset), fillColor);
}

}  // namespace ember
