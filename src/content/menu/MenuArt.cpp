#include "content/menu/MenuArt.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "content/art/FighterLook.hpp"
#include "content/art/FighterPainter.hpp"

namespace content {

using ember::Color;
using ember::Image;
using ember::Vec2;

namespace {

template <class Paint>
std::shared_ptr<Image> Cached(std::map<int, std::weak_ptr<Image>>& cache, int n, Paint paint) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (auto image = cache[n].lock()) return image;
    auto image = paint();
    cache[n] = image;
    return image;
}

// The smallest box holding every pixel that is not (nearly) clear.
struct Box {
    int x0, y0, x1, y1;
};
Box OpaqueBox(const Image& img, int rows) {
    Box b{img.Width(), img.Height(), -1, -1};
    for (int y = 0; y < std::min(rows, img.Height()); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).a > 24) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

Color Mix(Color a, Color b, float t) {
    auto lerp = [t](int x, int y) { return static_cast<uint8_t>(x + (y - x) * t); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

}  // namespace

std::shared_ptr<Image> FighterStandingArt(int n) {
    static std::map<int, std::weak_ptr<Image>> cache;
    return Cached(cache, n, [n] {
        // Cut to the figure, so a portrait fills its frame whatever the fighter's size.
        const auto frame = PaintFighterFrame(LookFor(n), Pose::Idle, 0);
        const Box b = OpaqueBox(*frame, frame->Height());
        if (b.x1 < b.x0) return frame;
        constexpr int kPad = 3;
        auto out = std::make_shared<Image>(b.x1 - b.x0 + 1 + 2 * kPad, b.y1 - b.y0 + 1 + 2 * kPad);
        out->Draw(*frame, kPad - b.x0, kPad - b.y0);
        return out;
    });
}

// The top of the face: the first row (from the top) with a run of skin-coloured pixels, and
// the middle of those pixels. Tall hair (the power forms) sits above it; the fists of the guard
// are below. Rows = -1 when no skin shows.
struct Face {
    int top = -1, cx = 0;
};
Face FindFace(const Image& img, Color skin) {
    auto isSkin = [skin](Color c) {
        return c.a > 200 &&
               std::abs(c.r - skin.r) + std::abs(c.g - skin.g) + std::abs(c.b - skin.b) < 36;
    };
    for (int y = 0; y < img.Height() / 2; ++y) {
        int count = 0, sum = 0;
        for (int x = 0; x < img.Width(); ++x)
            if (isSkin(img.At(x, y))) {
                ++count;
                sum += x;
            }
        if (count >= 4) return {y, sum / count};
    }
    return {};
}

std::shared_ptr<Image> FighterHeadArt(int n) {
    static std::map<int, std::weak_ptr<Image>> cache;
    return Cached(cache, n, [n] {
        const auto body = FighterStandingArt(n);
        constexpr int kSide = 64;
        // Framed on the face, with a little hair above it.
        if (const Face face = FindFace(*body, LookFor(n).skin); face.top >= 0) {
            auto out = std::make_shared<Image>(kSide, kSide);
            out->Draw(*body, kSide / 2 - face.cx, 14 - face.top);
            return out;
        }
        // Centred on the head: the widest part of the top rows is hair and face, not fists.
        const Box head = OpaqueBox(*body, 30);
        const int cx = (head.x0 + head.x1) / 2;
        auto out = std::make_shared<Image>(kSide, kSide);
        out->Draw(*body, kSide / 2 - cx, 2 - head.y0);
        return out;
    });
}

std::shared_ptr<Image> PaintLockIcon(int px) {
    auto img = std::make_shared<Image>(px, px);
    const float w = px * 0.62f, h = px * 0.46f, x = (px - w) / 2, y = px * 0.46f;
    img->StrokeEllipse(px / 2.0f, y, w * 0.3f, px * 0.24f, px * 0.09f, {230, 230, 240, 255});
    img->FillRect(x, y, w, h, {230, 230, 240, 255});
    img->FillCircle(px / 2.0f, y + h * 0.42f, px * 0.07f, {40, 44, 60, 255});
    img->FillRect(px / 2.0f - px * 0.03f, y + h * 0.42f, px * 0.06f, h * 0.36f, {40, 44, 60, 255});
    return img;
}

std::shared_ptr<Image> PaintGearIcon(int px) {
    auto img = std::make_shared<Image>(px, px);
    const float c = px / 2.0f;
    const Color white{255, 255, 255, 255};
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4;
        const Vec2 d{std::cos(a), std::sin(a)};
        img->DrawLine({c + d.x * px * 0.2f, c + d.y * px * 0.2f},
                      {c + d.x * px * 0.4f, c + d.y * px * 0.4f}, px * 0.14f, white);
    }
    img->FillCircle(c, c, px * 0.3f, white);
    img->FillCircle(c, c, px * 0.13f, {0, 0, 0, 0});
    // FillCircle blends, so punch the hole by hand.
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x)
            if (std::hypot(x + 0.5f - c, y + 0.5f - c) < px * 0.12f) img->Set(x, y, {0, 0, 0, 0});
    return img;
}

std::shared_ptr<Image> PaintBackIcon(int px) {
    auto img = std::make_shared<Image>(px, px);
    const Color white{255, 255, 255, 255};
    const float t = px * 0.14f;
    img->DrawLine({px * 0.3f, px * 0.5f}, {px * 0.78f, px * 0.5f}, t, white);
    img->DrawLine({px * 0.3f, px * 0.5f}, {px * 0.52f, px * 0.26f}, t, white);
    img->DrawLine({px * 0.3f, px * 0.5f}, {px * 0.52f, px * 0.74f}, t, white);
    return img;
}

std::shared_ptr<Image> PaintMenuBackdrop(int w, int h) {
    auto img = std::make_shared<Image>(w, h);
    const Color top{10, 12, 26, 255}, mid{34, 22, 48, 255}, low{120, 44, 24, 255};
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / (h - 1);
        const Color row = t < 0.6f ? Mix(top, mid, t / 0.6f) : Mix(mid, low, (t - 0.6f) / 0.4f);
        img->FillRect(0, static_cast<float>(y), static_cast<float>(w), 1, row);
    }
    // A few stars, placed by a fixed little generator so every run paints the same sky.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int i = 0; i < 90; ++i) {
        const float x = next() % w, y = next() % (h / 2);
        const uint8_t a = static_cast<uint8_t>(60 + next() % 150);
        img->FillCircle(x, y, 0.8f + (next() % 10) / 10.0f, {255, 240, 220, a});
    }
    // Distant hills against the glow.
    std::vector<Vec2> hills{{0, static_cast<float>(h)}};
    for (int x = 0; x <= w; x += w / 16)
        hills.push_back({static_cast<float>(x),
                         h * 0.78f - 40 * std::sin(x * 0.011f) - 24 * std::sin(x * 0.031f + 1)});
    hills.push_back({static_cast<float>(w), static_cast<float>(h)});
    img->FillPolygon(hills, {22, 14, 26, 255});
    // Embers drifting up from the horizon.
    for (int i = 0; i < 40; ++i) {
        const float x = next() % w, y = h * 0.45f + next() % (h / 3);
        const uint8_t a = static_cast<uint8_t>(80 + next() % 140);
        img->FillCircle(x, y, 1.2f + (next() % 16) / 10.0f, {255, 150, 60, a});
    }
    return img;
}

}  // namespace content
