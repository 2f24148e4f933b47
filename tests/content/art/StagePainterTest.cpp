/*
 * Paints the background and ground of every stage at a small size and checks that they are opaque,
 * dim and different from stage to stage. Backgrounds must also hold visible scenery, measured by
 * counting sharp colour steps along each row, and stage numbers past the last one must start over
 * from the first.
 */
#include "content/art/StagePainter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArtTestUtil.hpp"
#include "content/art/ArtColor.hpp"

namespace content {
namespace {

// Painted small so the suite stays quick; the art scales with the size asked for.
constexpr int kW = 320, kH = 180, kGroundW = 320, kGroundH = 56;

// Average brightness over all pixels; alpha is not taken into account, and the image needs at
// least one pixel.
double MeanLuma(const ember::Image& img) {
    double sum = 0;
    for (const ember::Color c : img.Pixels()) sum += art::Luma(c);
    return sum / static_cast<double>(img.Pixels().size());
}

TEST(StagePainter, FourOpaqueStagesThatDifferPairwise) {
    std::vector<std::shared_ptr<ember::Image>> skies, grounds;
    for (int k = 0; k < kStageCount; ++k) {
        SCOPED_TRACE(k);
        skies.push_back(PaintBackground(k, kW, kH));
        grounds.push_back(PaintGround(k, kGroundW, kGroundH));
        ASSERT_EQ(skies.back()->Width(), kW);
        ASSERT_EQ(skies.back()->Height(), kH);
        ASSERT_EQ(grounds.back()->Width(), kGroundW);
        ASSERT_EQ(grounds.back()->Height(), kGroundH);
        for (const auto& img : {skies.back(), grounds.back()})
            for (const ember::Color c : img->Pixels())
                ASSERT_EQ(c.a, 255) << "holes let the clear colour through";
        // Dim enough that the fighters stand out.
        EXPECT_LT(MeanLuma(*skies.back()), 150);
        // The ground is held to a lower limit than the background.
        EXPECT_LT(MeanLuma(*grounds.back()), 120);
    }
    for (int i = 0; i < kStageCount; ++i)
        for (int j = i + 1; j < kStageCount; ++j) {
            EXPECT_GT(test::MeanDifference(*skies[i], *skies[j]), 15) << i << " vs " << j;
            EXPECT_GT(test::MeanDifference(*grounds[i], *grounds[j]), 8) << i << " vs " << j;
        }
}

TEST(StagePainter, SceneryHasDetailAndStageNumbersWrap) {
    for (int k = 0; k < kStageCount; ++k) {
        const auto sky = PaintBackground(k, kW, kH);
        // A flat gradient would make rows uniform; silhouettes break them up.
        int busyRows = 0;
        for (int y = 0; y < kH; ++y) {
            int changes = 0;
            for (int x = 1; x < kW; ++x) {
                const ember::Color a = sky->At(x - 1, y), b = sky->At(x, y);
                // A step counts when the three channels together change by more than 24 between
                // neighbours, so a gentle gradient along the row adds nothing.
                changes += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
            // Two steps make a row busy, such as entering and leaving one silhouette. At a height
            // of 180, more than 45 rows must qualify.
            busyRows += changes >= 2;
        }
        EXPECT_GT(busyRows, kH / 4) << k;
        // Equal pixels also show that painting is repeatable, since the stage is painted afresh
        // for each side.
        EXPECT_EQ(sky->Pixels(), PaintBackground(k + kStageCount, kW, kH)->Pixels()) << k;
    }
}

}  // namespace
}  // namespace content
