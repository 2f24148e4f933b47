#include <gtest/gtest.h>

#include <cstdlib>

#include "content/art/FighterLook.hpp"
#include "content/menu/MenuArt.hpp"

namespace content {
namespace {

// Every head close-up shows the fighter's face, also under the tall hair of the power forms:
// a good share of the frame's upper part is skin.
TEST(FighterHeadArtTest, EveryCloseUpShowsTheFace) {
    for (int n = 1; n <= kLookCount; ++n) {
        const auto head = FighterHeadArt(n);
        const ember::Color skin = LookFor(n).skin;
        int skinPixels = 0;
        for (int y = 0; y < head->Height() * 2 / 3; ++y)
            for (int x = 0; x < head->Width(); ++x) {
                const ember::Color c = head->At(x, y);
                skinPixels +=
                    c.a > 200 &&
                    std::abs(c.r - skin.r) + std::abs(c.g - skin.g) + std::abs(c.b - skin.b) < 36;
            }
        EXPECT_GE(skinPixels, 100) << "fighter " << n << ": " << skinPixels;
    }
}

}  // namespace
}  // namespace content
