/*
 * Paints energy shots, soft dots and sparks and probes chosen pixels for how brightness, colour
 * and alpha change from the centre outwards. Whole frames are compared where flicker, frame
 * wrapping or the fighter's own colour matters.
 */
#include "content/art/ShotPainter.hpp"

#include <gtest/gtest.h>

#include "ArtTestUtil.hpp"

namespace content {
namespace {

TEST(ShotPainter, BallIsWhiteHotInsideAndFadesToNothing) {
    const FighterLook look = LookFor(33);
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big" : "small");
        const int n = big ? kBigShotPx : kSmallShotPx;
        const auto img = PaintShot(look, big, 0);
        ASSERT_EQ(img->Width(), n);
        ASSERT_EQ(img->Height(), n);
        const ember::Color core = img->At(n / 2, n / 2);
        EXPECT_EQ(core.a, 255);
        // Pure white sums to 765, so the core may fall short of it by less than 25 over the three
        // channels.
        EXPECT_GT(core.r + core.g + core.b, 740);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}, {0, n / 2}})
            EXPECT_EQ(img->At(x, y).a, 0) << x << "," << y;
        // Between core and rim the ball takes the fighter's shot colour.
        const ember::Color ring = img->At(n / 2 + static_cast<int>(n * 0.32f), n / 2);
        // The sample lies 0.32 of the width from the centre, about two thirds of the way to the
        // edge.
        EXPECT_GT(ring.a, 60);
        EXPECT_LT(std::abs(ring.r - look.shot.r) + std::abs(ring.g - look.shot.g) +
                      std::abs(ring.b - look.shot.b),
                  120);
    }
}

TEST(ShotPainter, FramesFlickerAndColoursFollowTheFighter) {
    const auto a = PaintShot(LookFor(1), true, 0);
    EXPECT_GT(test::MeanDifference(*a, *PaintShot(LookFor(1), true, 1)), 0.5);
    EXPECT_GT(test::MeanDifference(*a, *PaintShot(LookFor(1), true, 2)), 0.5);
    // The frame number wraps: one full cycle later the pixels are the same as in frame 0.
    EXPECT_EQ(a->Pixels(), PaintShot(LookFor(1), true, kShotFrameCount)->Pixels());
    EXPECT_GT(test::MeanDifference(*a, *PaintShot(LookFor(19), true, 0)), 5.0);  // cyan vs orange
}

TEST(ShotPainter, SoftDotFallsOffFromTheCentre) {
    const ember::Color tint{255, 200, 120, 200};
    const auto dot = PaintSoftDot(16, tint);
    ASSERT_EQ(dot->Width(), 16);
    EXPECT_EQ(dot->At(0, 0).a, 0);
    // Starts above the highest alpha of 255, so the first pixel passes.
    int prev = 256;
    for (int x = 8; x < 16; ++x) {  // strictly fading outwards until it is gone
        const int a = dot->At(x, 8).a;
        EXPECT_LE(a, prev);
        prev = a;
    }
    // The tint's own alpha, 200, is the ceiling. With an even width no pixel sits exactly on the
    // centre, so the peak may be a little lower.
    EXPECT_GT(dot->At(8, 8).a, 170);
    EXPECT_LE(dot->At(8, 8).a, 200);
    // The fade is carried by alpha alone; the colour channels keep the tint's values.
    EXPECT_EQ(dot->At(8, 8).r, 255);
    EXPECT_EQ(dot->At(8, 8).g, 200);
}

TEST(ShotPainter, SparkIsAStarWithAWhiteMiddle) {
    const auto spark = PaintSpark(48);
    ASSERT_EQ(spark->Width(), 48);
    const ember::Color mid = spark->At(24, 24);
    EXPECT_EQ(mid.a, 255);
    EXPECT_GT(mid.r + mid.g + mid.b, 750);
    // Rays reach far along the axes and stay short between them.
    EXPECT_GT(spark->At(24 + 18, 24).a, 100);
    // Both samples are 14 columns out, but the first is also 6 rows off the axis, between the
    // rays.
    EXPECT_LT(spark->At(24 + 14, 24 + 6).a, spark->At(24 + 14, 24).a);
    EXPECT_EQ(spark->At(1, 1).a, 0);
}

}  // namespace
}  // namespace content
