/*
 * Draws button symbols as alpha shapes. PaintHudIcon hands back a deferred image whose painter
 * runs PaintIcon, which picks one drawing function; that function adds and cuts parts on an
 * IconCanvas, and Finish turns the resulting alpha into the white image. Parts act in call order:
 * a cut only removes what is already there, and a later part can fill the hole again.
 */
#include "content/art/HudIconPainter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace content {

using ember::Color;
using ember::Image;
using ember::Vec2;

namespace {

constexpr Color kOn{255, 255, 255, 255};
constexpr float kPi = 3.14159265f;

// Shapes are given in units of the icon's size (0..1). A part can also cut away what was drawn
// before it, so gaps between fingers or inside outlines stay transparent.
class IconCanvas {
  public:
    explicit IconCanvas(int px) : add_(px, px), s_(static_cast<float>(px)) {}

    void Poly(std::vector<Vec2> pts, bool cut = false) {
        for (Vec2& p : pts) p = p * s_;
        Paint(cut, [&](Image& img) { img.FillPolygon(pts, kOn); });
    }
    void Circle(float x, float y, float r, bool cut = false) {
        Paint(cut, [&](Image& img) { img.FillCircle(x * s_, y * s_, r * s_, kOn); });
    }
    void Line(Vec2 a, Vec2 b, float width, bool cut = false) {
        Paint(cut, [&](Image& img) { img.DrawLine(a * s_, b * s_, width * s_, kOn); });
    }
    void Ring(float x, float y, float r, float width) {
        add_.StrokeEllipse(x * s_, y * s_, r * s_, r * s_, width * s_, kOn);
    }
    void RoundRect(float x0, float y0, float x1, float y1, float r, bool cut = false) {
        std::vector<Vec2> pts;
        const Vec2 corners[] = {
            {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= 4; ++i) {
                // Each corner sweeps a quarter turn in five points, clockwise on screen, starting
                // from straight up at the top right. r may be at most half the shorter side, or
                // the corner centres cross.
                const float a = (-90 + c * 90 + i * 22.5f) * kPi / 180;
                pts.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * r);
            }
        Poly(pts, cut);
    }

    // Takes over just the alpha and writes pure white as the colour, so soft edge pixels tint like
    // the inside.
    std::shared_ptr<Image> Finish() const {
        auto out = std::make_shared<Image>(add_.Width(), add_.Height());
        for (int y = 0; y < add_.Height(); ++y)
            for (int x = 0; x < add_.Width(); ++x)
                if (const int a = add_.At(x, y).a; a > 0)
                    out->Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(a)});
        return out;
    }

  private:
    // A cut is drawn on a blank mask first, so its soft edge scales the existing alpha instead of
    // painting over it. Mask alpha 128 turns 255 into 127, and 255 clears the pixel.
    template <typename Draw>
    void Paint(bool cut, Draw draw) {
        if (!cut) {
            draw(add_);
            return;
        }
        Image mask(add_.Width(), add_.Height());
        draw(mask);
        for (int y = 0; y < add_.Height(); ++y)
            for (int x = 0; x < add_.Width(); ++x)
                if (const int m = mask.At(x, y).a; m > 0) {
                    const int a = add_.At(x, y).a * (255 - m) / 255;
                    add_.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(a)});
                }
    }

    Image add_;
    float s_;
};

void Arrow(IconCanvas& c, bool right) {
    std::vector<Vec2> pts = {{0.16f, 0.5f},  {0.5f, 0.16f}, {0.5f, 0.36f}, {0.84f, 0.36f},
                             {0.84f, 0.64f}, {0.5f, 0.64f}, {0.5f, 0.84f}};
    // The outline points left; mirroring x moves the tip from 0.16 to 0.84.
    if (right)
        for (Vec2& p : pts) p.x = 1 - p.x;
    c.Poly(pts);
}

void Fist(IconCanvas& c) {
    for (int i = 0; i < 4; ++i) {  // knuckles
        const float x = 0.27f + i * 0.15f;
        c.RoundRect(x - 0.07f, 0.2f, x + 0.07f, 0.52f, 0.07f);
    }
    c.RoundRect(0.2f, 0.36f, 0.8f, 0.74f, 0.1f);         // palm
    // The 0.2 wide cut has to precede the 0.13 wide thumb, which leaves a clear band of about
    // 0.035 along each side of it.
    c.Line({0.28f, 0.56f}, {0.62f, 0.56f}, 0.2f, true);  // room for the thumb
    c.Line({0.28f, 0.56f}, {0.6f, 0.56f}, 0.13f);        // thumb
    for (int i = 1; i < 4; ++i) {                        // gaps between fingers
        // Midway between neighbouring knuckles: centres 0.27 and 0.42 give 0.345. The cuts reach y
        // = 0.42, past the palm's top at 0.36, so they must follow the palm or it would fill them
        // again.
        const float x = 0.195f + i * 0.15f;
        c.Line({x, 0.22f}, {x, 0.42f}, 0.025f, true);
    }
    c.RoundRect(0.3f, 0.76f, 0.7f, 0.88f, 0.03f);  // wrist
}

