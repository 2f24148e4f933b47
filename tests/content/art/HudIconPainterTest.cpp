/*
 * Paints every HUD icon at two sizes and checks that each is a pure white symbol on a clear
 * ground, neither nearly empty nor nearly full, and unlike the others. Single icons are then
 * probed for their form: the arrows as mirror images, and the shield for the gaps in it.
 */
#include "content/art/HudIconPainter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArtTestUtil.hpp"

namespace content {
namespace {

TEST(HudIconPainter, WhiteSymbolsOnTransparentThatDiffer) {
    for (int px : {64, 96}) {
        std::vector<std::shared_ptr<ember::Image>> icons;
        for (HudIcon icon : kAllHudIcons) {
            SCOPED_TRACE(static_cast<int>(icon));
            const auto img = PaintHudIcon(icon, px);
            ASSERT_EQ(img->Width(), px);
            ASSERT_EQ(img->Height(), px);
            int covered = 0;
            for (const ember::Color c : img->Pixels()) {
                // Clear pixels show no colour, so their channels are not held to white.
                if (c.a == 0) continue;
                ASSERT_TRUE(c.r == 255 && c.g == 255 && c.b == 255);
                covered += c.a >= 128;
            }
            // At 64 pixels the icon has 4096 in all, so between 205 and 3071 of them must be
            // mostly opaque.
            EXPECT_GT(covered, px * px / 20);
            EXPECT_LT(covered, px * px * 3 / 4);
            EXPECT_EQ(img->At(0, 0).a, 0);  // a clear margin
            icons.push_back(img);
        }
        for (std::size_t i = 0; i < icons.size(); ++i)
            for (std::size_t j = i + 1; j < icons.size(); ++j)
                EXPECT_GT(test::MeanDifference(*icons[i], *icons[j]), 10) << i << " vs " << j;
    }
}

TEST(HudIconPainter, ArrowsMirrorEachOther) {
    const auto left = PaintHudIcon(HudIcon::Left, 64), right = PaintHudIcon(HudIcon::Right, 64);
    int mismatched = 0;
    // Column x of one arrow is compared with 63 - x of the other; alpha may differ by up to 40
    // before a pixel counts as a mismatch.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            mismatched += std::abs(left->At(x, y).a - right->At(63 - x, y).a) > 40;
    EXPECT_LT(mismatched, 20);
    EXPECT_GT(left->At(14, 32).a, 128);  // the left arrow's point is on the left
    EXPECT_EQ(left->At(60, 32).a, 0);
}

TEST(HudIconPainter, CutOutsStayTransparent) {
    // The shield is an outline around an inner shield: a gap separates them.
    const auto shield = PaintHudIcon(HudIcon::Block, 96);
    const int midY = 48;
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < 96; ++x) {
        const bool on = shield->At(x, midY).a >= 128;
        // Counts a run where a solid pixel follows a gap or the edge, so off, on, on, off, on
        // makes two.
        runs += on && !inside;
        inside = on;
    }
    EXPECT_EQ(runs, 3);  // rim, inner shield, rim
}

}  // namespace
}  // namespace content
