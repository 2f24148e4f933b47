/*
 * Paints small glowing effects as square images from each pixel's distance to the centre. The
 * energy ball and the soft dot come straight from such falloff formulas, while the spark lays star
 * polygons over a glow. Each call returns a new image and keeps nothing, so callers that want to
 * reuse one must hold on to it.
 */
#include "content/art/ShotPainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/ArtColor.hpp"

namespace content {

using namespace art;
using ember::Color;
using ember::Image;
using ember::Vec2;

std::shared_ptr<Image> PaintShot(const FighterLook& look, bool big, int frame) {
    const int n = big ? kBigShotPx : kSmallShotPx;
    auto img = std::make_shared<Image>(n, n);
    // The second remainder brings negative frames into range too: -1 gives 2.
    const int f = ((frame % kShotFrameCount) + kShotFrameCount) % kShotFrameCount;
    const float phase = static_cast<float>(f) * 2.1f;
    const float c = n * 0.5f;
    const Color white = Hex(0xffffff);
    const Color hot = Mix(look.shot, white, 0.55f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float d = std::sqrt(dx * dx + dy * dy) / c;
            if (d >= 1) continue;
            // Whole multiples of the angle (7 and 13) let the rim close without a seam where atan2
            // jumps from pi to -pi. The rim stays between 0.68 and 0.80 of the radius.
            const float a = std::atan2(dy, dx);
            // A wavering rim makes the ball look alive from frame to frame.
            const float edge =
                0.74f + 0.035f * std::sin(7 * a + phase) + 0.025f * std::sin(13 * a - 1.7f * phase);
            const float t = d / edge;
            Color col;
            if (t < 0.38f)
                col = white;
            else if (t < 0.62f)
                col = Mix(white, hot, (t - 0.38f) / 0.24f);
            else
                col = Mix(hot, look.shot, std::min(1.0f, (t - 0.62f) / 0.25f));
            float alpha = 0;
            if (t < 0.7f)
                alpha = 255;
            else if (t < 1)
                alpha = 255 * std::pow(1 - (t - 0.7f) / 0.3f, 1.3f);
            // The halo depends on d, not t, so it stays round while the rim wavers. At d = 0.8
            // with the rim at 0.74 the body's alpha is 0 and the halo's about 7.
            const float halo = d < 0.95f ? 140 * std::pow(1 - d / 0.95f, 1.6f) : 0;
            if (halo > alpha) col = look.shot;
            img->Set(x, y, WithAlpha(col, std::max(alpha, halo)));
        }
    }
    return img;
}

std::shared_ptr<Image> PaintSoftDot(int diameterPx, Color color) {
    const int n = std::max(1, diameterPx);
    auto img = std::make_shared<Image>(n, n);
    const float c = n * 0.5f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            // Works on the squared distance, so no root is needed, and lands softly on 0 at the
            // rim: half way out, k = 0.75 * 0.75 = 0.56.
            const float k = (1 - d2) * (1 - d2);
            img->Set(x, y, WithAlpha(color, color.a * k));
        }
    }
    return img;
}

std::shared_ptr<Image> PaintSpark(int px) {
    const int n = std::max(4, px);
    auto img = std::make_shared<Image>(n, n);
    const float c = n * 0.5f, r = n * 0.5f - 1;
    // Rays alternate long and short; two layers of them, hot orange under white.
    auto star = [&](float outer, float inner, float turn) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 16; ++i) {
            const float a = (i * 22.5f + turn) * 3.14159265f / 180;
            // Odd points are the notches. Even ones are tips: with no turn, full length at 0, 90,
            // 180 and 270 degrees and 0.6 of it on the diagonals.
            const float rad = i % 2 == 0 ? (i % 4 == 0 ? outer : outer * 0.6f) : inner;
            pts.push_back({c + std::cos(a) * rad, c + std::sin(a) * rad});
        }
        return pts;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f - c) / r, dy = (y + 0.5f - c) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 0.7f)
                img->Set(x, y, Hex(0xffa040, ClampByte(120 * (1 - d / 0.7f) * (1 - d / 0.7f))));
        }
    img->FillPolygon(star(r, r * 0.3f, 0), Hex(0xff9030, 230));
    img->FillPolygon(star(r * 0.78f, r * 0.17f, 0), Hex(0xffe070));
    // Turned by one point, so the white rays fall over the notches of the stars below.
    img->FillPolygon(star(r * 0.5f, r * 0.14f, 22.5f), Hex(0xffffff));
    img->FillCircle(c, c, r * 0.22f, Hex(0xffffff));
    return img;
}

}  // namespace content
