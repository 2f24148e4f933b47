/*
 * Paints fighters in all their poses and checks the frames as pixels: size, footing, clear edges,
 * movement between frames and the reach of the punches. The parameterised tests run for three
 * fighters and share frames painted once, while the plain tests paint what they need themselves.
 * Strike points from StrikePointPx are compared with the painted image, so the point and the
 * drawing have to move together.
 */
#include "content/art/FighterPainter.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArtTestUtil.hpp"

namespace content {
namespace {

constexpr int kW = kFighterFramePx.w, kH = kFighterFramePx.h;

std::string Where(int fighter, Pose pose, int frame) {
    return "fighter " + std::to_string(fighter) + " " + std::string(PoseName(pose)) + " frame " +
           std::to_string(frame);
}

// Every frame of every pose of a plain, a mid and the strongest fighter, painted once.
class FighterFrames : public ::testing::TestWithParam<int> {
  protected:
    struct Painted {
        Pose pose;
        int frame;
        std::shared_ptr<ember::Image> img;
    };
    // Paints the fighter's frames on first use and hands out the same list afterwards. The cache
    // is static because the test framework builds a new fixture object for each test, which would
    // otherwise repaint everything. References into a std::map stay valid when another fighter is
    // added.
    const std::vector<Painted>& All() const {
        static std::map<int, std::vector<Painted>> cache;
        std::vector<Painted>& frames = cache[GetParam()];
        // An empty list means this fighter has not been painted yet. Frames are stored pose by
        // pose in rising order, which PosesAndFramesDiffer needs when it compares neighbours.
        if (frames.empty())
            for (Pose pose : kAllPoses)
                for (int f = 0; f < PoseFrameCount(pose); ++f)
                    frames.push_back({pose, f, PaintFighterFrame(LookFor(GetParam()), pose, f)});
        return frames;
    }
    const ember::Image& Get(Pose pose, int frame) const {
        for (const Painted& p : All())
            if (p.pose == pose && p.frame == frame) return *p.img;
        // Reached when a pose is asked for a frame it does not have; the exception fails the test
        // instead of returning a reference to nothing.
        throw std::out_of_range("no such frame");
    }
};

TEST_P(FighterFrames, StayInTheFrameWithTheFeetOnTheBottomRow) {
    for (const Painted& p : All()) {
        SCOPED_TRACE(Where(GetParam(), p.pose, p.frame));
        const ember::Image& img = *p.img;
        ASSERT_EQ(img.Width(), kW);
        ASSERT_EQ(img.Height(), kH);
        EXPECT_GT(test::CountOpaque(img, 0, 0, kW, kH), 2500);
        // The upper bounds are exclusive, so this covers the two bottom rows, kH - 2 and kH - 1.
        EXPECT_GT(test::CountOpaque(img, 0, kH - 2, kW, kH), 8) << "nothing rests on the floor";
        // Nothing solid is cut off by the top, left or right edge.
        EXPECT_EQ(test::CountOpaque(img, 0, 0, kW, 1), 0);
        // CountOpaque starts at alpha 200, so a translucent glow may still touch the border.
        EXPECT_EQ(test::CountOpaque(img, 0, 0, 1, kH), 0);
        EXPECT_EQ(test::CountOpaque(img, kW - 1, 0, kW, kH), 0);
    }
}

TEST_P(FighterFrames, StandingPosesStandOnTheFootPoint) {
    for (Pose pose : {Pose::Idle, Pose::Walk, Pose::Punch1, Pose::Block, Pose::KiShot}) {
        SCOPED_TRACE(Where(GetParam(), pose, 0));
        const ember::Image& img = Get(pose, 0);
        // The range starts inside out. If the bottom row has no solid pixel, lo stays at kW and hi
        // at -1, and the foot point checks below fail.
        int lo = kW, hi = -1;
        for (int x = 0; x < kW; ++x)
            if (img.At(x, kH - 1).a >= 200) lo = std::min(lo, x), hi = std::max(hi, x);
        EXPECT_LT(lo, kFighterFootX);
        EXPECT_GT(hi, kFighterFootX);
        EXPECT_LT(hi - lo, 80);
    }
}

TEST_P(FighterFrames, PosesAndFramesDiffer) {
    const std::vector<Painted>& all = All();
    for (std::size_t i = 1; i < all.size(); ++i) {  // animations do not stand still
        // Neighbours from two different poses are skipped here; the second loop compares the poses
        // with each other by their first frames.
        if (all[i].pose != all[i - 1].pose) continue;
        EXPECT_GT(test::MeanDifference(*all[i - 1].img, *all[i].img), 0.4)
            << Where(GetParam(), all[i].pose, all[i].frame);
    }
    for (std::size_t i = 0; i < kAllPoses.size(); ++i)
        for (std::size_t j = i + 1; j < kAllPoses.size(); ++j)
            EXPECT_GT(test::MeanDifference(Get(kAllPoses[i], 0), Get(kAllPoses[j], 0)), 0.4)
                << PoseName(kAllPoses[i]) << " vs " << PoseName(kAllPoses[j]);
}

TEST_P(FighterFrames, PunchesReachFurtherThanTheGuard) {
    const FighterLook look = LookFor(GetParam());
    const ember::Image& idle = Get(Pose::Idle, 0);
    // The idle strike point is the baseline from which the reach of each punch is measured.
    const ember::Vec2 guard = StrikePointPx(look, Pose::Idle, 0);
    // The uppercut rises, so it gains less ground than the straight punches.
    for (const auto& [punch, reach] :
         {std::pair{Pose::Punch1, 18}, {Pose::Punch2, 18}, {Pose::Punch3, 12}}) {
        SCOPED_TRACE(PoseName(punch));
        const int contact = ContactFrame(punch);
        // Stops here on a negative frame, since the contact frame is used below to look up the
        // painted image.
        ASSERT_GE(contact, 0);
        const ember::Image& img = Get(punch, contact);
        const ember::Vec2 fist = StrikePointPx(look, punch, contact);
        EXPECT_GT(fist.x, guard.x + reach);
        // The point is where the fist is drawn: solid, near the rightmost painted column.
        EXPECT_GE(img.At(static_cast<int>(fist.x), static_cast<int>(fist.y)).a, 250);
        // The silhouette has to grow along with the strike point, with 4 pixels of slack: a
        // straight punch must reach more than 18 - 4 = 14 columns past the idle frame.
        EXPECT_GT(test::RightmostOpaque(img), test::RightmostOpaque(idle) + reach - 4);
        EXPECT_LT(test::RightmostOpaque(img) - fist.x, 12);
    }
}

// Each TEST_P above runs once for each of these roster numbers, which GetParam returns.
INSTANTIATE_TEST_SUITE_P(Roster, FighterFrames, ::testing::Values(1, 12, 47));

TEST(FighterPainter, ThreeDifferentPunches) {
    const FighterLook look = LookFor(1);
    const Pose punches[] = {Pose::Punch1, Pose::Punch2, Pose::Punch3};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const auto a = PaintFighterFrame(look, punches[i], ContactFrame(punches[i]));
            const auto b = PaintFighterFrame(look, punches[j], ContactFrame(punches[j]));
            EXPECT_GT(test::MeanDifference(*a, *b), 2.0) << i << " vs " << j;
        }
    // The jab leads with the front hand, the cross with the rear one, the uppercut rises.
    const ember::Vec2 jab = StrikePointPx(look, Pose::Punch1, 1),
                      upper = StrikePointPx(look, Pose::Punch3, 1);
    // y grows downwards, so a smaller y is higher: the uppercut must land more than 10 pixels
    // above the jab.
    EXPECT_LT(upper.y, jab.y - 10);
}

TEST(FighterPainter, PaintingIsRepeatableAndFramesWrap) {
    const FighterLook look = LookFor(33);
    for (Pose pose : {Pose::Charge, Pose::Walk, Pose::SubAttack2}) {
        const int n = PoseFrameCount(pose);
        const auto a = PaintFighterFrame(look, pose, 1);
        EXPECT_EQ(a->Pixels(), PaintFighterFrame(look, pose, 1)->Pixels()) << PoseName(pose);
        EXPECT_EQ(a->Pixels(), PaintFighterFrame(look, pose, 1 + n)->Pixels()) << PoseName(pose);
        // Frame numbers wrap in both directions: with n frames, 1 + n shows frame 1 and -1 shows
        // the last one, n - 1.
        EXPECT_EQ(PaintFighterFrame(look, pose, -1)->Pixels(),
                  PaintFighterFrame(look, pose, n - 1)->Pixels());
    }
}

TEST(FighterPainter, ChargeWrapsTheBodyInAura) {
    const FighterLook look = LookFor(20);
    const auto idle = PaintFighterFrame(look, Pose::Idle, 0);
    const auto charge = PaintFighterFrame(look, Pose::Charge, 0);
    // Counts visible pixels whose colour lies within a summed distance of 90 from the aura colour,
    // whether solid or translucent. Other parts of the figure may match as well, so the idle frame
    // serves as the baseline.
    auto auraPixels = [&](const ember::Image& img) {
        int n = 0;
        for (const ember::Color c : img.Pixels())
            n += c.a > 20 && std::abs(c.r - look.aura.r) + std::abs(c.g - look.aura.g) +
                                     std::abs(c.b - look.aura.b) <
                                 90;
        return n;
    };
    EXPECT_GT(auraPixels(*charge), auraPixels(*idle) + 2000);
}

}  // namespace
}  // namespace content
