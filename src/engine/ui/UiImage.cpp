/*
 * Draws the image if one is set, skipping it at zero alpha, and otherwise fills a box using
 * cornerRadius.
 */
#include "engine/ui/UiImage.hpp"

namespace ember {

void UiImage::Draw(Painter& painter, Rect screen) const {
    if (image) {
        if (color.a == 0) return;
        if (smooth)
            painter.DrawImageSmooth(*image, screen, color);
        else
            painter.DrawImage(*image, screen, color);
        return;
    }
    FillBox(painter, screen, cornerRadius, color);
}

}  // namespace ember
