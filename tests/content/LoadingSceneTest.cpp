#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "content/Content.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "support/ContentWorld.hpp"
#include "support/TestDir.hpp"

using namespace ember;

// The title's glow is a solid picture (copied without blending on the first frame) that must
// melt into the backdrop: its corners are the backdrop's colour, the rest of its rim no more
// than the faintest ring, and only its middle glows.
TEST(LoadingScene, TitleGlowIsSolidAndMeltsIntoTheBackdrop) {
    World world;
    test::InstallContentWorld(world, test::FreshTestDir("loading-scene"));
    ASSERT_TRUE(world.LoadScene(content::kFirstScene));
    world.Step(1.0f / 60);
    const auto* back = world.Find("LoadingBackdrop")->GetComponent<UiImage>();
    const auto* glow = world.Find("TitleGlow")->GetComponent<UiImage>();
    ASSERT_TRUE(back && glow && glow->image);
    const Image& picture = *glow->image;
    const int w = picture.Width(), h = picture.Height();
    ASSERT_GT(w, 0);
    const Color b = back->color;
    int seeThrough = 0, rimOff = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = picture.At(x, y);
            seeThrough += c.a != 255;
            const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            rimOff += rim && (std::abs(c.r - b.r) > 20 || std::abs(c.g - b.g) > 20 ||
                              std::abs(c.b - b.b) > 20);
        }
    EXPECT_EQ(seeThrough, 0);
    EXPECT_EQ(rimOff, 0) << "the picture's edge would show as a box";
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(picture.At(x, y), b) << "corner " << x << "," << y;
    const Color middle = picture.At(w / 2, h / 2);
    EXPECT_GT(middle.r, b.r + 100) << "the middle glows";
    EXPECT_GT(middle.r, middle.b + 100) << "warm, like an ember";
}
