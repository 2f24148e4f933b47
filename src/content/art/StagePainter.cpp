/*
 * Paints the four stage backdrops and their matching grounds. PaintBackgroundOnto and PaintGround
 * wrap the stage number and hand the image to one scene function, which layers it from back to
 * front, so the order of calls decides what hides what. Scene sizes are written for a 1280 x 720
 * picture and scaled by sx and sy. Shared helpers draw gradients, haze, noise-shaped hills and
 * glows. Each scene owns one seeded random source; every number drawn moves its sequence on, so an
 * added or removed draw changes whatever is placed after it.
 */
#include "content/art/StagePainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "content/art/ArtColor.hpp"
#include "content/art/ShapeFill.hpp"

namespace content {

using namespace art;
using ember::Color;
using ember::Image;
using ember::Vec2;

namespace {

// A small repeatable random source, so every stage paints the same each time.
struct Rng {
    std::uint32_t state;
    float Next() {
        // State wraps modulo 2^32. The low bits of such a generator repeat quickly, so the top 24
        // are used; they fit a float exactly and the result stays below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Gives lattice point i a fixed value in [0, 1) for a seed, mixing the bits so that neighbours
// look unrelated. Unsigned arithmetic gives negative i, which Ridge reaches left of the image, a
// defined wrap.
float Hash1(int i, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2246822519u ^
                      static_cast<std::uint32_t>(seed) * 3266489917u;
    h ^= h >> 15;
    h *= 668265263u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// Smooth value noise in [0, 1].
float Noise(float x, int seed) {
    const int i = static_cast<int>(std::floor(x));
    const float f = x - i;
    // Smoothstep has zero slope at both ends, so neighbouring segments join without a kink: f =
    // 0.25 gives 0.156, f = 0.5 gives 0.5.
    const float t = f * f * (3 - 2 * f);
    return Hash1(i, seed) + (Hash1(i + 1, seed) - Hash1(i, seed)) * t;
}

// Sums four octaves of Noise, each half as strong and 2.1 times as fine as the last, with a seed
// of its own. The weights 0.5 to 0.0625 add up to 0.9375, and dividing by that sum keeps the
// result in [0, 1].
float Fbm(float x, int seed, bool ridged) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < 4; ++o) {
        float n = Noise(x, seed + o * 17);
        // Folding around 0.5 turns the middle of the range into sharp crests: 0.5 becomes 1, while
        // 0 and 1 both become 0.
        if (ridged) n = 1 - std::fabs(2 * n - 1);
        sum += n * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.1f;
    }
    return sum / norm;
}

// Gradient stops must be listed with t rising, and there must be at least two, because s[k + 1] is
// read even for the first row.
struct Stop {
    float t;
    Color c;
};

// Vertical gradient through colour stops (t from 0 at y0 to 1 at y1), one row at a time.
void Gradient(Image& img, float y0, float y1, std::initializer_list<Stop> stops) {
    const int r0 = std::max(0, static_cast<int>(y0)),
              r1 = std::min(img.Height(), static_cast<int>(std::ceil(y1)));
    const Stop* s = stops.begin();
    const std::size_t n = stops.size();
    for (int y = r0; y < r1; ++y) {
        const float t = (y + 0.5f - y0) / std::max(1.0f, y1 - y0);
        std::size_t k = 0;
        while (k + 2 < n && t > s[k + 1].t) ++k;
        // Clamping holds the end colours for rows outside the stops. In the dusk sky, t = 0.49
        // lies between the stops 0.38 and 0.6 and gives u = 0.5.
        const float u = std::clamp((t - s[k].t) / std::max(1e-4f, s[k + 1].t - s[k].t), 0.0f, 1.0f);
        Color c = Mix(s[k].c, s[k + 1].c, u);
        c.a = ClampByte(s[k].c.a + (s[k + 1].c.a - s[k].c.a) * u);
        img.FillRect(0, static_cast<float>(y), static_cast<float>(img.Width()), 1, c);
    }
}

// A band of soft haze centred on y.
void Mist(Image& img, float y, float half, Color c) {
    // The outer stops share c's colour with zero alpha, so the band thins out without changing
    // hue.
    Gradient(img, y - half, y + half, {{0, WithAlpha(c, 0)}, {0.5f, c}, {1, WithAlpha(c, 0)}});
}

// A mountain or hill line across the whole width, filled down to `bottom`.
void Ridge(Image& img, float baseY, float amp, float period, int seed, bool ridged, Color c,
           float bottom) {
    const float w = static_cast<float>(img.Width());
    Shape s;
    const float step = std::max(3.0f, w / 220);
    // Sampling begins one step off the left edge and ends past the right one, which keeps the
    // polygon's sides out of sight. At 1280 pixels the step is 5.8; the crest lies between baseY -
    // amp and baseY.
    for (float x = -step; x <= w + step; x += step)
        s.push_back({x, baseY - amp * Fbm(x / period, seed, ridged)});
    s.push_back({w + step, bottom});
    s.push_back({-step, bottom});
    FillShape(img, s, c);
}

// A smooth round glow (sun, moon, light through the mist), falling off with the square.
void Glow(Image& img, Vec2 c, float r, Color col, float strength) {
    const int x0 = std::max(0, static_cast<int>(c.x - r)),
              x1 = std::min(img.Width() - 1, static_cast<int>(c.x + r));
    const int y0 = std::max(0, static_cast<int>(c.y - r)),
              y1 = std::min(img.Height() - 1, static_cast<int>(c.y + r));
    // Strength 1 peaks at alpha 150, and half way out that leaves 150 * 0.25 = 37.5. Pixels whose
    // alpha would fall below 1 are skipped.
    const float peak = std::min(255.0f, 150 * strength);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d >= 1) continue;
            const float k = (1 - d) * (1 - d);
            if (k * peak >= 1) img.Blend(x, y, WithAlpha(col, k * peak));
        }
}

// ---- 0: dusk mountain temple -----------------------------------------------------------------

void Roof(Image& img, float cx, float y, float half, float thick, Color c) {
    // y is the roof's lower edge. The eave tips sit 1.1 thick above it, which curls them upwards,
    // and the flat ridge is 1.6 thick above it.
    FillShape(img,
              {{cx - half, y - thick * 1.1f},
               {cx - half * 0.82f, y},
               {cx + half * 0.82f, y},
               {cx + half, y - thick * 1.1f},
               {cx + half * 0.55f, y - thick * 0.75f},
               {cx + half * 0.2f, y - thick * 1.6f},
               {cx - half * 0.2f, y - thick * 1.6f},
               {cx - half * 0.55f, y - thick * 0.75f}},
              c);
}

// Stacks four storeys upwards from baseY, with y as the running height and half as the roof's half
// width. The first storey raises y by 47 * s and the others by 37 * s, so the spire starts 158 * s
// above baseY. half shrinks by a fifth each time: 46, 36.8, 29.4, 23.6, times s.
void PaintTemple(Image& img, float cx, float baseY, float s, Color dark, Color lamp) {
    float y = baseY;
    float half = 46 * s;
    img.FillRect(cx - half * 1.2f, y - 8 * s, half * 2.4f, 8 * s, dark);  // terrace
    for (int tier = 0; tier < 4; ++tier) {
        const float bodyH = (tier == 0 ? 30 : 20) * s;
        const float bodyHalf = half * 0.62f;
        img.FillRect(cx - bodyHalf, y - 8 * s - bodyH, bodyHalf * 2, bodyH, dark);
        for (int wdw = -1; wdw <= 1; ++wdw)
            img.FillRect(cx + wdw * bodyHalf * 0.55f - 3 * s, y - 8 * s - bodyH * 0.75f, 6 * s,
                         bodyH * 0.5f, lamp);
        y -= 8 * s + bodyH;
        Roof(img, cx, y + 2 * s, half, 9 * s, dark);
        y -= 9 * s;
        half *= 0.8f;
    }
    img.DrawLine({cx, y}, {cx, y - 34 * s}, 3 * s, dark);
    for (int i = 0; i < 4; ++i) img.FillEllipse(cx, y - 8 * s - i * 6 * s, 5 * s, 1.6f * s, dark);
}

// After sky, sun, clouds and birds comes the far ridge, then the cliff with the temple, then two
// nearer ridges that hide the cliff's foot. Each ridge sits lower on the screen and is darker than
// the one behind, which gives the depth.
void DuskTemple(Image& img, float sx, float sy, float h) {
    const float w = static_cast<float>(img.Width());
    Gradient(img, 0, h,
             {{0, Hex(0x16142e)},
              {0.38f, Hex(0x3e2450)},
              {0.6f, Hex(0x8a3e52)},
              {0.74f, Hex(0xc86a48)},
              {1, Hex(0x4a2a3a)}});
    const Vec2 sun{w * 0.66f, h * 0.6f};
    Glow(img, sun, 190 * sy, Hex(0xffa060), 1.0f);
    img.FillCircle(sun.x, sun.y, 48 * sy, Hex(0xffc880));
    Rng rng{7};
    for (int i = 0; i < 9; ++i) {  // long evening clouds
        const float y = h * rng.Range(0.12f, 0.5f), x = w * rng.Range(0, 1);
        img.FillEllipse(x, y, rng.Range(90, 220) * sx, rng.Range(4, 9) * sy, Hex(0xb0587a, 60));
    }
    for (int i = 0; i < 6; ++i) {  // birds
        const Vec2 b{sun.x + rng.Range(-220, 120) * sx, sun.y - rng.Range(60, 190) * sy};
        const float k = rng.Range(4, 7) * sx;
        img.DrawLine(b, b + Vec2{-k, -k * 0.5f}, 1.5f, Hex(0x2a1830, 200));
        img.DrawLine(b, b + Vec2{k, -k * 0.5f}, 1.5f, Hex(0x2a1830, 200));
    }
    Ridge(img, h * 0.66f, h * 0.2f, 260 * sx, 3, true, Hex(0x5a3052), h);
    Mist(img, h * 0.66f, 30 * sy, Hex(0xd07a70, 70));
    // The temple crowns a cliff on the left.
    const float cx = w * 0.28f, top = h * 0.5f;
    FillShape(img,
              {{cx - 150 * sx, h},
               {cx - 110 * sx, top + 40 * sy},
               {cx - 70 * sx, top + 4 * sy},
               {cx + 80 * sx, top},
               {cx + 120 * sx, top + 30 * sy},
               {cx + 170 * sx, h}},
              Hex(0x2a1830));
    PaintTemple(img, cx, top + 2 * sy, sy, Hex(0x1e1226), Hex(0xffa850, 190));
    Ridge(img, h * 0.78f, h * 0.1f, 180 * sx, 11, false, Hex(0x3a2040), h);
    Ridge(img, h * 0.9f, h * 0.08f, 120 * sx, 21, false, Hex(0x1e1226), h);
    for (int i = 0; i < 18; ++i) {  // pines on the near hills
        const float x = w * rng.Range(0, 1), y = h * rng.Range(0.86f, 0.93f),
                    t = rng.Range(20, 44) * sy;
        FillShape(img, {{x, y - t}, {x + t * 0.3f, y}, {x - t * 0.3f, y}}, Hex(0x160c1c));
    }
}

// ---- 1: rocky canyon at noon -----------------------------------------------------------------

void Mesa(Image& img, float x0, float x1, float top, float bottom, Color c) {
    // The foot spreads by 0.35 of the height on each side, 35 pixels for a height of 100. The 8 by
    // 6 bevel is not scaled, so the top has to be wider than 16 pixels or its corners cross.
    const float slope = (bottom - top) * 0.35f;
    FillShape(img,
              {{x0 - slope, bottom},
               {x0, top + 6},
               {x0 + 8, top},
               {x1 - 8, top},
               {x1, top + 6},
               {x1 + slope, bottom}},
              c);
}

void Canyon(Image& img, float sx, float sy, float h) {
    const float w = static_cast<float>(img.Width());
    Gradient(
        img, 0, h,
        {{0, Hex(0x3a5e80)}, {0.45f, Hex(0x6e8aa0)}, {0.7f, Hex(0xa0a8a6)}, {1, Hex(0x8a7060)}});
    Glow(img, {w * 0.16f, h * 0.1f}, 200 * sy, Hex(0xfff4d8), 0.9f);
    img.FillCircle(w * 0.16f, h * 0.1f, 26 * sy, Hex(0xfffaf0));
    Rng rng{11};
    for (int i = 0; i < 5; ++i) {  // cumulus
        const float cx = w * rng.Range(0.25f, 1.0f), cy = h * rng.Range(0.1f, 0.3f),
                    s = rng.Range(0.7f, 1.3f);
        // The puffs are partly clear, so the cloud is densest where they pile up. Their radii use
        // sy alone, which keeps them round.
        for (int p = 0; p < 7; ++p) {
            const float px = cx + rng.Range(-70, 70) * s * sx, py = cy + rng.Range(-12, 6) * s * sy;
            img.FillCircle(px, py, rng.Range(18, 34) * s * sy, Hex(0xe8eef0, 150));
        }
        img.FillEllipse(cx, cy + 10 * s * sy, 90 * s * sx, 10 * s * sy, Hex(0xb8c8d4, 120));
    }
    // Far mesas in the haze.
    for (int i = 0; i < 6; ++i) {
        const float x0 = w * (i / 6.0f + rng.Range(-0.04f, 0.02f));
        Mesa(img, x0, x0 + w * rng.Range(0.08f, 0.16f), h * rng.Range(0.42f, 0.52f), h * 0.66f,
             Hex(0xa89088));
    }
    Mist(img, h * 0.62f, 40 * sy, Hex(0xc8c0b8, 90));
    // Canyon walls with strata that follow their outline.
    const Color bands[] = {Hex(0x9a5c40), Hex(0x8a4e36), Hex(0xa0684a), Hex(0x7e4630),
                           Hex(0x6e3e2a)};
    // The same seed and period repeat one crest line five times, each 0.045 h lower (32 pixels at
    // 720). Every pass fills down to h and covers the previous one, leaving only a strip of it as
    // a stratum.
    for (int b = 0; b < 5; ++b)
        Ridge(img, h * (0.6f + b * 0.045f), h * 0.14f, 300 * sx, 5, false, bands[b], h);
    Mist(img, h * 0.78f, 26 * sy, Hex(0xd8b898, 60));
    // Hoodoos framing the sides: tapering stone columns under wider cap rocks.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 2; ++i) {
            const float x = side == 0 ? w * (0.04f + i * 0.09f) : w * (0.95f - i * 0.1f);
            const float top = h * rng.Range(0.32f, 0.46f), half = rng.Range(18, 28) * sx;
            Shape column;
            for (int k = 0; k <= 8; ++k) {  // wavy left edge going down
                const float t = k / 8.0f;
                column.push_back({x - half * (0.7f + 0.9f * t * t) + std::sin(t * 9 + i) * 5 * sx,
                                  top + (h - top) * t});
            }
            // The right edge is walked back up, so the points run round the column in one
            // direction instead of crossing over.
            for (int k = 8; k >= 0; --k) {
                const float t = k / 8.0f;
                column.push_back(
                    {x + half * (0.7f + 1.1f * t * t) + std::sin(t * 7 + i * 2) * 5 * sx,
                     top + (h - top) * t});
            }
            FillShape(img, column, Hex(0x5e3828));
            for (int band = 1; band < 6; ++band) {
                // The width formula is the sum of the column's two half widths at the same t, so
                // the stripes widen with the stone: 1.4 half would fit the very top, and band 5
                // gets about 2.6 half.
                const float y = top + (h - top) * band / 6.5f, t = band / 6.5f;
                img.FillRect(x - half * (0.7f + 0.9f * t * t), y, half * (1.4f + 2.0f * t * t),
                             3 * sy, Hex(0x4a2a1e, 150));
            }
            FillShape(img,
                      {{x - half * 1.6f, top + 4 * sy},
                       {x - half * 1.2f, top - 12 * sy},
                       {x + half * 0.2f, top - 18 * sy},
                       {x + half * 1.5f, top - 8 * sy},
                       {x + half * 1.4f, top + 6 * sy}},
                      Hex(0x4a2a20));
        }
    }
    // Painted last, so the near ground hides the feet of the hoodoos.
    Ridge(img, h * 0.92f, h * 0.05f, 90 * sx, 31, false, Hex(0x4a2e22), h);
}

