#pragma once

#include <string>

#include "engine/ui/UiElement.hpp"

namespace ember {

// A line of text (or several, split at '\n'), vertically centred in its rect and aligned
// horizontally by `align`. Texts let pointers through unless raycastTarget is set.
class UiText : public UiElement {
  public:
    UiText() { raycastTarget = false; }

    std::string text;
    float fontSize = 24;  // pixel height of the font
    Color color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    bool shadow = false;  // a dark copy 2 px down-right, for reading over the fight

    void SetText(std::string value) { text = std::move(value); }

    void Draw(Painter& painter, Rect screen) const override;
};

}  // namespace ember