void Shield(IconCanvas& c) {
    // The argument shrinks the shield: at 0.07 the tip rises from y = 0.9 to 0.83 and the
    // shoulders move in to x = 0.25 and 0.75.
    auto outline = [](float in) {
        std::vector<Vec2> pts;
        pts.push_back({0.5f, 0.12f + in * 0.8f});
        pts.push_back({0.82f - in, 0.22f + in * 0.6f});
        for (int i = 0; i <= 8; ++i) {  // curved sides meeting at the point
            const float t = i / 8.0f;
            // Squaring t keeps the side near the shoulder at first and bends it in towards the
            // tip: halfway down the full-size outline, x has only gone from 0.82 to 0.74.
            const float x = (0.82f - in) + (0.5f - (0.82f - in)) * t * t;
            pts.push_back({x, 0.22f + in * 0.6f + (0.68f - in * 1.6f) * t});
        }
        // Back up the left side without 8 and 0: the tip is there already and the shoulder is
        // added after the loop.
        for (int i = 7; i >= 1; --i) {
            const float t = i / 8.0f;
            const float x = (0.18f + in) + (0.5f - (0.18f + in)) * t * t;
            pts.push_back({x, 0.22f + in * 0.6f + (0.68f - in * 1.6f) * t});
        }
        pts.push_back({0.18f + in, 0.22f + in * 0.6f});
        return pts;
    };
    c.Poly(outline(0));
    // Clearing the 0.07 outline leaves a rim; the smaller fill after it keeps a gap to that rim.
    c.Poly(outline(0.07f), true);
    c.Poly(outline(0.12f));
}

void Bolt(IconCanvas& c) {
    c.Poly({{0.58f, 0.08f},
            {0.24f, 0.54f},
            {0.47f, 0.54f},
            {0.38f, 0.92f},
            {0.76f, 0.42f},
            {0.53f, 0.42f},
            {0.66f, 0.08f}});
}

void Swirl(IconCanvas& c) {
    Vec2 prev{};
    for (int i = 0; i <= 48; ++i) {
        const float t = i / 48.0f;
        // 1.3 turns outwards, with the radius growing from 0.05 to 0.37.
        const float a = t * 2.6f * kPi, r = 0.05f + 0.32f * t;
        const Vec2 p{0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r};
        if (i > 0) c.Line(prev, p, 0.05f + 0.07f * t);
        prev = p;
    }
    c.Circle(0.2f, 0.2f, 0.04f);
    c.Circle(0.82f, 0.8f, 0.035f);
}

void Orb(IconCanvas& c) {
    // A thrown ball: the orb in its halo with speed lines behind it.
    c.Circle(0.6f, 0.5f, 0.2f);
    c.Ring(0.6f, 0.5f, 0.29f, 0.045f);
    c.Circle(0.54f, 0.44f, 0.055f, true);  // glint
    c.Line({0.1f, 0.5f}, {0.24f, 0.5f}, 0.06f);
    c.Line({0.16f, 0.32f}, {0.3f, 0.36f}, 0.05f);
    c.Line({0.16f, 0.68f}, {0.3f, 0.64f}, 0.05f);
}

void Beam(IconCanvas& c) {
    // A beam widening to the right into a burst, with speed lines along it.
    c.Poly({{0.1f, 0.45f}, {0.66f, 0.3f}, {0.66f, 0.7f}, {0.1f, 0.55f}});
    c.Circle(0.68f, 0.5f, 0.22f);
    c.Circle(0.1f, 0.5f, 0.05f);
    // Comes after the wedge and the burst so that it cuts through both; the 0.06 dot in the 0.1
    // hole leaves a clear ring.
    c.Circle(0.66f, 0.5f, 0.1f, true);
    c.Circle(0.66f, 0.5f, 0.06f);
    c.Line({0.12f, 0.26f}, {0.42f, 0.22f}, 0.05f);
    c.Line({0.12f, 0.74f}, {0.42f, 0.78f}, 0.05f);
}

void Pause(IconCanvas& c) {
    c.RoundRect(0.26f, 0.2f, 0.42f, 0.8f, 0.04f);
    c.RoundRect(0.58f, 0.2f, 0.74f, 0.8f, 0.04f);
}

Image PaintIcon(HudIcon icon, int px) {
    IconCanvas c(px);
    switch (icon) {
        case HudIcon::Left:
            Arrow(c, false);
            break;
        case HudIcon::Right:
            Arrow(c, true);
            break;
        case HudIcon::Punch:
            Fist(c);
            break;
        case HudIcon::Block:
            Shield(c);
            break;
        case HudIcon::Charge:
            Bolt(c);
            break;
        case HudIcon::Teleport:
            Swirl(c);
            break;
        case HudIcon::SmallOrb:
            Orb(c);
            break;
        case HudIcon::BigBeam:
            Beam(c);
            break;
        case HudIcon::Pause:
            Pause(c);
            break;
    }
    return std::move(*c.Finish());
}

}  // namespace

std::shared_ptr<Image> PaintHudIcon(HudIcon icon, int px) {
    px = std::max(8, px);
    // The captures are copies because the painter can run after this call has returned. Clamping
    // px beforehand keeps the announced size equal to the painted one.
    return Image::Deferred(px, px, [icon, px] { return PaintIcon(icon, px); });
}

}  // namespace content