// ---- 2: night city rooftop -------------------------------------------------------------------

void Skyline(Image& img, Rng& rng, float baseY, float minH, float maxH, float minW, float maxW,
             Color body, Color lit, float litChance, float sx, float sy, bool antennas) {
    const float w = static_cast<float>(img.Width());
    // Buildings are laid side by side until the right edge is passed; the random negative start
    // cuts the first one off at an irregular place. minW has to be above 0, or x might stop
    // moving.
    for (float x = -rng.Range(0, 40) * sx; x < w;) {
        const float bw = rng.Range(minW, maxW) * sx, bh = rng.Range(minH, maxH) * sy;
        const float top = baseY - bh;
        img.FillRect(x, top, bw - 2 * sx, bh + 4, body);
        if (rng.Next() < 0.3f) img.FillRect(x + bw * 0.2f, top - 10 * sy, bw * 0.5f, 10 * sy, body);
        const float cell = 9 * sx;
        // Each window cell takes a draw, and a lit one takes another for its alpha. How many cells
        // fit depends on sx and sy, so a picture of other proportions can get different buildings
        // from here on.
        for (float wy = top + 8 * sy; wy < baseY - 6 * sy; wy += cell * 1.4f)
            for (float wx = x + 5 * sx; wx < x + bw - 8 * sx; wx += cell)
                if (rng.Next() < litChance)
                    img.FillRect(wx, wy, 4 * sx, 5 * sy, WithAlpha(lit, rng.Range(110, 220)));
        // With antennas false no number is drawn either, because && stops early.
        if (antennas && rng.Next() < 0.35f) {
            const float ax = x + bw * 0.5f, ah = rng.Range(20, 50) * sy;
            img.DrawLine({ax, top}, {ax, top - ah}, 2 * sx, body);
            img.FillCircle(ax, top - ah, 2.5f * sy, Hex(0xff3030));
            img.FillCircle(ax, top - ah, 6 * sy, Hex(0xff3030, 60));
        }
        x += bw;
    }
}

