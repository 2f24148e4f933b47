#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/FacingRotation.hpp"
#include "game/fight/Player.hpp"
#include "game/fight/SelfDestruct.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Effects live in a bare world: they only need the loop and the fight state.
class Effect : public ::testing::Test {
  public:
    // An effect template with one component, made as the fighters make theirs.
    template <class T>
    ObjectRef Spawn(const std::function<void(T&)>& setUp = {}) {
        Prefab prefab;
        prefab.name = "Effect";
        prefab.build = [setUp](World& w) {
            auto& o = w.CreateObject("Effect");
            auto& c = o.AddComponent<T>();
            if (setUp) setUp(c);
            return o.Ref();
        };
        return world.Instantiate(prefab, {1, 2, 0});
    }
    ObjectRef SpawnFacing(const FacingRotation::Preset& preset) {
        Prefab prefab;
        prefab.name = "Effect";
        prefab.build = [preset](World& w) {
            auto& o = w.CreateObject("Effect");
            o.AddComponent<FacingRotation>(preset);
            return o.Ref();
        };
        return world.Instantiate(prefab, {1, 2, 0});
    }
    void StepSeconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world.Step(kFrame);
    }
    // The angle about the vertical axis, in (-180, 180].
    static float Yaw(const ObjectRef& o) {
        float y = o->transform().Rotation().EulerAngles().y;
        return y > 180 ? y - 360 : y;
    }

    World world{3};
    FightState& fight{InstallGameState(world).fight};
};

}  // namespace

// Each preset, found by its name, created while its fighter faces right and while it faces left.
TEST_F(Effect, FacingPresetsTurnTowardsTheirFightersFacing) {
    struct Row {
        const char* name;
        bool enemySide;
        float angle;
    };
    const Row rows[] = {
        {"ETestScript", true, 12},   {"ETestScript2", true, 25}, {"ETestScript3", true, 100},
        {"ETestScript4", true, 70},  {"TesttScript", false, 12}, {"TesttScript2", false, 25},
        {"TestScript3", false, 100}, {"TestScript4", false, 70},
    };
    for (const Row& r : rows) {
        const FacingRotation::Preset* preset = facing::Find(r.name);
        ASSERT_NE(preset, nullptr) << r.name;
        for (bool right : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << r.name << (right ? " facing right" : " facing left"));
            // The other fighter faces the other way, so reading the wrong one shows.
            fight.eFacingRight = r.enemySide ? right : !right;
            fight.pFacingRight = r.enemySide ? !right : right;
            ObjectRef effect = SpawnFacing(*preset);
            world.Step(kFrame);
            ASSERT_TRUE(effect);
            EXPECT_NEAR(Yaw(effect), right ? r.angle : -r.angle, 1e-3);
            const Quat q = effect->transform().Rotation();
            EXPECT_NEAR(q.x, 0, 1e-6) << "turned about the vertical axis only";
            EXPECT_NEAR(q.z, 0, 1e-6);
            world.Destroy(effect);
        }
    }
    // No preset beyond those, and none under two names.
    for (const auto& p : facing::All()) {
        EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows), [&](const Row& r) {
            return p.name == r.name;
        })) << p.name;
        EXPECT_EQ(facing::Find(p.name), &p) << p.name;
    }
    EXPECT_EQ(facing::Find("TestScript"), nullptr);
    EXPECT_EQ(facing::Find(""), nullptr);
}

// The facing is read once, when the effect is created: a later turn leaves it as it was.
TEST_F(Effect, EnemyFacingLeftTurnsItsEffectMinusOneHundredForGood) {
    fight.eFacingRight = false;
    fight.pFacingRight = true;
    ObjectRef effect = SpawnFacing(facing::ETestScript3);
    world.Step(kFrame);
    EXPECT_NEAR(Yaw(effect), -100, 1e-3);
    EXPECT_NEAR(effect->transform().Rotation().EulerAngles().y, 260, 1e-3);
    fight.eFacingRight = true;
    StepSeconds(0.5f);
    EXPECT_NEAR(Yaw(effect), -100, 1e-3);

    fight.pFacingRight = true;
    ObjectRef hero = SpawnFacing(facing::TesttScript);
    world.Step(kFrame);
    EXPECT_NEAR(Yaw(hero), 12, 1e-3);
}

TEST_F(Effect, SelfDestructAfterItsTimeOrWhenTheFightIsOver) {
    ObjectRef byDefault = Spawn<SelfDestruct>();
    ObjectRef quick = Spawn<SelfDestruct>([](SelfDestruct& s) { s.selfdestruct_in = 0.5f; });
    ObjectRef untimed = Spawn<SelfDestruct>([](SelfDestruct& s) { s.selfdestruct_in = 0; });
    EXPECT_FLOAT_EQ(byDefault->GetComponent<SelfDestruct>()->selfdestruct_in, 4);

    StepSeconds(0.45f);
    EXPECT_TRUE(quick);
    StepSeconds(0.1f);
    EXPECT_FALSE(quick);
    StepSeconds(3.3f);  // 3.85 s
    EXPECT_TRUE(byDefault);
    StepSeconds(0.2f);  // 4.05 s
    EXPECT_FALSE(byDefault);
    StepSeconds(6);
    EXPECT_TRUE(untimed) << "0 means no timed removal";

    fight.gameOver = true;
    world.Step(kFrame);
    EXPECT_FALSE(untimed) << "removed in the first frame of the fight being over";

    // Created while the fight is already over: gone after its first frame.
    ObjectRef late = Spawn<SelfDestruct>();
    world.Step(kFrame);
    EXPECT_FALSE(late);
}

// Time scale 0 (pause, end freeze) holds the timed removal.
TEST_F(Effect, SelfDestructCountsScaledTime) {
    ObjectRef effect = Spawn<SelfDestruct>([](SelfDestruct& s) { s.selfdestruct_in = 0.5f; });
    world.time().timeScale = 0;
    StepSeconds(2);
    EXPECT_TRUE(effect);
    world.time().timeScale = 1;
    StepSeconds(0.55f);
    EXPECT_FALSE(effect);
}
