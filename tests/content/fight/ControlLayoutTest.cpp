/*
 * Reads and writes the layout of the fight controls through saved progress backed by an in-memory
 * store. Tests put integers under the layout's keys and check what Read makes of them: a missing
 * key gives that one default, a written layout comes back equal, and values out of range are
 * pulled back onto the 1280 by 720 canvas.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "content/fight/ControlLayout.hpp"
#include "engine/core/World.hpp"
#include "engine/store/StoreService.hpp"
#include "game/data/SavedProgress.hpp"

using namespace ember;
using content::ControlLayout;
using content::ControlPlace;
using content::FightControl;

namespace {

class ControlLayoutTest : public ::testing::Test {
  protected:
    // Saved progress works through the world, so the store is added before a test touches it. It
    // lives in memory, so every test starts with no stored keys.
    ControlLayoutTest() { world.AddSystem<StoreService>(Store::OpenInMemory()); }

    // Writes the integers straight under the control's keys, without ControlLayout::Write, so that
    // out of range values reach Read as they are.
    void Store(FightControl c, int x, int y, int size) {
        progress.SetInt(ControlLayout::Key(c, "x"), x);
        progress.SetInt(ControlLayout::Key(c, "y"), y);
        progress.SetInt(ControlLayout::Key(c, "size"), size);
    }

    // Declared before progress, which is given its address: members are built in this order and
    // destroyed in reverse.
    World world;
    game::SavedProgress progress{&world};
};

// Touching the right or bottom edge still counts as on the canvas.
bool OnCanvas(Rect r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720;
}

}  // namespace

TEST_F(ControlLayoutTest, MissingKeysReadAsTheDefaultKeyByKey) {
    EXPECT_EQ(ControlLayout::Read(progress), ControlLayout::Default());

    // Only the punch's x and the opacity stored: everything else stays where it was.
    progress.SetInt("ctl.punch.x", 400);
    progress.SetInt("ctlOpacity", 200);
    const ControlLayout read = ControlLayout::Read(progress);
    const ControlLayout home = ControlLayout::Default();
    EXPECT_EQ(read.Place(FightControl::Punch).centre.x, 400);
    EXPECT_EQ(read.Place(FightControl::Punch).centre.y, home.Place(FightControl::Punch).centre.y);
    EXPECT_EQ(read.Place(FightControl::Punch).size, home.Place(FightControl::Punch).size);
    EXPECT_EQ(read.Place(FightControl::Block), home.Place(FightControl::Block));
    EXPECT_EQ(read.Opacity(), 200);
}

TEST_F(ControlLayoutTest, WrittenLayoutReadsBackTheSame) {
    ControlLayout layout = ControlLayout::Default();
    layout.SetPlace(FightControl::Teleport, {{300, 200}, 120});
    layout.SetPlace(FightControl::Pause, {{1200, 660}, 80});
    layout.SetOpacity(90);
    layout.Write(progress);
    // Reading the keys directly pins their names and the plain integer form; the round trip alone
    // would also pass if both sides changed together.
    EXPECT_EQ(progress.GetInt("ctl.teleport.x"), 300);
    EXPECT_EQ(progress.GetInt("ctl.teleport.size"), 120);
    EXPECT_EQ(ControlLayout::Read(progress), layout);
    // The pause button stays a little more solid than the rest.
    EXPECT_EQ(layout.ColorOf(FightControl::Punch).a, 90);
    EXPECT_GT(layout.ColorOf(FightControl::Pause).a, 90);
}

// An old or tampered store never puts a control off the canvas or at a size nobody can press.
TEST_F(ControlLayoutTest, StoredValuesAreClampedOnRead) {
    struct Case {
        int x, y, size;
        ControlPlace expected;
    };
    const float lo = ControlLayout::kMinSize, hi = ControlLayout::kMaxSize;
    // The size is clamped first, then the centre is kept half of that size away from each edge.
    // With size 100, a centre of -500 becomes 50, and 5000 becomes 1280 - 50 = 1230 across and 720
    // - 50 = 670 down. The INT_MIN and INT_MAX rows check that extreme values end at the limits as
    // well.
    const Case cases[] = {
        {-500, -500, 100, {{50, 50}, 100}},
        {5000, 5000, 100, {{1230, 670}, 100}},
        {640, 360, 0, {{640, 360}, lo}},
        {640, 360, -40, {{640, 360}, lo}},
        {640, 360, INT_MAX, {{640, 360}, hi}},
        {INT_MIN, INT_MAX, INT_MIN, {{lo / 2, 720 - lo / 2}, lo}},
        {0, 720, 200, {{100, 620}, 200}},
        {1280, 0, 96, {{1232, 48}, 96}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.x << " " << k.y << " " << k.size);
        // Each case overwrites all three keys of the same control, so nothing is left over from
        // the one before.
        Store(FightControl::Block, k.x, k.y, k.size);
        const ControlLayout read = ControlLayout::Read(progress);
        EXPECT_EQ(read.Place(FightControl::Block), k.expected);
        EXPECT_TRUE(OnCanvas(read.RectOf(FightControl::Block)));
    }
    // Zero and negative opacities rise to the minimum, 9999 drops to 255, and 120 is in range and
    // passes unchanged.
    for (const auto& [stored, alpha] : {std::pair{0, ControlLayout::kMinOpacity},
                                        {-7, ControlLayout::kMinOpacity},
                                        {9999, 255},
                                        {120, 120}}) {
        progress.SetInt("ctlOpacity", stored);
        EXPECT_EQ(ControlLayout::Read(progress).Opacity(), alpha) << stored;
    }
}