// Two skylines with violet haze between them make the depth: the far one is paler with few bluish
// windows, the near one darker, taller and about twice as densely lit in yellow. The stars come
// before the moon, whose disc hides those behind it.
void NightCity(Image& img, float sx, float sy, float h) {
    const float w = static_cast<float>(img.Width());
    Gradient(
        img, 0, h,
        {{0, Hex(0x04050c)}, {0.55f, Hex(0x111630)}, {0.8f, Hex(0x2e2448)}, {1, Hex(0x1a1428)}});
    Rng rng{23};
    for (int i = 0; i < 160; ++i) {
        const float x = w * rng.Next(), y = h * rng.Next() * 0.6f;
        img.FillCircle(x, y, rng.Range(0.5f, 1.4f) * sy,
                       WithAlpha(Hex(0xe8ecff), rng.Range(80, 230)));
    }
    const Vec2 moon{w * 0.8f, h * 0.18f};
    Glow(img, moon, 120 * sy, Hex(0xb8c0e0), 0.9f);
    img.FillCircle(moon.x, moon.y, 40 * sy, Hex(0xe8e4d0));
    for (int i = 0; i < 5; ++i)
        img.FillCircle(moon.x + rng.Range(-24, 20) * sy, moon.y + rng.Range(-22, 20) * sy,
                       rng.Range(4, 9) * sy, Hex(0xc8c2ae, 150));
    Skyline(img, rng, h * 0.78f, 120, 300, 40, 90, Hex(0x1a2038), Hex(0x8090c0), 0.12f, sx, sy,
            false);
    Mist(img, h * 0.76f, 40 * sy, Hex(0x5a3a7a, 70));
    Skyline(img, rng, h * 0.9f, 140, 380, 60, 140, Hex(0x0e1224), Hex(0xffd890), 0.25f, sx, sy,
            true);
    // Near rooftop furniture: a water tank on stilts and a sign frame.
    const Color near = Hex(0x06070e);
    const float tx = w * 0.12f, ty = h * 0.7f;
    img.FillRect(tx - 40 * sx, ty - 70 * sy, 80 * sx, 70 * sy, near);
    FillShape(img,
              {{tx - 46 * sx, ty - 70 * sy}, {tx, ty - 100 * sy}, {tx + 46 * sx, ty - 70 * sy}},
              near);
    for (float lx : {-34.0f, 0.0f, 34.0f})
        img.DrawLine({tx + lx * sx, ty}, {tx + lx * 1.2f * sx, h}, 5 * sx, near);
    img.DrawLine({tx - 38 * sx, ty + 40 * sy}, {tx + 38 * sx, ty + 80 * sy}, 3 * sx, near);
    const float bx = w * 0.86f;
    img.FillRect(bx - 90 * sx, h * 0.62f, 180 * sx, 70 * sy, near);
    img.FillRect(bx - 84 * sx, h * 0.62f + 6 * sy, 168 * sx, 58 * sy, Hex(0x3a1030));
    img.FillRect(bx - 70 * sx, h * 0.62f + 22 * sy, 140 * sx, 8 * sy, Hex(0xff5aa0, 150));
    img.FillRect(bx - 70 * sx, h * 0.62f + 38 * sy, 96 * sx, 8 * sy, Hex(0x5ad0ff, 150));
    for (float lx : {-70.0f, 70.0f})
        img.DrawLine({bx + lx * sx, h * 0.62f + 70 * sy}, {bx + lx * sx, h}, 6 * sx, near);
    // Laid over everything to sink the foot of the scene into the dark; the two stops differ only
    // in alpha.
    Gradient(img, h * 0.82f, h, {{0, Hex(0x06070e, 0)}, {1, Hex(0x06070e, 200)}});
}

