#include <gtest/gtest.h>

#include "content/fight/AwardCountUp.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiText.hpp"

using namespace ember;

// The award shown counts up in real time, while the fight behind it stands frozen, and counts
// again from zero each time its box comes back.
TEST(AwardCountUp, CountsUpInRealTimeAndAgainWhenShownAgain) {
    World world;
    InstallEngineServices(world, AudioBackendKind::Null);
    GameObject& box = world.CreateObject("Box");
    auto& source = world.CreateObject("Source", &box).AddComponent<UiText>();
    auto& shown = world.CreateObject("Shown", &box).AddComponent<UiText>();
    auto& count = box.AddComponent<content::AwardCountUp>();
    count.source = ComponentRef<UiText>(source.Object(), &source);
    count.shown = ComponentRef<UiText>(shown.Object(), &shown);
    world.time().timeScale = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(0.05f);
    };

    source.SetText("X 12");
    frames(2);
    EXPECT_EQ(shown.text, "X 1");
    frames(6);
    const std::string midway = shown.text;
    EXPECT_NE(midway, "X 1");
    EXPECT_NE(midway, "X 12");
    frames(20);
    EXPECT_EQ(shown.text, "X 12");

    box.SetActive(false);
    frames(3);
    box.SetActive(true);
    frames(1);
    EXPECT_EQ(shown.text, "X 0");

    source.SetText("Coins");  // anything else is shown as it is
    frames(1);
    EXPECT_EQ(shown.text, "Coins");
}
