/*
 * Checks the painting of Image on small canvases, then the images that paint themselves on demand.
 * The painting tests compare single pixels, whose centres lie at half coordinates, and the summed
 * alpha against the exact area of the shape. The deferred tests hand Image::Deferred a size and a
 * painter that usually counts its calls, then follow the pixels through painting, releasing,
 * packing and changing. The call count shows when work was done, and the version shows whether the
 * content still counts as the same picture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/render/Image.hpp"

using namespace ember;

namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr float kPi = std::numbers::pi_v<float>;

// Painted area in pixels: the sum of coverage, read from alpha.
float CoveredArea(const Image& image) {
    // This equals the area only for an opaque colour on an image that started clear. A half
    // covered pixel then adds 128 / 255, about 0.5.
    float sum = 0;
    for (const Color& c : image.Pixels()) sum += c.a / 255.0f;
    return sum;
}

}  // namespace

TEST(ImagePainting, CircleCoversItsAreaWithSoftEdges) {
    Image image(48, 48);
    // The centre 24.5 is the middle of pixel 24, so pixel (34, 24), with its middle at 34.5, lies
    // exactly one radius away.
    image.FillCircle(24.5f, 24.5f, 10, kRed);
    EXPECT_EQ(image.At(24, 24), kRed);
    EXPECT_EQ(image.At(28, 20).a, 255) << "well inside";
    EXPECT_EQ(image.At(5, 5).a, 0);
    EXPECT_EQ(image.At(37, 24).a, 0) << "just past the rim";
    // Pixel (34, 24) has its centre exactly on the rim: half covered.
    EXPECT_NEAR(image.At(34, 24).a, 128, 3);
    EXPECT_EQ(image.At(34, 24).r, 255) << "straight alpha keeps the colour";
    EXPECT_NEAR(CoveredArea(image), kPi * 100, kPi * 100 * 0.01f);
}

TEST(ImagePainting, EllipseAndRingFollowTheirRadii) {
    Image image(64, 32);
    image.FillEllipse(32, 16, 20, 6, kRed);
    // The middle of pixel 49 is 49.5, which is 17.5 from the centre and inside rx = 20. The next
    // check is 8.5 away in y, beyond ry = 6.
    EXPECT_EQ(image.At(32 + 17, 16).a, 255);
    EXPECT_EQ(image.At(32, 16 + 8).a, 0) << "past ry, although within rx";
    EXPECT_NEAR(CoveredArea(image), kPi * 20 * 6, kPi * 120 * 0.02f);

    Image ring(40, 40);
    // The stroke straddles the given radius: 12 with a thickness of 4 covers 10 to 14. Pixel 32 is
    // 12.5 out and painted, pixel 36 is 16.5 out and clear.
    ring.StrokeEllipse(20, 20, 12, 12, 4, kRed);
    EXPECT_EQ(ring.At(20, 20).a, 0) << "a stroke leaves the inside empty";
    EXPECT_EQ(ring.At(20 + 12, 20).a, 255);
    EXPECT_EQ(ring.At(20 + 16, 20).a, 0);
    // Annulus between radii 10 and 14.
    EXPECT_NEAR(CoveredArea(ring), kPi * (14 * 14 - 10 * 10), kPi * 96 * 0.02f);
}

TEST(ImagePainting, ThickLineHasItsThicknessAndRoundCaps) {
    Image image(40, 40);
    image.DrawLine({6, 20}, {34, 20}, 6, kRed);
    for (int y = 0; y < 40; ++y) {
        const bool inside = y >= 17 && y <= 22;  // centres within 3 px of y = 20
        EXPECT_EQ(image.At(20, y).a, inside ? 255 : 0) << "row " << y;
    }
    // The middle of this pixel, (4.5, 20.5), is about 1.6 from the end point (6, 20), well within
    // the cap's radius of 3.
    EXPECT_EQ(image.At(4, 20).a, 255) << "round cap reaches past the end";
    EXPECT_EQ(image.At(2, 17).a, 0) << "but the cap is round, not square";

    Image diagonal(64, 64);
    diagonal.DrawLine({10, 10}, {50, 40}, 8, kRed);  // length 50
    // The straight part is 50 * 8 = 400, and the two half discs of radius 4 at the ends add one
    // full disc, about 50.
    EXPECT_NEAR(CoveredArea(diagonal), 50 * 8 + kPi * 16, (400 + kPi * 16) * 0.02f);
}

TEST(ImagePainting, PolygonFillsByAreaWithNonZeroWinding) {
    Image triangle(40, 40);
    // The long edge runs along x + y = 40. Pixel (19, 20) spans sums from 39 to 41, so the edge
    // cuts it corner to corner.
    triangle.FillPolygon({{0, 0}, {40, 0}, {0, 40}}, kRed);
    EXPECT_EQ(triangle.At(5, 5).a, 255);
    EXPECT_EQ(triangle.At(35, 35).a, 0);
    EXPECT_NEAR(triangle.At(19, 20).a, 128, 20) << "the hypotenuse halves this pixel";
    EXPECT_NEAR(CoveredArea(triangle), 800, 8);

    // A five-pointed star drawn as one self-crossing outline: its centre is wound twice.
    Image star(64, 64);
    std::vector<Vec2> points;
    for (int i = 0; i < 5; ++i) {
        // Each step turns 144 degrees and so skips a neighbouring point. Five steps make two full
        // turns, which is why an even-odd rule would leave the centre empty.
        const float a = -kPi / 2 + i * 4 * kPi / 5;
        points.push_back({32 + 28 * std::cos(a), 32 + 28 * std::sin(a)});
    }
    star.FillPolygon(points, kRed);
    EXPECT_EQ(star.At(32, 32).a, 255);
    EXPECT_EQ(star.At(2, 2).a, 0);
}

TEST(ImagePainting, BlendingIsSourceOverWithStraightAlpha) {
    // The result's colour is divided by the result's alpha. In the third case both alphas are
    // about 0.5, giving 0.5 + 0.5 * 0.5 = 0.75, or 192; red is then 255 * 0.5 / 0.75 = 170 and
    // blue the remaining 85. Over a clear pixel the paint keeps its own colour, and paint with
    // alpha 0 changes nothing.
    struct Case {
        Color under, over, expected;
    } cases[] = {
        {{0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
        {{0, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 128}},
        {{0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
        {{10, 20, 30, 255}, {255, 255, 255, 0}, {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        Image image(1, 1, c.under);
        image.Blend(0, 0, c.over);
        const Color got = image.At(0, 0);
        // One step either way is allowed for rounding.
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
}

// Fills blend a run of equal pixels once: every pixel must still end as if blended alone,
// whatever lies under it (runs, single odd pixels, see-through and clear ones).
TEST(ImagePainting, FillsOverMixedPixelsBlendEachAsOnItsOwn) {
    const Color under[] = {{0, 0, 255, 255},  {0, 0, 255, 255}, {0, 0, 255, 255}, {40, 200, 0, 255},
                           {0, 0, 255, 255},  {0, 0, 0, 0},     {0, 0, 0, 0},     {90, 10, 10, 128},
                           {90, 10, 10, 128}, {0, 0, 255, 255}};
    constexpr int kW = 40, kH = 24;
    Image ground(kW, kH);
    // Halving x makes each entry two pixels wide, and adding y shifts the pattern by one entry per
    // row. Row 0 starts with six blue pixels, two green, two blue and four clear, and the next row
    // starts one entry later.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ground.Set(x, y, under[(x / 2 + y) % std::size(under)]);
    // The paint has to be see-through, or what lies under it would not matter to the result.
    const Color paint{255, 160, 20, 90};
    struct Case {
        const char* shape;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*fill)(Image&, Color);
        int x, y;  // a pixel well inside the shape
    } cases[] = {
        {"ellipse", [](Image& i, Color c) { i.FillEllipse(20, 12, 18, 10, c); }, 20, 12},
        {"rect", [](Image& i, Color c) { i.FillRect(2, 2, 36, 20, c); }, 20, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Image image = ground;
        c.fill(image, paint);
        // The coverage of each pixel, read from a fill over a clear image; the rims' partial
        // coverage blends as a see-through paint of its own.
        Image coverage(kW, kH);
        // With full alpha in the paint, the alpha left on a clear image is the coverage alone.
        c.fill(coverage, {paint.r, paint.g, paint.b, 255});
        EXPECT_EQ(coverage.At(c.x, c.y).a, 255);
        int checked = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (coverage.At(x, y).a != 255) continue;
                Image alone(1, 1, ground.At(x, y));
                alone.Blend(0, 0, paint);
                // Compared exactly, unlike the blending test: the shortcut for runs must not
                // differ even by rounding. ASSERT stops at the first bad pixel instead of listing
                // hundreds.
                ASSERT_EQ(image.At(x, y), alone.At(0, 0)) << "pixel " << x << "," << y;
                ++checked;
            }
        // Guards against a loop that skipped nearly everything. The ellipse covers about 565
        // pixels and the rectangle 720, so 300 leaves ample room for the skipped rim.
        EXPECT_GT(checked, 300);
    }
}

TEST(ImagePainting, RectEdgesCoverFractions) {
    Image image(6, 3);
    // The span in x is 1.5 to 3.5: half of pixel 1, the whole of 2 and half of 3. In y it is
    // exactly row 1, so the rows beside it stay clear.
    image.FillRect(1.5f, 1, 2, 1, kRed);
    EXPECT_EQ(image.At(0, 1).a, 0);
    EXPECT_NEAR(image.At(1, 1).a, 128, 1);
    EXPECT_EQ(image.At(2, 1).a, 255);
    EXPECT_NEAR(image.At(3, 1).a, 128, 1);
    EXPECT_EQ(image.At(2, 0).a, 0);
    EXPECT_EQ(image.At(2, 2).a, 0);
}

TEST(ImagePainting, DrawCompositesAndClipsAtTheBorders) {
    Image stamp(4, 4, {0, 255, 0, 255});
    stamp.Set(0, 0, {0, 0, 0, 0});
    Image canvas(6, 6, {0, 0, 255, 255});
    // Stamp column 0 and row 3 fall outside, which leaves canvas columns 0 to 2 and rows 3 to 5.
    // The clear corner is among the lost pixels, so (0, 3) shows stamp pixel (1, 0).
    canvas.Draw(stamp, -1, 3);  // hangs off the left and bottom edges
    EXPECT_EQ(canvas.At(0, 3), (Color{0, 255, 0, 255}));
    EXPECT_EQ(canvas.At(2, 5), (Color{0, 255, 0, 255}));
    EXPECT_EQ(canvas.At(3, 3), (Color{0, 0, 255, 255})) << "right of the stamp";
    EXPECT_EQ(canvas.At(0, 2), (Color{0, 0, 255, 255})) << "above the stamp";
    // Now the clear corner lands on the canvas, on a pixel the first draw did not reach.
    canvas.Draw(stamp, 0, 0);
    EXPECT_EQ(canvas.At(0, 0), (Color{0, 0, 255, 255})) << "transparent pixels leave it be";
}

TEST(ImagePainting, VersionChangesWithEveryPaintAndNamesTheContent) {
    Image a(8, 8), b(8, 8);
    EXPECT_NE(a.Version(), b.Version()) << "a cache keyed by version must not mix images up";
    const auto before = a.Version();
    a.FillCircle(4, 4, 2, kRed);
    EXPECT_NE(a.Version(), before);

    // Kept to show that reads and paints wholly outside the image leave the pixels alone.
    const std::vector<Color> painted = a.Pixels();
    EXPECT_EQ(a.At(-1, 0), (Color{0, 0, 0, 0}));
    a.Set(100, 100, kRed);  // outside: ignored
    a.FillCircle(-50, -50, 3, kRed);
    a.DrawLine({-20, -20}, {-10, -30}, 4, kRed);
    EXPECT_EQ(a.Pixels(), painted);

    Image copy = a;
    EXPECT_EQ(copy.Version(), a.Version()) << "a copy holds the same content";
    // The circle did not reach this corner, so the copy's content really departs from the
    // original.
    copy.Set(0, 0, kRed);
    EXPECT_NE(copy.Version(), a.Version());
}

TEST(DeferredImage, PaintsOnceWhenFirstReadOrChanged) {
    int paints = 0;
    // The size is given apart from the painter, so it can be answered without running it.
    auto image = Image::Deferred(4, 3, [&] {
        ++paints;
        return Image(4, 3, kRed);
    });
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(image->Height(), 3);
    EXPECT_FALSE(image->IsPainted());
    EXPECT_EQ(paints, 0) << "laying it out must not paint it";

    image->Set(0, 0, {0, 0, 255, 255});  // a change lands on the painted pixels
    EXPECT_TRUE(image->IsPainted());
    EXPECT_EQ(image->At(0, 0), (Color{0, 0, 255, 255}));
    EXPECT_EQ(image->At(3, 2), kRed);
    // Taken after the change, as the reads that follow must neither move the version nor paint
    // again.
    const std::uint32_t version = image->Version();
    EXPECT_EQ(image->Pixels().size(), 12u);
    EXPECT_EQ(image->Version(), version);
    EXPECT_EQ(paints, 1);

    // Any first use paints: a read, the version a texture cache asks for, drawing it elsewhere.
    const std::function<void(const Image&)> uses[] = {
        [](const Image& im) { EXPECT_EQ(im.At(1, 1), kRed); },
        [](const Image& im) { EXPECT_NE(im.Version(), 0u); },
        [](const Image& im) {
            Image target(2, 2);
            target.Draw(im, 0, 0);
            EXPECT_EQ(target.At(1, 1), kRed);
        },
    };
    for (std::size_t use = 0; use < std::size(uses); ++use) {
        auto other = Image::Deferred(2, 2, [] { return Image(2, 2, kRed); });
        uses[use](*other);
        EXPECT_TRUE(other->IsPainted()) << "use " << use;
        const Image copy = *other;
        EXPECT_EQ(copy.Pixels(), other->Pixels()) << "use " << use;
    }
}

TEST(DeferredImage, ReleasedPixelsArePaintedAgainTheSameUntilTheImageIsChanged) {
    int paints = 0;
    auto image = Image::Deferred(3, 2, [&] {
        ++paints;
        return Image(3, 2, kRed);
    });
    image->ReleasePixels();  // nothing painted yet: nothing to let go
    EXPECT_EQ(paints, 0);
    const std::uint32_t version = image->Version();
    EXPECT_EQ(paints, 1);
    // Only the pixels go. The version is kept, so a cache keyed by it can go on using what it made
    // from them.
    image->ReleasePixels();
    EXPECT_FALSE(image->IsPainted());
    EXPECT_EQ(image->Version(), version) << "asking for the version paints nothing";
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(image->At(2, 1), kRed);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(image->Version(), version) << "the same picture again";

    image->ReleasePixels();
    image->Set(0, 0, kWhite);  // painted again, then changed: the image's own from now on
    EXPECT_EQ(paints, 3);
    EXPECT_FALSE(image->CanRepaint());
    const std::uint32_t changed = image->Version();
    EXPECT_NE(changed, version);
    // This release must do nothing: the painter would bring back red at (0, 0) and the change
    // would be lost.
    image->ReleasePixels();
    EXPECT_TRUE(image->IsPainted());
    EXPECT_EQ(image->At(0, 0), kWhite);
    EXPECT_EQ(image->Version(), changed);
    EXPECT_EQ(paints, 3);
}

// Packed pixels read back the same, in rows or whole, without painting again; pixels that do
// not pack, and images that cannot paint again, are left as they were.
TEST(DeferredImage, PackedPixelsReadBackTheSameWithoutPainting) {
    // pixel gives the picture and packs tells whether PackPixels should accept it.
    struct Case {
        const char* name;
        int w, h;
        std::function<Color(int x, int y)> pixel;
        bool packs;
    };
    // The first picture has at most three runs in a row. The second has rows of 70000, more than
    // 16 bits can count, with a change of colour only 10 pixels before the end of row 0. In the
    // third, side neighbours differ everywhere, so there are no runs to gain from.
    const Case cases[] = {
        {"bands and a box", 40, 30,
         [](int x, int y) {
             return x > 10 && x < 20 && y > 5
                        ? kWhite
                        : Color{static_cast<std::uint8_t>(y * 8), 40, 90, 255};
         },
         true},
        {"runs longer than a run's count", 70000, 2,
         [](int x, int y) { return x < 69990 || y == 1 ? kRed : kWhite; }, true},
        {"one colour per pixel", 30, 20,
         [](int x, int y) {
             return Color{static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 11),
                          static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(x + 100)};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int paints = 0;
        auto paint = [&] {
            ++paints;
            Image painted(c.w, c.h);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) painted.Set(x, y, c.pixel(x, y));
            return painted;
        };
        const Image expected = paint();
        // The reference picture came from the same painter, so its call is taken out of the count.
        paints = 0;
        auto image = Image::Deferred(c.w, c.h, paint);
        EXPECT_FALSE(image->PackPixels()) << "nothing painted yet";
        // Asking for the version is what paints the image here, and gives PackPixels something to
        // work on.
        const std::uint32_t version = image->Version();
        ASSERT_EQ(paints, 1);
        EXPECT_EQ(image->PackPixels(), c.packs);
        EXPECT_EQ(image->IsPacked(), c.packs);
        EXPECT_EQ(image->IsPainted(), !c.packs) << "packed, the pixels go";
        // Room for one row, which Row may need for its result. The check below reads through the
        // returned pointer, not through this buffer.
        std::vector<Color> scratch(static_cast<std::size_t>(c.w));
        // Counted so that a broken picture gives one failure, not one for each row.
        int wrongRows = 0;
        for (int y = 0; y < c.h; ++y) {
            const Color* row = image->Row(y, scratch.data());
            wrongRows += !std::equal(
                row, row + c.w, expected.Pixels().begin() + static_cast<std::ptrdiff_t>(y) * c.w);
        }
        EXPECT_EQ(wrongRows, 0);
        EXPECT_EQ(image->IsPainted(), !c.packs) << "rows read without unpacking the whole";
        // Reading the whole has to come after the row checks, which rely on the image still being
        // packed.
        EXPECT_EQ(image->Pixels(), expected.Pixels());
        EXPECT_EQ(image->Version(), version) << "the same picture";
        EXPECT_EQ(paints, 1) << "never painted again";
        // The packed pictures can be read again from the packed copy, so their count stays 1. The
        // one that did not pack loses its pixels and needs a second paint.
        image->ReleasePixels();
        EXPECT_EQ(image->At(c.w - 1, c.h - 1), expected.At(c.w - 1, c.h - 1));
        EXPECT_EQ(paints, c.packs ? 1 : 2) << "the packed copy outlives a release";
    }

    Image plain(8, 8, kRed);
    EXPECT_FALSE(plain.PackPixels()) << "an image that cannot paint again keeps its pixels";
    EXPECT_TRUE(plain.IsPainted());
    auto changed = Image::Deferred(8, 8, [] { return Image(8, 8, kRed); });
    // Called only to get the image painted, since packing refuses before that.
    changed->Pixels();
    ASSERT_TRUE(changed->PackPixels());
    // A change to one pixel has to unpack the whole picture first; the far corner checked below
    // must still be red.
    changed->Set(0, 0, kWhite);
    EXPECT_FALSE(changed->IsPacked()) << "a change makes the pixels the image's own";
    EXPECT_EQ(changed->At(0, 0), kWhite);
    EXPECT_EQ(changed->At(7, 7), kRed);
}

TEST(DeferredImage, RacingThreadsPaintItOnceAndAWrongSizeGivesAClearImage) {
    // Atomic because the painter and the readers run on several threads.
    std::atomic<int> paints{0};
    auto image = Image::Deferred(8, 8, [&] {
        ++paints;
        // Keeps the first painter busy long enough for the other threads to arrive while it is
        // still at work, the moment when a second paint could start.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Image(8, 8, kRed);
    });
    std::vector<std::thread> readers;
    std::atomic<int> red{0};
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] { red += image->At(7, 7) == kRed ? 1 : 0; });
    for (auto& t : readers) t.join();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(red, 4);

    // The declared size wins over what the painter returns. Pixel (1, 1) would be red if the 3 by
    // 3 picture had been copied into the corner, so its zero alpha shows the result was dropped.
    auto wrong = Image::Deferred(5, 5, [] { return Image(3, 3, kRed); });
    EXPECT_EQ(wrong->Pixels().size(), 25u);
    EXPECT_EQ(wrong->At(1, 1).a, 0);
}