// ---- 3: misty bamboo forest ------------------------------------------------------------------

void Stalks(Image& img, Rng& rng, int count, float minW, float maxW, Color c, float leafChance,
            float sx, float sy, float h, bool edgesOnly) {
    const float w = static_cast<float>(img.Width());
    const Color node = Shade(c, 0.7f), light = Mix(c, Hex(0xe0f0d0), 0.18f);
    for (int i = 0; i < count; ++i) {
        float x = w * rng.Next();
        // The first draw for x is replaced here by a place in the outer 16% on either side, so the
        // roots leave the middle of the picture free.
        if (edgesOnly)
            x = rng.Next() < 0.5f ? w * rng.Range(-0.02f, 0.16f) : w * rng.Range(0.84f, 1.02f);
        const float sw = rng.Range(minW, maxW) * sx, lean = rng.Range(-0.04f, 0.04f) * h;
        // Both ends lie 4 pixels beyond the scene's height, so the capsule's round caps do not
        // show within it.
        FillShape(img, CapsuleShape({x, h + 4}, {x + lean, -4}, sw * 0.5f, sw * 0.5f), c);
        FillShape(img,
                  CapsuleShape({x - sw * 0.22f, h + 4}, {x + lean - sw * 0.22f, -4}, sw * 0.12f,
                               sw * 0.12f),
                  light);
        for (float y = h - rng.Range(10, 70) * sy; y > 0; y -= rng.Range(60, 110) * sy) {
            // Follows the leaning stalk: no shift at the foot (y = h), all of lean at the top (y =
            // 0).
            const float nx = x + lean * (1 - y / h);
            img.FillRect(nx - sw * 0.6f, y, sw * 1.2f, std::max(1.5f, 3 * sy), node);
            if (rng.Next() < leafChance) {
                for (int l = 0; l < 3; ++l) {
                    const float dir = rng.Next() < 0.5f ? -1.0f : 1.0f,
                                len = rng.Range(26, 52) * sx;
                    const Vec2 a{nx, y}, tip{nx + dir * len, y + rng.Range(6, 30) * sy};
                    // A leaf is a slim blade with four corners: the node, a drooping tip, and two
                    // points 5 units above and 4 below the middle.
                    const Vec2 mid = (a + tip) * 0.5f;
                    FillShape(img, {a, mid + Vec2{0, -5 * sy}, tip, mid + Vec2{0, 4 * sy}}, c);
                }
            }
        }
    }
}

