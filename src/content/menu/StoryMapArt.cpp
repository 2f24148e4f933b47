/*
 * Paints the story map's backdrop and a check mark icon. Paint works from back to front: ground,
 * country, crater glow, then the trail, which takes its points from the stage centres and so runs
 * under the tiles. One Scatter with a fixed seed passes through the country and crater steps, so
 * adding or moving a random draw changes what is painted after it. StoryMapBackdrop shares the
 * result for as long as a caller holds it.
 */
#include "content/menu/StoryMapArt.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "content/art/ArtColor.hpp"
#include "content/menu/StoryStages.hpp"

namespace content {

using art::Mix;
using ember::Color;
using ember::Image;
using ember::Vec2;

namespace {

// A fixed little generator, so every run paints the same country.
class Scatter {
  public:
    explicit Scatter(unsigned seed) : seed_(seed) {}
    float Next() {  // 0..1
        // Unsigned arithmetic wraps, which the generator relies on. The next line takes 16 of the
        // middle bits, so the result runs from 0 to 1 with both ends included.
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<float>((seed_ >> 8) & 0xffff) / 65535.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    unsigned seed_;
};

constexpr Color kSkyTop{12, 14, 30, 255};
constexpr Color kLand{26, 30, 52, 255};
constexpr Color kLandLow{46, 24, 38, 255};
constexpr Color kEmberGlow{160, 52, 24, 255};

void PaintGround(Image& img) {
    const int w = img.Width(), h = img.Height();
    for (int y = 0; y < h; ++y) {
        // t runs from 0 on the top row to 1 on the last, so the image needs at least two rows.
        // Both blends give kLand at 0.7, which hides the seam.
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);
        // Night land that warms towards the crater at the bottom.
        Color row =
            t < 0.7f ? Mix(kSkyTop, kLand, t / 0.7f) : Mix(kLand, kLandLow, (t - 0.7f) / 0.3f);
        img.FillRect(0, static_cast<float>(y), static_cast<float>(w), 1, row);
    }
}

void PaintCountry(Image& img, Scatter& rnd) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    // Rolling hills, lighter at their crowns.
    for (int i = 0; i < 26; ++i) {
        const float x = rnd.Range(-60, w + 60), y = rnd.Range(80, h - 60);
        const float rx = rnd.Range(120, 260), ry = rx * rnd.Range(0.32f, 0.5f);
        const float t = y / h;
        const Color base = Mix(Color{30, 36, 64, 255}, Color{58, 30, 44, 255}, t);
        img.FillEllipse(x, y, rx, ry, art::WithAlpha(base, 150));
        img.FillEllipse(x - rx * 0.15f, y - ry * 0.3f, rx * 0.6f, ry * 0.45f,
                        art::WithAlpha(art::Shade(base, 1.25f), 90));
    }
    // Pine woods: clusters of small dark triangles.
    for (int c = 0; c < 18; ++c) {
        const float cx = rnd.Range(30, w - 30), cy = rnd.Range(60, h - 80);
        for (int k = 0; k < 7; ++k) {
            const float x = cx + rnd.Range(-50, 50), y = cy + rnd.Range(-22, 22);
            const float s = rnd.Range(10, 18);
            img.FillPolygon({{x, y - s * 1.8f}, {x - s * 0.7f, y}, {x + s * 0.7f, y}},
                            {14, 22, 34, 230});
        }
    }
    // Mountains across the top of the map, where the journey starts.
    std::vector<Vec2> ridge{{0, 0}};
    for (float x = 0; x <= w; x += 40)
        ridge.push_back({x, 60 + 24 * std::sin(x * 0.013f) + 14 * std::sin(x * 0.041f + 2)});
    ridge.push_back({w, 0});
    img.FillPolygon(ridge, {20, 22, 42, 255});
    // Stars over the ridge line, fading down the map.
    for (int i = 0; i < 140; ++i) {
        // Multiplying by a second random number crowds the stars towards the top: two middle
        // values give h * 0.25 * 0.5, an eighth of the way down.
        const float x = rnd.Range(0, w), y = rnd.Range(0, h * 0.5f) * rnd.Next();
        const auto a = static_cast<std::uint8_t>(rnd.Range(50, 190) * (1 - y / h));
        img.FillCircle(x, y, rnd.Range(0.7f, 1.7f), {255, 240, 220, a});
    }
}

void PaintCrater(Image& img, Vec2 at, Scatter& rnd) {
    // The last stage sits on a glowing crater; embers rise from it.
    for (int i = 6; i >= 1; --i) {
        // Largest first: the radii shrink from 384 by 168 to 64 by 28 while alpha rises from 26 to
        // 46, so the overlaps build up to a bright centre.
        const float r = 40.0f * i;
        img.FillEllipse(at.x, at.y + 20, r * 1.6f, r * 0.7f,
                        art::WithAlpha(kEmberGlow, 26 + 4 * static_cast<float>(6 - i)));
    }
    for (int i = 0; i < 60; ++i) {
        const float x = at.x + rnd.Range(-240, 240), y = at.y + rnd.Range(-200, 80);
        img.FillCircle(x, y, rnd.Range(1.0f, 2.6f),
                       {255, static_cast<std::uint8_t>(rnd.Range(110, 190)), 60,
                        static_cast<std::uint8_t>(rnd.Range(80, 220))});
    }
}

// The trail as a smooth curve through every stage (Catmull-Rom), so the turns at the ends of
// the rows swing out like a road instead of folding.
std::vector<Vec2> TrailPoints() {
    const auto& stages = StoryStages();
    std::vector<Vec2> points;
    const int n = static_cast<int>(stages.size());
    auto at = [&](int i) {
        // Past either end the nearest stage is repeated, which gives the first and last stretch
        // the fourth point the curve needs.
        return stages[static_cast<std::size_t>(std::clamp(i, 0, n - 1))].centre;
    };
    constexpr int kSteps = 16;
    for (int i = 0; i + 1 < n; ++i) {
        const Vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // k stops short of kSteps because t = 1 is the next stretch's first point; the last stage
        // is added after the loops. At t = 0 blend gives b, so the curve goes through each centre.
        for (int k = 0; k < kSteps; ++k) {
            const float t = static_cast<float>(k) / kSteps, t2 = t * t, t3 = t2 * t;
            auto blend = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (-a + 3 * b - 3 * c + d) * t3);
            };
            points.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    points.push_back(at(n - 1));
    return points;
}

void PaintTrail(Image& img) {
    const std::vector<Vec2> pts = TrailPoints();
    // Edge, worn earth, then a dotted line of embers down the middle.
    for (std::size_t i = 1; i < pts.size(); ++i)
        img.DrawLine(pts[i - 1], pts[i], 34, {10, 10, 18, 200});
    // A separate pass, so that the dark edge of one segment can't cover the earth of the one
    // before it.
    for (std::size_t i = 1; i < pts.size(); ++i)
        img.DrawLine(pts[i - 1], pts[i], 24, {92, 72, 64, 255});
    float walked = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vec2 a = pts[i - 1], b = pts[i];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // Carries the spacing of 22 across segments: after 50 walked, 50 mod 22 is 6, so the next
        // dot comes at 16, or 66 along the trail. The outer fmod turns 22 into 0, so a dot due
        // right at the start isn't skipped.
        for (float d = std::fmod(22 - std::fmod(walked, 22), 22); d < len; d += 22) {
            const float t = d / len;
            img.FillCircle(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 3.2f, {255, 190, 90, 200});
        }
        walked += len;
    }
}

