/*
 * Checks how routines run against the world's clock: when the first pass happens, which waits
 * follow timeScale, and what ends a routine. The small components below hold the coroutine bodies
 * and leave their results in public fields, which the tests read between calls to World::Step. A
 * test steps the world once, starts its routines, then advances time in 1/60 s frames, so waits
 * can be counted in frames: 0.05 s is three of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.hpp"

using namespace ember;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gains one point per 0.05 s of scaled time until it reaches a cap, like a charge.
struct Charger : Component {
    int energy = 95;
    int passes = 0;
    Routine Charge() {
        while (true) {
            ++passes;
            // The cap is tested before the gain, so the routine outlives its last point by one
            // wait: it reaches 100, sleeps 0.05 s, and only then returns.
            if (energy >= 100) co_return;
            ++energy;
            co_await WaitForSeconds{0.05f};
        }
    }
    void Begin() { StartRoutine("Charge", Charge()); }
};

struct RealTimer : Component {
    bool fired = false;
    Routine Wait() {
        co_await WaitForSecondsRealtime{0.5f};
        fired = true;
    }
};

struct FrameCounter : Component {
    std::vector<long long> frames;
    Routine Count() {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(world().time().frameCount);
            co_await NextFrame{};
        }
    }
};

}  // namespace

TEST(Routines, FirstPassRunsAtOnceThenWaitsScaledTime) {
    World w;
    auto& c = w.CreateObject("hero").AddComponent<Charger>();
    w.Step(kFrame);
    c.Begin();
    EXPECT_EQ(c.energy, 96) << "the first pass runs when the routine starts";
    // Four more waits end on frames 3, 6, 9 and 12, which takes 96 to 100.
    for (int i = 0; i < 12; ++i) w.Step(kFrame);  // 0.2 s
    EXPECT_EQ(c.energy, 100);
    EXPECT_TRUE(c.IsRoutineRunning("Charge"));
    for (int i = 0; i < 3; ++i) w.Step(kFrame);  // 0.05 s later it sees the cap
    EXPECT_FALSE(c.IsRoutineRunning("Charge"));
    EXPECT_EQ(c.energy, 100);
}

TEST(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealTime) {
    World w;
    auto& c = w.CreateObject("hero").AddComponent<Charger>();
    auto& t = c.gameObject().AddComponent<RealTimer>();
    w.Step(kFrame);
    c.energy = 0;
    c.Begin();
    t.StartRoutine("Wait", t.Wait());
    w.time().timeScale = 0;
    for (int i = 0; i < 40; ++i) w.Step(kFrame);
    EXPECT_EQ(c.energy, 1) << "frozen time: no gain";
    EXPECT_TRUE(t.fired) << "real-time waits run on";
    w.time().timeScale = 1;
    // 0.1 s is two waits, so 1 + 2 = 3; the 40 frozen frames count for nothing.
    for (int i = 0; i < 6; ++i) w.Step(kFrame);
    EXPECT_EQ(c.energy, 3);
}

TEST(Routines, NextFrameResumesOncePerFrame) {
    World w;
    auto& f = w.CreateObject("f").AddComponent<FrameCounter>();
    w.Step(kFrame);
    f.StartRoutine("Count", f.Count());
    for (int i = 0; i < 5; ++i) w.Step(kFrame);
    // One step ran before the start and the first pass runs at once, so the list begins at 1.
    EXPECT_EQ(f.frames, (std::vector<long long>{1, 2, 3}));
}

TEST(Routines, StopByNameAndDeathOfTheOwnerEndThem) {
    World w;
    auto& a = w.CreateObject("a").AddComponent<Charger>();
    auto& b = w.CreateObject("b").AddComponent<Charger>();
    w.Step(kFrame);
    a.energy = b.energy = 0;
    a.Begin();
    b.Begin();
    a.StopRoutine("Charge");
    EXPECT_FALSE(a.IsRoutineRunning("Charge"));
    EXPECT_TRUE(b.IsRoutineRunning("Charge"));
    w.Destroy(b.Object());
    w.Step(kFrame);  // b is gone at the end of this frame
    // The count covers the whole world, so both the stopped routine and the dead owner's must be
    // gone.
    EXPECT_EQ(w.RoutineCount(), 0);
    for (int i = 0; i < 10; ++i) w.Step(kFrame);  // nothing resumes into freed memory
    EXPECT_EQ(a.energy, 1);
}