// Three layers of bamboo, from 60 thin pale stalks to 34 and then 8 thick dark ones, are separated
// by haze. The gate goes in after the first haze, so the middle layer can stand in front of it.
void BambooForest(Image& img, float sx, float sy, float h) {
    const float w = static_cast<float>(img.Width());
    Gradient(
        img, 0, h,
        {{0, Hex(0x34483e)}, {0.55f, Hex(0x6e8878)}, {0.85f, Hex(0x8ea292)}, {1, Hex(0x6a7e6c)}});
    Glow(img, {w * 0.55f, h * 0.2f}, 260 * sy, Hex(0xe8f0d8), 0.8f);
    Rng rng{41};
    Stalks(img, rng, 60, 3, 6, Hex(0x7a9484), 0.1f, sx, sy, h, false);
    Mist(img, h * 0.62f, 120 * sy, Hex(0xd0dcd0, 90));
    // A wooden gate far down the path.
    const float gx = w * 0.5f, gy = h * 0.8f;
    const Color wood = Hex(0x4a5a50);
    for (float side : {-1.0f, 1.0f})
        img.FillRect(gx + side * 80 * sx - 6 * sx, gy - 150 * sy, 12 * sx, 150 * sy, wood);
    FillShape(img,
              {{gx - 120 * sx, gy - 160 * sy},
               {gx + 120 * sx, gy - 160 * sy},
               {gx + 104 * sx, gy - 146 * sy},
               {gx - 104 * sx, gy - 146 * sy}},
              wood);
    img.FillRect(gx - 96 * sx, gy - 128 * sy, 192 * sx, 9 * sy, wood);
    Stalks(img, rng, 34, 7, 12, Hex(0x4a6a52), 0.35f, sx, sy, h, false);
    Mist(img, h * 0.78f, 90 * sy, Hex(0xd8e4d8, 80));
    Stalks(img, rng, 8, 20, 30, Hex(0x1e3424), 0.6f, sx, sy, h, true);
    Gradient(img, h * 0.86f, h, {{0, Hex(0xc8d8c8, 0)}, {1, Hex(0xc8d8c8, 90)}});
}

