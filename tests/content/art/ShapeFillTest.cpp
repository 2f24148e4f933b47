/*
 * Fills outlines into small images and compares the summed alpha with the area known from
 * geometry, which checks position, winding and edge smoothing together. Self-overlapping outlines,
 * grown shapes and capsules are measured the same way or probed at single pixels.
 */
#include "content/art/ShapeFill.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace content::art {
namespace {

// Adds up alpha as a fraction of a pixel, so a half covered edge pixel counts 0.5 and a white
// shape gives its area in pixels.
double Coverage(const ember::Image& img) {
    double sum = 0;
    for (const ember::Color c : img.Pixels()) sum += c.a / 255.0;
    return sum;
}

// Regular polygon of n points around c; the first point is not repeated, so the fill has to close
// the outline itself.
Shape Circle(ember::Vec2 c, float r, int n) {
    Shape s;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * i / n;
        s.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return s;
}

TEST(ShapeFill, CoverageMatchesTheArea) {
    struct Case {
        const char* name;
        Shape shape;
        double area;
    };
    // The sliver is a parallelogram 55 wide and 2 high. The circle is really a 64-sided polygon
    // inside the round one, which has 0.9984 of its area.
    const Case cases[] = {
        {"aligned square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, 400},
        {"half-pixel square",
         {{10.5f, 10.5f}, {30.5f, 10.5f}, {30.5f, 30.5f}, {10.5f, 30.5f}},
         400},
        {"thin sliver", {{5, 20}, {60, 21}, {60, 23}, {5, 22}}, 55 * 2},
        {"triangle",
         {{8, 50}, {56, 8}, {60, 60}},
         0.5 * std::fabs((56 - 8) * (60 - 50) - (60 - 8) * (8 - 50))},
        {"circle", Circle({32, 32}, 20, 64), 3.14159 * 400 * 0.9984},
        {"clockwise square", {{10, 30}, {30, 30}, {30, 10}, {10, 10}}, 400},
    };
    for (const Case& c : cases) {
        ember::Image img(64, 64);
        FillShape(img, c.shape, {255, 255, 255, 255});
        // The slack is 2 percent plus 1.5 pixels, which is 9.5 for the squares and 3.7 for the
        // thin sliver.
        EXPECT_NEAR(Coverage(img), c.area, c.area * 0.02 + 1.5) << c.name;
    }
}

TEST(ShapeFill, EdgesAreSmoothAndTheInsideSolid) {
    ember::Image img(64, 64);
    FillShape(img, Circle({32, 32}, 20, 64), {200, 40, 40, 255});
    EXPECT_EQ(img.At(32, 32).a, 255);
    EXPECT_EQ(img.At(32, 32).r, 200);
    EXPECT_EQ(img.At(2, 2).a, 0);
    // The rim is about 126 pixels long (2 * pi * 20), which sets the scale for the bounds below.
    int partial = 0;
    for (const ember::Color c : img.Pixels()) partial += c.a > 0 && c.a < 255;
    EXPECT_GT(partial, 80);  // a ring of blended pixels along the rim, not a staircase
    EXPECT_LT(partial, 400);
}

TEST(ShapeFill, OverlappingLoopsFillOnce) {
    // Two overlapping squares in one outline wind the same way: the overlap is covered once.
    ember::Image img(64, 64);
    FillShape(img,
              {{10, 10},
               {40, 10},
               {40, 40},
               {10, 40},
               {10, 10},
               {20, 20},
               {50, 20},
               {50, 50},
               {20, 50},
               {20, 20}},
              {255, 255, 255, 128});
    // Half transparent paint reveals a double fill: blending 128 over 128 would give about 192 in
    // the overlap. The other two points lie in one square each.
    EXPECT_EQ(img.At(30, 30).a, 128);
    EXPECT_EQ(img.At(15, 15).a, 128);
    EXPECT_EQ(img.At(45, 45).a, 128);
}

TEST(ShapeFill, GrowAndCapsule) {
    const Shape square = {{20, 20}, {40, 20}, {40, 40}, {20, 40}};
    // The same square in both windings; growing must push the edges outwards either way.
    for (const Shape& s : {square, Shape(square.rbegin(), square.rend())}) {
        const Shape grown = GrowShape(s, 2);
        ember::Image img(64, 64);
        FillShape(img, grown, {255, 255, 255, 255});
        EXPECT_NEAR(Coverage(img), 24.0 * 24.0, 12);  // mitred corners: a 24x24 square
    }
    ember::Image img(80, 40);
    FillShape(img, CapsuleShape({15, 20}, {65, 20}, 8, 8), {255, 255, 255, 255});
    // A 50 by 16 rectangle plus two half circles of radius 8, about 1001 pixels.
    EXPECT_NEAR(Coverage(img), 50 * 16 + 3.14159 * 64, 30);
    // The left end reaches to x = 15 - 8 = 7, so column 8 is painted and column 4 is clear.
    EXPECT_GE(img.At(8, 20).a, 120);  // the round end reaches past the joint
    EXPECT_EQ(img.At(4, 20).a, 0);
}

}  // namespace
}  // namespace content::art