std::shared_ptr<Image> Paint() {
    const auto& stages = StoryStages();
    auto img = std::make_shared<Image>(static_cast<int>(kStoryMapWidth),
                                       static_cast<int>(StoryMapHeight()));
    Scatter rnd(2027);
    PaintGround(*img);
    PaintCountry(*img, rnd);
    PaintCrater(*img, stages.back().centre, rnd);
    PaintTrail(*img);
    return img;
}

}  // namespace

std::shared_ptr<Image> StoryMapBackdrop() {
    static std::mutex mutex;
    // Weak, so the picture is freed when the last holder lets go and painted again at the next
    // call. The lock is held while painting, so a second caller waits and gets the same image.
    static std::weak_ptr<Image> cache;
    std::lock_guard lock(mutex);
    if (auto image = cache.lock()) return image;
    auto image = Paint();
    cache = image;
    return image;
}

std::shared_ptr<Image> PaintCheckIcon(int px) {
    auto img = std::make_shared<Image>(px, px);
    // Points are fractions of the size, so the mark scales: at 48 the strokes are 6.72 wide and
    // meet at (20.16, 35.52).
    const float s = static_cast<float>(px);
    const Color white{255, 255, 255, 255};
    img->DrawLine({s * 0.2f, s * 0.52f}, {s * 0.42f, s * 0.74f}, s * 0.14f, white);
    img->DrawLine({s * 0.42f, s * 0.74f}, {s * 0.8f, s * 0.28f}, s * 0.14f, white);
    return img;
}

}  // namespace content
