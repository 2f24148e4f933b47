#include <gtest/gtest.h>

#include "FightSceneFixture.hpp"
#include "content/fight/HudMeters.hpp"
#include "engine/ui/UiSlider.hpp"

using namespace ember;

namespace {

using HudMeters = FightSceneFixture;

// A blow's lost life stays shown behind the bar for a moment, then drains down to the life
// and no further; a restored life takes the trail straight back up.
TEST_F(HudMeters, LifeTrailHoldsThenDrainsToTheLife) {
    Open(2, 2, 5);
    Step();
    SkipCountdown();
    auto& bar = Widget<UiSlider>("EnemyLifeBar");
    auto& trail = Widget<UiSlider>("EnemyLifeTrail");
    fight.eLife = 60;
    Step();
    EXPECT_FLOAT_EQ(bar.value, 60);
    EXPECT_FLOAT_EQ(trail.value, 100) << "held at first";
    const int holdFrames = static_cast<int>(content::HudMeters::kTrailHold / kFrame);
    Step(holdFrames - 2);
    EXPECT_FLOAT_EQ(trail.value, 100);
    Step(12);
    EXPECT_LT(trail.value, 100) << "drains after the hold";
    EXPECT_GT(trail.value, 60);
    Step(90);
    EXPECT_FLOAT_EQ(trail.value, 60) << "reaches the life and stops there";

    fight.eLife = 100;
    Step();
    EXPECT_FLOAT_EQ(trail.value, 100);
}

TEST_F(HudMeters, EnergyBarsFollowEachSidesEnergy) {
    Open(2, 2, 5);
    Step();
    fight.energy = 40;
    fight.eEnergy = 75;
    Step();
    EXPECT_FLOAT_EQ(Widget<UiSlider>("PlayerEnergyBar").value, 40);
    EXPECT_FLOAT_EQ(Widget<UiSlider>("EnemyEnergyBar").value, 75);
    EXPECT_FALSE(Widget<UiSlider>("EnemyEnergyBar").fillColor ==
                 Widget<UiSlider>("EnemyLifeBar").fillColor)
        << "energy reads apart from life";
}

}  // namespace
