/*
 * Paints the icon at one fixed size, as a glow, a ground shadow and the first fighter's idle
 * frame, then resamples that picture to the requested size by blending neighbouring pixels. A
 * request for the fixed size gets the painted picture as it is.
 */
#include "content/art/AppIconPainter.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/ArtColor.hpp"
#include "content/art/FighterLook.hpp"
#include "content/art/FighterPainter.hpp"
#include "content/art/Pose.hpp"

namespace content {

using namespace art;

namespace {

// The icon is laid out once at the fighter frame's height and then resampled.
constexpr int kBase = 192;

ember::Image PaintBase() {
    ember::Image icon(kBase, kBase, Hex(0x1a0d0a));
    const ember::Color core = Hex(0xffb347), rim = Hex(0x2a0f0a);
    for (int y = 0; y < kBase; ++y) {
        for (int x = 0; x < kBase; ++x) {
            // Glow rising from below the fighter's feet.
            const float dx = (x - kBase * 0.5f) / kBase, dy = (y - kBase * 0.78f) / kBase;
            // Reaches 1 at 1 / 1.9 = 0.53 of the side, about 101 px from the centre; beyond that
            // the colour is plain `rim`. The power of 0.7 below raises the values in between, so
            // the bright core fades sooner.
            const float t = std::clamp(std::sqrt(dx * dx + dy * dy) * 1.9f, 0.0f, 1.0f);
            icon.Set(x, y, Mix(core, rim, std::pow(t, 0.7f)));
        }
    }
    icon.FillEllipse(kBase * 0.5f, kBase * 0.93f, kBase * 0.34f, kBase * 0.05f, Hex(0x000000, 90));
    const auto fighter = PaintFighterFrame(LookFor(1), Pose::Idle, 0);
    // Centre the figure's feet: the frame puts them at kFighterFootX.
    const int left = kBase / 2 - kFighterFootX - 8;
    // The frame's bottom edge lands 4 px below the icon's.
    icon.Draw(*fighter, left, kBase - fighter->Height() + 4);
    return icon;
}

ember::Color Sample(const ember::Image& src, float x, float y) {
    // Positions outside the picture take the nearest edge pixel.
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, src.Width() - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, src.Height() - 1);
    const int x1 = std::min(x0 + 1, src.Width() - 1), y1 = std::min(y0 + 1, src.Height() - 1);
    const float fx = std::clamp(x - x0, 0.0f, 1.0f), fy = std::clamp(y - y0, 0.0f, 1.0f);
    const auto lerp = [](ember::Color a, ember::Color b, float t) {
        ember::Color c = Mix(a, b, t);
        // Mix keeps the first colour's alpha, so alpha is blended separately.
        c.a = ClampByte(a.a + (b.a - a.a) * t);
        return c;
    };
    return lerp(lerp(src.At(x0, y0), src.At(x1, y0), fx), lerp(src.At(x0, y1), src.At(x1, y1), fx),
                fy);
}

}  // namespace

ember::Image PaintAppIcon(int size) {
    const ember::Image base = PaintBase();
    if (size == kBase) return base;
    ember::Image icon(size, size);
    // Pixel centres map to pixel centres: at size 96 the scale is 2, and pixel 0 samples at 0.5 *
    // 2 - 0.5 = 0.5, midway between source pixels 0 and 1.
    const float scale = static_cast<float>(kBase) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.Set(x, y, Sample(base, (x + 0.5f) * scale - 0.5f, (y + 0.5f) * scale - 0.5f));
    return icon;
}

}  // namespace content