// ---- grounds ---------------------------------------------------------------------------------

// Flagstones drawn in perspective towards a point high above the middle of the screen.
void Flagstones(Image& img, Rng& rng, Color base, float jitter, Color joint) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    const Vec2 vp{w * 0.5f, -h * 2.2f};
    // x0 is a position on the top edge; lower down it moves away from the middle along the line
    // from vp. At y = 0 the factor is 1, at y = h it is 3.2 / 2.2 = 1.45.
    auto atY = [&](float x0, float y) { return vp.x + (x0 - vp.x) * (y - vp.y) / (0 - vp.y); };
    constexpr int kRows = 6, kCols = 14;
    for (int row = 0; row < kRows; ++row) {
        // The power above 1 makes near rows taller: the first takes 8% of the height, the sixth
        // 23%.
        const float y0 = h * std::pow(static_cast<float>(row) / kRows, 1.4f);
        const float y1 = h * std::pow(static_cast<float>(row + 1) / kRows, 1.4f);
        const float offset = (row % 2) * 0.5f;
        // The extra columns fill what the half-stone offset opens up: in row 1, column 0 starts at
        // w / 28 on the top edge, and column -1 covers the gap to its left.
        for (int col = -3; col < kCols + 3; ++col) {
            const float xa = w * (col + offset) / kCols, xb = w * (col + 1 + offset) / kCols;
            const Color c = Shade(base, 1 + rng.Range(-jitter, jitter));
            FillShape(img,
                      {{atY(xa, y0), y0}, {atY(xb, y0), y0}, {atY(xb, y1), y1}, {atY(xa, y1), y1}},
                      c);
            img.DrawLine({atY(xa, y0), y0}, {atY(xa, y1), y1}, 1.6f, joint);
        }
        img.FillRect(0, y1 - 1, w, 2, joint);
    }
}

