/*
 * Puts animators through changes that happen in the middle of their own update. Test hooks and
 * clip events destroy the running object, ask for a new scene or spawn more animated objects, and
 * the tests then compare the logged callbacks with what should still have run. The hooks are
 * registered by name in the fixture's catalog, controllers written as JSON refer to those names,
 * and stepping the world runs them. Logs are read after their object is gone, so references to
 * them are taken while the animator is still alive.
 */
#include <gtest/gtest.h>

#include "AnimFixture.hpp"

using namespace ember;
using namespace anim_test;

namespace {

// Logs each callback and destroys its object from the one named by "in".
struct DestroyHook : StateHook {
    std::string in;
    explicit DestroyHook(const nlohmann::json& p) : in(p.at("in").get<std::string>()) {}
    // The line is logged before the destroy, so the callback that ends the object still shows up
    // in its log. The comparison is by text, and a value of "in" that matches no callback just
    // logs.
    void Do(Animator& a, const char* where) {
        Log(a, where);
        if (in == where) a.world().Destroy(a.Object());
    }
    void OnStateEnter(Animator& a) override { Do(a, "enter"); }
    void OnStateUpdate(Animator& a) override { Do(a, "update"); }
    void OnStateExit(Animator& a) override { Do(a, "exit"); }
};

// Replaces the whole scene, freeing this object, while its hook runs.
struct SceneHook : StateHook {
    void OnStateUpdate(Animator& a) override { a.world().LoadScene("next"); }
};

// Instantiates the template registered as the "prefab" resource.
struct SpawnHook : StateHook {
    std::string prefab;
    explicit SpawnHook(const nlohmann::json& p) : prefab(p.at("prefab").get<std::string>()) {}
    void OnStateEnter(Animator& a) override {
        if (auto p = a.world().LoadResource(prefab)) a.world().Instantiate(*p, Vec3{});
    }
};

// S has no transitions, so an animator playing it logs "s:enter1@S" once and then "s:update@S" on
// later updates.
constexpr const char* kPlain = R"({
  "states": [{"name": "S", "clip": {"length": 1, "loop": true},
              "hooks": [{"type": "Record", "id": "s"}]}]
})";

}  // namespace

class AnimatorRobustness : public AnimFixture {
  public:
    // Registration has to come before a test parses a controller that names one of these types,
    // because parsing looks hooks up in the catalog.
    AnimatorRobustness() {
        catalog.RegisterHook<DestroyHook>("Destroy");
        catalog.RegisterHook<SceneHook>("LoadScene");
        catalog.RegisterHook<SpawnHook>("Spawn");
    }
};

TEST_F(AnimatorRobustness, AHookDestroyingItsObjectEndsTheUpdateThere) {
    struct Case {
        const char* in;
        // B lists Destroy before Record, so Record shows what was cut off. Destroying in enter
        // leaves no "r:enter1@B", destroying in update lets enter and the time 0 event through
        // first, and destroying in exit leaves no "r:exit@B".
        Lines lastFrame;  // what the frame that destroys logs
    };
    const Case cases[] = {
        {"enter", {"enter"}},
        {"update", {"enter", "r:enter1@B", "Ping@0", "update"}},
        {"exit", {"exit"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in);
        // The JSON goes through fmt, so literal braces are doubled and the single {} receives the
        // callback name.
        auto& a = Animated(k.in, Controller(fmt::format(R"({{
          "parameters": {{"Go": "trigger"}},
          "states": [
            {{"name": "A", "clip": {{"length": 1}}}},
            {{"name": "B", "clip": {{"length": 1}},
             "hooks": [{{"type": "Destroy", "in": "{}"}}, {{"type": "Record", "id": "r"}}],
             "events": [{{"time": 0, "call": "Ping"}}]}}
          ],
          "transitions": [{{"from": "A", "to": "B", "conditions": [{{"param": "Go"}}]}},
                          {{"from": "B", "to": "A", "conditions": [{{"param": "Go"}}]}}]
        }})",
                                                        k.in)));
        // The log and the object handle are fetched now because the animator reference must not be
        // used once the destroying frame has run.
        Lines& log = Log(a);
        ObjectRef object = a.Object();
        w.Step(kFrame);
        a.SetTrigger("Go");
        w.Step(kFrame);  // A -> B
        // The first Go was consumed on the way into B, so leaving B needs it set again. Clearing
        // the log limits the check to the frame that destroys.
        if (std::string(k.in) == "exit") {
            EXPECT_TRUE(object);
            a.SetTrigger("Go");
            log.clear();
            w.Step(kFrame);  // B -> A, cut short in B's exit
        }
        EXPECT_EQ(log, k.lastFrame);
        EXPECT_FALSE(object);
        log.clear();
        // One more frame shows that nothing of the destroyed animator is still being updated.
        w.Step(kFrame);
        EXPECT_EQ(log, Lines{});
    }
    EXPECT_EQ(system.AnimatorCount(), 0);
}

