#pragma once

#include "engine/ui/UiElement.hpp"

namespace ember {

// A display-only bar (life, load progress): the fill covers the part of the rect that `value`
// takes of the range, from the left (or from the right when fillFromRight is set).
class UiSlider : public UiElement {
  public:
    UiSlider() { raycastTarget = false; }

    float minValue = 0;
    float maxValue = 100;
    float value = 0;
    Color backgroundColor{24, 26, 34, 220};
    Color fillColor{214, 64, 52, 255};
    float cornerRadius = 0;
    float fillInset = 0;  // gap between the background edge and the fill
    bool fillFromRight = false;

    // Stores value clamped into [minValue, maxValue].
    void SetValue(float v);
    // Where value lies in the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;

    void Draw(Painter& painter, Rect screen) const override;
};

}  // namespace ember