void GroundDusk(Image& img, float sx) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    Gradient(img, 0, h, {{0, Hex(0x4a3848)}, {1, Hex(0x1e1622)}});
    Rng rng{101};
    Flagstones(img, rng, Hex(0x3e2e3c), 0.12f, Hex(0x1a1220, 150));
    Gradient(img, 0, h,
             {{0, Hex(0xff9060, 40)}, {0.4f, Hex(0xff9060, 0)}, {1, Hex(0x0a060c, 150)}});
    img.FillRect(0, 0, w, 3 * sx, Hex(0x9a7078));
    img.FillRect(0, 3 * sx, w, 2 * sx, Hex(0x2a1c28, 160));
}

void GroundCanyon(Image& img, float sx) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    Gradient(img, 0, h, {{0, Hex(0x8e6a4c)}, {1, Hex(0x4a3020)}});
    Rng rng{202};
    for (int i = 0; i < 40; ++i) {  // sand drifts
        const float x = w * rng.Next(), y = h * rng.Range(0.1f, 1.0f);
        img.FillEllipse(x, y, rng.Range(40, 140) * sx, rng.Range(3, 8) * sx, Hex(0xa88260, 70));
    }
    for (int i = 0; i < 14; ++i) {  // cracks
        Vec2 p{w * rng.Next(), h * rng.Range(0.15f, 0.9f)};
        for (int s = 0; s < 5; ++s) {
            const Vec2 q = p + Vec2{rng.Range(-30, 30) * sx, rng.Range(2, 12) * sx};
            img.DrawLine(p, q, 1.5f, Hex(0x3a2416, 170));
            p = q;
        }
    }
    for (int i = 0; i < 60; ++i) {  // pebbles, bigger nearer the front
        // y / h enlarges the pebble with nearness: before the random factor the radius is 2.4
        // units at 8% of the height and 7 at the front.
        const float y = h * rng.Range(0.08f, 1.0f),
                    r = (2 + 5 * y / h) * rng.Range(0.6f, 1.3f) * sx;
        const float x = w * rng.Next();
        img.FillEllipse(x, y, r * 1.4f, r, Hex(0x5a4030));
        img.FillEllipse(x - r * 0.3f, y - r * 0.3f, r * 0.7f, r * 0.4f, Hex(0xb08c6c, 150));
    }
    // Shades what is already drawn; the edge strips follow, so they keep their full brightness.
    Gradient(img, 0, h, {{0, Hex(0x000000, 0)}, {1, Hex(0x1a0e08, 140)}});
    img.FillRect(0, 0, w, 3 * sx, Hex(0xb89070));
    img.FillRect(0, 3 * sx, w, 2 * sx, Hex(0x4a3020, 140));
}

void GroundRooftop(Image& img, float sx) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    Gradient(img, 0, h, {{0, Hex(0x363848)}, {1, Hex(0x14151c)}});
    Rng rng{303};
    Flagstones(img, rng, Hex(0x2e303e), 0.06f, Hex(0x101118, 140));
    for (int i = 0; i < 8; ++i) {  // tar seams
        Vec2 p{w * rng.Next(), h * rng.Range(0.2f, 0.9f)};
        for (int s = 0; s < 6; ++s) {
            const Vec2 q = p + Vec2{rng.Range(20, 60) * sx, rng.Range(-6, 6) * sx};
            img.DrawLine(p, q, 3 * sx, Hex(0x0c0c12, 170));
            p = q;
        }
    }
    for (int i = 0; i < 5; ++i) {  // puddles with the city's glow in them
        const float x = w * rng.Next(), y = h * rng.Range(0.35f, 0.9f);
        img.FillEllipse(x, y, rng.Range(40, 90) * sx, rng.Range(5, 10) * sx, Hex(0x3a3a6a, 140));
        img.FillEllipse(x + 10 * sx, y - 2 * sx, rng.Range(10, 30) * sx, 2 * sx, Hex(0xff5aa0, 90));
    }
    img.FillRect(0, 0, w, 6 * sx, Hex(0x5a5c72));  // parapet edge
    img.FillRect(0, 6 * sx, w, 3 * sx, Hex(0x101118, 180));
}

