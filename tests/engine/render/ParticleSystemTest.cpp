/*
 * Steps a private world frame by frame and checks what particle emitters do with the elapsed time:
 * how many particles exist, when they expire, where they are and what is handed over for drawing.
 * Each test fills in an emitter's fields before the first step or FlushAwake wakes it, so settings
 * come before stepping. Counts come straight from the emitter, while drawn position, size and
 * colour come from CollectViews. The helper gives particles ten seconds to live, longer than any
 * run here, so ageing lowers a count only where a test shortens that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"

using namespace ember;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with the render system and one emitter configured by the test before it wakes.
struct ParticleWorld {
    explicit ParticleWorld(std::uint64_t particleSeed = 1) {
        RenderSystem::Install(world).particleSeed = particleSeed;
    }
    // Turns steady emission off and makes the lifetime long, so a test sees only the particles it
    // asks for. The caller changes the returned component before stepping the world; passing a
    // parent builds the trees that the stop and play test walks.
    ParticleSystem& Emitter(const char* name, GameObject* parent = nullptr) {
        auto& ps = world.CreateObject(name, parent).AddComponent<ParticleSystem>();
        ps.emissionRate = 0;
        ps.startLifetime = {10, 10};
        return ps;
    }
    // Adding a half before the cast rounds to the nearest whole step: 0.15 s is 9 steps and 1.01 s
    // (60.6 frames) is 61. Plain truncation could lose a step to float error.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
    }
    World world;
};

// Copies the positions in the emitter's own order, so comparing two results checks the order and
// the exact float values as well as the count.
std::vector<Vec2> Positions(const ParticleSystem& ps) {
    std::vector<Vec2> out;
    for (const auto& p : ps.Particles()) out.push_back(p.position);
    return out;
}

}  // namespace

TEST(Particles, BurstEmitsItsCountAndParticlesDieAtTheirLifetime) {
    ParticleWorld pw;
    auto& ps = pw.Emitter("sparks");
    ps.looping = false;
    ps.duration = 0.2f;
    // The second burst falls at 0.1 s, inside the 0.2 s cycle. With lifetimes of 0.5 s the two
    // bursts therefore run out about 0.1 s apart, which lets the test catch the moment when only 3
    // particles remain.
    ps.bursts = {{0, 12}, {0.1f, 3}};
    ps.startLifetime = {0.5f, 0.5f};
    pw.world.FlushAwake();
    EXPECT_TRUE(ps.IsPlaying()) << "plays on awake";
    pw.world.Step(kFrame);
    EXPECT_EQ(ps.ParticleCount(), 12);
    // Nine more steps make ten in all, about 0.17 s, so the burst at 0.1 s has joined the first:
    // 12 + 3 = 15.
    pw.Run(0.15f);
    EXPECT_EQ(ps.ParticleCount(), 15);
    pw.Run(0.3f);  // 0.47 s: the first burst is still alive
    EXPECT_EQ(ps.ParticleCount(), 15);
    pw.Run(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 3) << "the first burst expired";
    EXPECT_TRUE(ps.IsPlaying()) << "a finished cycle plays until its particles are gone";
    pw.Run(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

// A particle lives its lifetime to the step: two bursts a step and a half apart, each particle
// living two and a half steps, leave exactly the younger burst once the older runs out.
TEST(Particles, EachParticleExpiresOnTheStepItsLifetimeRunsOut) {
    ParticleWorld pw;
    auto& ps = pw.Emitter("sparks");
    ps.looping = false;
    ps.duration = 1;
    ps.bursts = {{0, 5}, {1.5f * kFrame, 2}};
    ps.startLifetime = {2.5f * kFrame, 2.5f * kFrame};
    pw.world.FlushAwake();
    // The first burst appears in step 1 at age 0 and is 2 frames old after step 3, then passes 2.5
    // frames in step 4. The second is due at 1.5 frames, so it appears in step 2 and goes in step
    // 5. That gives 5, 5 + 2, 7, 2 and 0.
    const int countAfterStep[] = {5, 7, 7, 2, 0};
    for (int step = 0; step < 5; ++step) {
        pw.world.Step(kFrame);
        EXPECT_EQ(ps.ParticleCount(), countAfterStep[step]) << "after step " << step + 1;
        if (step == 3) {
            for (const auto& p : ps.Particles())
                EXPECT_NEAR(p.age, 2 * kFrame, 1e-6f) << "only the younger burst is left";
        }
    }
}

// Nothing expires during these runs, so the count equals all that was emitted. The repeating burst
// fires at 0, 0.5 and 1.0 s, hence 3 x 5 = 15 and a run slightly over one second; the rate that
// ends with its cycle gives 30 x 0.5 = 15. The tolerance of one allows for a particle falling on
// either side of a step boundary.
TEST(Particles, RateLoopingAndCapShapeTheCount) {
    struct Case {
        const char* what;
        float rate;
        float duration;
        bool looping;
        int burst;
        int maxParticles;
        float seconds;
        int expected;
    } cases[] = {
        {"rate over one second", 30, 5, true, 0, 200, 1.0f, 30},
        {"burst repeats each cycle", 0, 0.5f, true, 5, 200, 1.01f, 15},
        {"no repeat without looping", 0, 0.5f, false, 5, 200, 1.01f, 5},
        {"rate stops with the cycle", 30, 0.5f, false, 0, 200, 1.0f, 15},
        {"maxParticles caps everything", 100, 5, true, 50, 60, 1.0f, 60},
    };
    for (const Case& c : cases) {
        ParticleWorld pw;
        auto& ps = pw.Emitter("e");
        ps.emissionRate = c.rate;
        ps.duration = c.duration;
        ps.looping = c.looping;
        ps.maxParticles = c.maxParticles;
        if (c.burst) ps.bursts = {{0, c.burst}};
        pw.Run(c.seconds);
        EXPECT_NEAR(ps.ParticleCount(), c.expected, 1) << c.what;
    }
}

TEST(Particles, StopKeepsLiveParticlesAndStopAndClearEmptiesTheWholeTree) {
    ParticleWorld pw;
    auto& aura = pw.Emitter("aura");
    aura.emissionRate = 20;
    auto& inner = pw.Emitter("inner", &aura.gameObject());
    inner.emissionRate = 20;
    // A grandchild is needed to show that clearing and playing reach the whole tree and not just
    // the direct children.
    auto& deeper = pw.Emitter("deeper", &inner.gameObject());
    deeper.emissionRate = 20;
    pw.Run(0.5f);
    ASSERT_GT(inner.ParticleCount(), 0);
    ASSERT_GT(deeper.ParticleCount(), 0);

    // The particles live ten seconds, so an exact match half a second later means that none was
    // added and none was dropped.
    const int before = aura.ParticleCount();
    aura.Stop(false);
    pw.Run(0.5f);
    EXPECT_EQ(aura.ParticleCount(), before) << "stopped: no new ones, the live ones stay";
    EXPECT_FALSE(aura.IsPlaying());
    EXPECT_TRUE(inner.IsPlaying()) << "Stop(false) leaves the children alone";

    aura.StopAndClear();
    for (ParticleSystem* ps : {&aura, &inner, &deeper}) {
        EXPECT_EQ(ps->ParticleCount(), 0) << ps->gameObject().name;
        EXPECT_FALSE(ps->IsPlaying()) << ps->gameObject().name;
    }
    pw.Run(0.5f);
    EXPECT_EQ(deeper.ParticleCount(), 0) << "cleared emitters stay stopped";

    aura.Play();
    pw.Run(0.5f);
    EXPECT_GT(deeper.ParticleCount(), 0) << "Play restarts the children too";
}

TEST(Particles, TimeScaleZeroFreezesEmissionAndMotion) {
    ParticleWorld pw;
    auto& ps = pw.Emitter("dust");
    ps.emissionRate = 30;
    ps.startSpeed = {2, 3};
    ps.spread = 360;
    ps.gravity = 5;
    pw.Run(0.3f);
    const auto frozen = Positions(ps);
    ASSERT_FALSE(frozen.empty());
    // The world is still stepped 60 times below, only with no scaled time passing. The positions
    // are compared exactly, so even a tiny drift or one new particle would fail.
    pw.world.time().timeScale = 0;
    pw.Run(1.0f);
    EXPECT_EQ(Positions(ps), frozen);
    pw.world.time().timeScale = 1;
    pw.Run(0.1f);
    EXPECT_NE(Positions(ps), frozen);
}

// Ranges for speed and lifetime, a full spread and a spawn radius make many values depend on the
// random stream. Some particles may already have died by 0.6 s, so which ones survive must repeat
// as well. Every run builds its own world, leaving the seed as the only difference.
TEST(Particles, SameSeedSameParticlesOtherSeedOthers) {
    auto run = [](std::uint64_t seed) {
        ParticleWorld pw(seed);
        auto& ps = pw.Emitter("explosion");
        ps.bursts = {{0, 40}};
        ps.startSpeed = {1, 4};
        ps.startLifetime = {0.5f, 2};
        ps.spread = 360;
        ps.shapeRadius = 0.3f;
        ps.drag = 1;
        pw.Run(0.6f);
        return Positions(ps);
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Particles, DirectionMirrorsWithTheObject) {
    for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
        ParticleWorld pw;
        auto& ps = pw.Emitter("shot trail");
        ps.simulationSpace = space;
        ps.bursts = {{0, 5}};
        ps.direction = 0;  // forward, +x
        ps.spread = 0;
        ps.startSpeed = {2, 2};
        ps.transform().SetPosition({3, 1, 0});
        // The mirroring comes only from the negative x scale, as direction stays 0. At speed 2 for
        // about a quarter of a second a particle covers nearly half a unit, from x = 3 to about
        // 2.5, well past the 2.7 bound; unmirrored it would be near 3.5.
        ps.transform().SetLocalScale({-1, 1, 1});  // facing left
        pw.Run(0.25f);
        std::vector<ParticleSystem::View> views;
        ps.CollectViews(views);
        ASSERT_EQ(views.size(), 5u);
        for (const auto& v : views) {
            EXPECT_LT(v.position.x, 3 - 0.3f) << "mirrored emitters shoot towards -x";
            EXPECT_NEAR(v.position.y, 1, 1e-4f);
        }
    }
}

TEST(Particles, LocalParticlesFollowTheEmitterWorldParticlesStayBehind) {
    ParticleWorld pw;
    auto& local = pw.Emitter("aura");
    local.simulationSpace = ParticleSystem::Space::Local;
    local.bursts = {{0, 1}};
    local.startSpeed = {0, 0};
    auto& world = pw.Emitter("dust");
    world.bursts = {{0, 1}};
    world.startSpeed = {0, 0};
    pw.Run(0.1f);
    // Both emitters move after their particles exist and no step follows, so the views must
    // combine local particles with the transform as it is now.
    local.transform().SetPosition({2, 0, 0});
    world.transform().SetPosition({2, 0, 0});
    std::vector<ParticleSystem::View> views;
    local.CollectViews(views);
    // CollectViews adds to the vector instead of clearing it, so index 0 is the local particle and
    // index 1 the world one.
    world.CollectViews(views);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FLOAT_EQ(views[0].position.x, 2);
    EXPECT_FLOAT_EQ(views[1].position.x, 0);
}

TEST(Particles, SizeAndColourLerpOverLifeAndGravityPulls) {
    ParticleWorld pw;
    auto& ps = pw.Emitter("smoke");
    ps.bursts = {{0, 1}};
    ps.startLifetime = {1, 1};
    ps.startSpeed = {0, 0};
    ps.gravity = 4;
    ps.startSize = 0.2f;
    ps.endSize = 1.0f;
    ps.startColor = {255, 0, 0, 255};
    ps.endColor = {0, 0, 255, 0};
    pw.world.Step(kFrame);  // emitted, age 0
    // Thirty more steps bring the age to 0.5 s of a 1 s life, halfway through each blend: the size
    // is 0.2 + 0.5 x 0.8 = 0.6 and the colour channels that change are near 128. The tolerances
    // leave room for stepwise integration and rounding.
    pw.Run(0.5f);
    std::vector<ParticleSystem::View> views;
    ps.CollectViews(views);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NEAR(views[0].size, 0.6f, 0.02f);
    EXPECT_NEAR(views[0].color.r, 128, 4);
    EXPECT_NEAR(views[0].color.b, 128, 4);
    EXPECT_NEAR(views[0].color.a, 128, 4);
    EXPECT_NEAR(views[0].position.y, -0.5f * 4 * 0.25f, 0.05f);  // y = -g t^2 / 2
}

TEST(Particles, InactiveAndDestroyedEmittersLeaveTheSystem) {
    ParticleWorld pw;
    auto& system = *pw.world.GetSystem<RenderSystem>();
    auto& ps = pw.Emitter("e");
    ps.emissionRate = 60;
    pw.Run(0.1f);
    const int count = ps.ParticleCount();
    ps.gameObject().SetActive(false);
    pw.Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), count) << "inactive emitters do not simulate";
    std::vector<RenderSystem::WorldItem> items;
    system.CollectWorldItems(items);
    EXPECT_TRUE(items.empty()) << "nor draw";

    const int registered = system.RegisteredCount();
    // The emitter must not be touched through ps once the next step has run; only the system's
    // count is read after that.
    pw.world.Destroy(ps.Object());
    pw.world.Step(kFrame);
    EXPECT_EQ(system.RegisteredCount(), registered - 1);
}
