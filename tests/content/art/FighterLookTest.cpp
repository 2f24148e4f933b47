/*
 * Checks that the fighters of the roster can be told apart, first in the look data and then in
 * idle frames painted from it. Every pair from 1 to kLookCount is compared, by shape and palette
 * and then by mean pixel difference at half size. Further tests check that power and glow grow
 * along the roster and that numbers outside it paint the same as its ends.
 */
#include "content/art/FighterLook.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ArtTestUtil.hpp"
#include "content/art/FighterPainter.hpp"

namespace content {
namespace {

// Sum of the red, green and blue differences, 0 to 765; alpha is left out.
int ColorDistance(ember::Color a, ember::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Idle frame shrunk to half size: about what a phone shows of a fighter.
ember::Image PhoneSize(const ember::Image& full) {
    // Integer division drops an odd last row or column, so the 2x2 blocks read below stay inside
    // the full image.
    ember::Image half(full.Width() / 2, full.Height() / 2);
    for (int y = 0; y < half.Height(); ++y)
        for (int x = 0; x < half.Width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                // k walks the 2x2 block: k % 2 is the column and k / 2 the row.
                const ember::Color c = full.At(2 * x + k % 2, 2 * y + k / 2);
                r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
            }
            // Colour is averaged by alpha so that clear pixels do not darken an edge. One opaque
            // pixel of red 200 beside three clear ones gives r = 51000 and a = 255, so red stays
            // 200 and alpha becomes 63. A fully clear block is skipped, which also avoids dividing
            // by zero.
            if (a > 0)
                half.Set(x, y,
                         {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                          static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / 4)});
        }
    return half;
}

TEST(FighterLook, EveryPairDiffersInShapeOrPalette) {
    for (int i = 1; i <= kLookCount; ++i)
        for (int j = i + 1; j <= kLookCount; ++j) {
            const FighterLook a = LookFor(i), b = LookFor(j);
            const bool shape = a.hair != b.hair || a.top != b.top || a.extra != b.extra;
            const int palette = ColorDistance(a.hairColor, b.hairColor) +
                                ColorDistance(a.topColor, b.topColor) +
                                ColorDistance(a.trousers, b.trousers) +
                                ColorDistance(a.skin, b.skin) + ColorDistance(a.aura, b.aura);
            // One differing shape is enough; a pair that shares all three must differ by 150 or
            // more summed over the five colours.
            EXPECT_TRUE(shape || palette >= 150)
                << "fighters " << i << " and " << j << " palette " << palette;
        }
}

TEST(FighterLook, EveryPairLooksDifferentAtPhoneSize) {
    std::vector<ember::Image> idle;
    for (int i = 1; i <= kLookCount; ++i)
        idle.push_back(PhoneSize(*PaintFighterFrame(LookFor(i), Pose::Idle, 0)));
    double closest = 1e9;
    std::string pair;
    for (int i = 0; i < kLookCount; ++i)
        for (int j = i + 1; j < kLookCount; ++j) {
            const double d = test::MeanDifference(idle[static_cast<std::size_t>(i)],
                                                  idle[static_cast<std::size_t>(j)]);
            // Remembers the closest pair for the failure message; index 0 holds fighter 1, hence
            // the + 1.
            if (d < closest)
                closest = d, pair = std::to_string(i + 1) + " and " + std::to_string(j + 1);
        }
    EXPECT_GT(closest, 4.0) << "closest pair: " << pair;
}

TEST(FighterLook, LaterFightersBurnBrighter) {
    // Power grows with the roster index, and the idle frames of the strongest carry an aura
    // (translucent glow) that the first ones lack.
    for (int i = 2; i <= kLookCount; ++i) EXPECT_GT(LookFor(i).power, LookFor(i - 1).power) << i;
    // Counts pixels with alpha 11 to 199. Smoothed outlines fall in that range too, so the strong
    // fighters are measured against the weak ones and not against zero.
    auto glow = [](int fighter) {
        const auto img = PaintFighterFrame(LookFor(fighter), Pose::Idle, 0);
        int n = 0;
        for (const ember::Color c : img->Pixels()) n += c.a > 10 && c.a < 200;
        return n;
    };
    const int weakest = std::max(glow(1), glow(2));
    for (int strong : {40, 44, 47}) EXPECT_GT(glow(strong), weakest * 3) << strong;
}

TEST(FighterLook, IndicesOutsideTheRosterClampToTheEnds) {
    const auto first = PaintFighterFrame(LookFor(1), Pose::Idle, 0);
    const auto last = PaintFighterFrame(LookFor(kLookCount), Pose::Idle, 0);
    EXPECT_EQ(PaintFighterFrame(LookFor(0), Pose::Idle, 0)->Pixels(), first->Pixels());
    EXPECT_EQ(PaintFighterFrame(LookFor(kLookCount + 5), Pose::Idle, 0)->Pixels(), last->Pixels());
}

}  // namespace
}  // namespace content