// The second step moves the clip from 0 to 0.0625, where both events are due. Vanish comes first
// and ends the object, so Ping, the hook's update and the transition that Go already allows are
// all absent from the log.
TEST_F(AnimatorRobustness, AnEventDestroyingItsObjectStopsLaterEventsAndTransitions) {
    auto& a = Animated("f", Controller(R"({
      "parameters": {"Go": "bool"},
      "states": [{"name": "A", "clip": {"length": 1},
                  "hooks": [{"type": "Record", "id": "a"}],
                  "events": [{"time": 0.0625, "call": "Vanish"}, {"time": 0.0625, "call": "Ping"}]},
                 {"name": "B", "clip": {"length": 1}, "hooks": [{"type": "Record", "id": "b"}]}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}]}]
    })"));
    ObjectRef object = a.Object();
    w.Step(kFrame);
    a.SetBool("Go", true);
    Lines& log = Log(a);
    log.clear();
    w.Step(kFrame);
    EXPECT_EQ(log, Lines{"Vanish"});
    EXPECT_FALSE(object);
}

// The first animator asks for the scene during its update, yet the second still gets its enter and
// update in that same frame. Both are gone by the time Step returns.
TEST_F(AnimatorRobustness, AHookLoadingASceneSwapsItAtTheEndOfTheFrame) {
    auto c = Controller(R"({
      "states": [{"name": "S", "clip": {"length": 1}, "hooks": ["LoadScene"]}]
    })");
    auto plain = Controller(kPlain);
    w.RegisterScene("next", [&](World& world) { Build(world, "newcomer", plain); });
    ObjectRef first = Animated("first", c).Object();
    ObjectRef second = Animated("second", plain).Object();
    Lines& secondLog = Log(*second->GetComponent<Animator>());
    w.Step(kFrame);  // first's update asks for the scene; nothing is freed mid-update
    EXPECT_EQ(secondLog, (Lines{"s:enter1@S", "s:update@S"}));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(system.AnimatorCount(), 1);
    Lines& newcomer = logs["newcomer"];
    EXPECT_EQ(newcomer, Lines{}) << "built at the end of the frame, plays from a later one";
    w.Step(kFrame);
    EXPECT_EQ(newcomer, (Lines{"s:enter1@S", "s:update@S"}));
}

// Spawn is listed before Record in B, so the new animator joins the system while the spawner is
// halfway through entering its state. It is counted at once but logs nothing until the next step.
TEST_F(AnimatorRobustness, AHookInstantiatingAnimatedObjectsGetsThemPlayingNextFrame) {
    auto plain = Controller(kPlain);
    auto spawned = std::make_shared<Prefab>();
    spawned->name = "spark";
    spawned->build = [&](World& world) { return Build(world, "spark", plain).Object(); };
    w.RegisterResource("spark", spawned);
    auto& a = Animated("spawner", Controller(R"({
      "parameters": {"Go": "trigger"},
      "states": [{"name": "A", "clip": {"length": 1}},
                 {"name": "B", "clip": {"length": 1},
                  "hooks": [{"type": "Spawn", "prefab": "spark"}, {"type": "Record", "id": "b"}]}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}]}]
    })"));
    w.Step(kFrame);
    a.SetTrigger("Go");
    EXPECT_EQ(Frame(a), (Lines{"b:enter1@B", "b:update@B"}))
        << "the spawner's own update goes on after the spawn";
    EXPECT_EQ(system.AnimatorCount(), 2);
    Lines& spark = logs["spark"];
    EXPECT_EQ(spark, Lines{});
    w.Step(kFrame);
    EXPECT_EQ(spark, (Lines{"s:enter1@S", "s:update@S"}));
}

TEST_F(AnimatorRobustness, InactiveDisabledAndUnstartedAnimatorsDoNotPlay) {
    auto plain = Controller(kPlain);
    auto& off = Animated("off", plain);
    auto& disabled = Animated("disabled", plain);
    off.gameObject().SetActive(false);
    disabled.enabled = false;
    for (int i = 0; i < 3; ++i) w.Step(kFrame);
    EXPECT_EQ(Log(off), Lines{});
    EXPECT_EQ(Log(disabled), Lines{});
    // Both logs start at enter1 after switching back on, so the three idle frames did not enter
    // the state behind the scenes.
    off.gameObject().SetActive(true);
    disabled.enabled = true;
    w.Step(kFrame);
    EXPECT_EQ(Log(off), (Lines{"s:enter1@S", "s:update@S"}));
    EXPECT_EQ(Log(disabled), (Lines{"s:enter1@S", "s:update@S"}));
}

TEST_F(AnimatorRobustness, AnimatorsWithoutControllerOrSystemStayQuiet) {
    World bare;  // no animator system
    auto& orphan = Build(bare, "orphan", Controller(kPlain));
    bare.FlushAwake();
    bare.Step(kFrame);
    EXPECT_EQ(logs["orphan"], Lines{});

    // Here the system exists but the animator has no controller. It is not counted, its state name
    // is empty, its time is 0 and setting a trigger on it does nothing.
    auto& empty = w.CreateObject("empty").AddComponent<Animator>();
    w.FlushAwake();
    w.Step(kFrame);
    empty.SetTrigger("Go");
    EXPECT_EQ(empty.CurrentStateName(), "");
    EXPECT_EQ(empty.NormalizedTime(), 0.0f);
    EXPECT_EQ(system.AnimatorCount(), 0);
    (void)orphan;
}