void GroundForest(Image& img, float sx) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    Gradient(img, 0, h, {{0, Hex(0x3e4a32)}, {1, Hex(0x1a2214)}});
    Rng rng{404};
    for (int i = 0; i < 50; ++i) {  // moss
        const float x = w * rng.Next(), y = h * rng.Range(0.05f, 1.0f);
        img.FillEllipse(x, y, rng.Range(30, 110) * sx, rng.Range(4, 12) * sx, Hex(0x4e6a34, 90));
    }
    for (int i = 0; i < 26; ++i) {  // stepping stones
        const float y = h * rng.Range(0.15f, 1.0f), r = (6 + 10 * y / h) * sx;
        const float x = w * rng.Next();
        img.FillEllipse(x, y, r * 1.8f, r * 0.7f, Hex(0x525a4e));
        img.FillEllipse(x - r * 0.4f, y - r * 0.2f, r * 1.0f, r * 0.3f, Hex(0x7a8474, 140));
    }
    for (int i = 0; i < 40; ++i) {  // fallen leaves
        const float x = w * rng.Next(), y = h * rng.Range(0.1f, 1.0f);
        img.FillEllipse(x, y, 4 * sx, 1.6f * sx, Hex(0x8a8a3a, 160));
    }
    Gradient(img, 0, h, {{0, Hex(0x000000, 0)}, {1, Hex(0x080c06, 150)}});
    img.FillRect(0, 0, w, 3 * sx, Hex(0x6a7a50));
    for (float x = 0; x < w; x += rng.Range(4, 10) * sx) {  // grass tufts on the edge
        const float t = rng.Range(5, 14) * sx;
        FillShape(
            img,
            {{x - 2 * sx, 3 * sx}, {x + rng.Range(-3, 3) * sx, 3 * sx - t}, {x + 2 * sx, 3 * sx}},
            Hex(0x5a7040));
    }
}

}  // namespace

// Both sizes are raised to at least 1, so zero or negative requests still give an image, and the
// raised height is the one that sets the scale.
std::shared_ptr<Image> PaintBackground(int stage, int w, int h) {
    auto img = std::make_shared<Image>(std::max(1, w), std::max(1, h), Hex(0x000000));
    PaintBackgroundOnto(*img, stage, img->Height());
    return img;
}

// Lays the scene out over h rows of an image that may have another height, while the width comes
// from the image itself. At 1920 wide with h = 1080, sx and sy are both 1.5.
void PaintBackgroundOnto(Image& img, int stage, int h) {
    const float sx = img.Width() / 1280.0f, sy = h / 720.0f, fh = static_cast<float>(h);
    // The double remainder also maps negative stages: -1 becomes kStageCount - 1. Index 3 and
    // anything above it would go to default.
    switch (((stage % kStageCount) + kStageCount) % kStageCount) {
        case 0:
            DuskTemple(img, sx, sy, fh);
            break;
        case 1:
            Canyon(img, sx, sy, fh);
            break;
        case 2:
            NightCity(img, sx, sy, fh);
            break;
        default:
            BambooForest(img, sx, sy, fh);
            break;
    }
}

// Wraps the stage as PaintBackgroundOnto does, so one number gives a matching pair. Only the width
// sets the scale here: the ground functions use sx for thicknesses too and place things down the
// image by fractions of its height.
std::shared_ptr<Image> PaintGround(int stage, int w, int h) {
    auto img = std::make_shared<Image>(std::max(1, w), std::max(1, h), Hex(0x000000));
    const float sx = img->Width() / 1280.0f;
    switch (((stage % kStageCount) + kStageCount) % kStageCount) {
        case 0:
            GroundDusk(*img, sx);
            break;
        case 1:
            GroundCanyon(*img, sx);
            break;
        case 2:
            GroundRooftop(*img, sx);
            break;
        default:
            GroundForest(*img, sx);
            break;
    }
    return img;
}

}  // namespace content
