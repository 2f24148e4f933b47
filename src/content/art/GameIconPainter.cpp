/*
 * Composes the icon from back to front: tile, wide glow, ground shadow, fighter, second glow,
 * shot. PaintGlow skips pixels without alpha, so the tile has to be painted before it. The
 * fighter's frame offset is the common anchor: shadow and shot are both placed from it and follow
 * when it moves.
 */
#include "content/art/GameIconPainter.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/ArtColor.hpp"
#include "content/art/FighterLook.hpp"
#include "content/art/FighterPainter.hpp"
#include "content/art/Pose.hpp"
#include "content/art/ShotPainter.hpp"

namespace content {

using namespace art;

namespace {
constexpr float kCorner = 44;  // corner radius of the tile
constexpr int kMargin = 8;

// Left inset of row y of a rounded square from kMargin to size - kMargin.
float RowInset(int y, int size) {
    const float top = kMargin + kCorner, bottom = size - kMargin - kCorner;
    const float cy = y + 0.5f;
    float dy = 0;
    if (cy < top) dy = top - cy;
    if (cy > bottom) dy = cy - bottom;
    if (dy <= 0) return 0;
    if (dy >= kCorner) return -1;  // row outside the tile
    // First tile row, y = 8 of 256: cy is 8.5 and top is 52, so dy is 43.5 and the inset about
    // 37.4 pixels.
    return kCorner - std::sqrt(kCorner * kCorner - dy * dy);
}

void PaintTile(ember::Image& img) {
    const int n = img.Width();
    const ember::Color top = Hex(0x1c0f2e), bottom = Hex(0xb8381a);
    for (int y = kMargin; y < n - kMargin; ++y) {
        const float inset = RowInset(y, n);
        if (inset < 0) continue;
        // Squared below, so the dark colour holds longer: halfway down only a quarter of the
        // bottom colour is mixed in.
        const float t = static_cast<float>(y - kMargin) / (n - 2 * kMargin);
        img.FillRect(kMargin + inset, static_cast<float>(y), n - 2 * (kMargin + inset), 1,
                     Mix(top, bottom, t * t));
    }
}

// A soft round glow, pixel by pixel: stacked circles would show rings.
void PaintGlow(ember::Image& img, float cx, float cy, float r, float strength) {
    const ember::Color glow = Hex(0xffa040);
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1) continue;
            if (img.At(x, y).a == 0) continue;  // keep the tile's corners clear
            // Quadratic falloff: halfway out, a strength of 150 has dropped to 37.5.
            img.Blend(x, y, WithAlpha(glow, strength * (1 - d) * (1 - d)));
        }
}
}  // namespace

std::shared_ptr<ember::Image> PaintGameIcon() {
    auto img = std::make_shared<ember::Image>(kGameIconPx, kGameIconPx);
    PaintTile(*img);
    PaintGlow(*img, 108, 150, 118, 150);

    const FighterLook look = LookFor(1);
    const Pose pose = Pose::SubAttack1;
    // ContactFrame gives -1 for poses without contact; frame 0 is used then.
    const int frame = std::max(0, ContactFrame(pose));
    // fy comes to 42, so the soles rest at y = 234, 14 pixels above the tile's lower edge.
    const int fx = 40, fy = kGameIconPx - kMargin - 14 - kFighterFramePx.h;
    img->FillEllipse(fx + kFighterFootX, static_cast<float>(fy + kFighterFramePx.h), 46, 7,
                     Hex(0x000000, 90));
    img->Draw(*PaintFighterFrame(look, pose, frame), fx, fy);

    // Needs the same look, pose and frame as the figure drawn above, or the ball parts from the
    // hand.
    const ember::Vec2 hand = StrikePointPx(look, pose, frame);
    const auto shot = PaintShot(look, true, 0);
    const float sx = fx + hand.x + 28, sy = fy + hand.y;
    PaintGlow(*img, sx, sy, 50, 200);
    img->Draw(*shot, static_cast<int>(sx) - shot->Width() / 2,
              static_cast<int>(sy) - shot->Height() / 2);
    return img;
}

}  // namespace content
