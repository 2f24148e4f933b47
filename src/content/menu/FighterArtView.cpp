/*
 * Draws a fighter's picture fitted to its widget and keeps the image from the first Draw, so
 * fighter, kind and mirrored must be set before then, while tint applies on every draw.
 */
#include "content/menu/FighterArtView.hpp"

#include <algorithm>

#include "content/menu/MenuArt.hpp"

namespace content {

void FighterArtView::Draw(ember::Painter& painter, ember::Rect screen) const {
    if (!image_) {
        auto art = kind == Kind::Head ? FighterHeadArt(fighter) : FighterStandingArt(fighter);
        if (mirrored) {
            // Mirrors into a new image, leaving the fetched art itself unchanged.
            auto flipped = std::make_shared<ember::Image>(art->Width(), art->Height());
            for (int y = 0; y < art->Height(); ++y)
                for (int x = 0; x < art->Width(); ++x)
                    flipped->Set(art->Width() - 1 - x, y, art->At(x, y));
            art = flipped;
        }
        image_ = art;
    }
    // Fitted into the rect keeping its aspect, standing on the rect's bottom.
    const float scale = std::min(screen.w / image_->Width(), screen.h / image_->Height());
    // An image of 100 by 200 in a 240 square scales by 1.2 to 120 by 240, with 60 free on each
    // side.
    const float w = image_->Width() * scale, h = image_->Height() * scale;
    painter.DrawImage(*image_, {screen.x + (screen.w - w) / 2, screen.y + screen.h - h, w, h},
                      tint);
}

}  // namespace content
