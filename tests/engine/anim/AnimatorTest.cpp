/*
 * Checks how an animator plays a controller: hook order, parameters, transitions, clip events and
 * the clock. Tests describe a controller in JSON, attach it to an object, set parameters between
 * steps and compare the logged lines or the current state after each step. An update first
 * advances the clock and fires the events it passed, then may take one transition, and finally
 * runs the update hooks of whichever state is current. The first update just enters the default
 * state at time 0. Frames last 1/16 s, so the clip lengths and event times used here fall exactly
 * on frame boundaries.
 */
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "AnimFixture.hpp"

using namespace ember;
using namespace anim_test;

namespace {

// Two looping states with recording hooks; Go leads A -> B, Back leads B -> A.
constexpr const char* kTwoStates = R"({
  "parameters": {"Go": "trigger", "Back": "trigger"},
  "states": [
    {"name": "A", "clip": {"length": 0.5, "loop": true}, "hooks": [{"type": "Record", "id": "a"}]},
    {"name": "B", "clip": {"length": 0.5, "loop": true}, "hooks": [{"type": "Record", "id": "b"}]}
  ],
  "transitions": [
    {"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
    {"from": "B", "to": "A", "conditions": [{"param": "Back"}]}
  ]
})";

}  // namespace

using AnimatorHooks = AnimFixture;

// The number after "enter" is counted by the hook instance. A's second visit therefore logs
// enter2, which would be enter1 if hooks were created anew on entering a state.
TEST_F(AnimatorHooks, EnterUpdateExitRunInOrderOverFrames) {
    auto& a = Animated("fighter", Controller(kTwoStates));
    EXPECT_EQ(a.CurrentStateName(), "A") << "the default state shows before the first update";
    EXPECT_EQ(Frame(a), (Lines{"a:enter1@A", "a:update@A"}));
    EXPECT_EQ(Frame(a), (Lines{"a:update@A"}));
    a.SetTrigger("Go");
    EXPECT_EQ(Frame(a), (Lines{"a:exit@A", "b:enter1@B", "b:update@B"}))
        << "exit sees the old state, enter the new one, update follows the switch";
    EXPECT_EQ(Frame(a), (Lines{"b:update@B"}));
    a.SetTrigger("Back");
    EXPECT_EQ(Frame(a), (Lines{"b:exit@B", "a:enter2@A", "a:update@A"}))
        << "the same hook instance comes back: its enter count goes on";
}

// Both animators share one controller, so a hook instance stored there would mix up their counts.
// The first animator enters A at the start and after each of two Backs, giving enter3, while the
// second returns just once and must log enter2.
TEST_F(AnimatorHooks, EachAnimatorHasItsOwnInstances) {
    auto c = Controller(kTwoStates);
    auto& first = Animated("first", c);
    auto& second = Animated("second", c);
    w.Step(kFrame);
    for (const char* t : {"Go", "Back", "Go", "Back"}) {
        first.SetTrigger(t);
        w.Step(kFrame);
    }
    EXPECT_EQ(Log(first).back(), "a:update@A");
    // The last frame logs b:exit, a:enter3 and a:update in that order, so the enter line is second
    // from the end.
    EXPECT_EQ(Log(first)[Log(first).size() - 2], "a:enter3@A");
    Log(second).clear();
    second.SetTrigger("Go");
    w.Step(kFrame);
    second.SetTrigger("Back");
    w.Step(kFrame);
    EXPECT_EQ(Log(second), (Lines{"a:exit@A", "b:enter1@B", "b:update@B", "b:exit@B", "a:enter2@A",
                                  "a:update@A"}))
        << "the second animator's hooks counted only its own visits";
}

using AnimatorParameters = AnimFixture;

// Both transitions wait for the same trigger. If taking A -> B left Go set, the following step
// would carry the animator on to C, which the five extra steps would reveal.
TEST_F(AnimatorParameters, ATriggerSetOnceDrivesExactlyOneTransition) {
    auto& a = Animated("f", Controller(R"({
      "parameters": {"Go": "trigger"},
      "states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}},
                 {"name": "C", "clip": {"length": 1}}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
                      {"from": "B", "to": "C", "conditions": [{"param": "Go"}]}]
    })"));
    w.Step(kFrame);
    a.SetTrigger("Go");
    EXPECT_TRUE(a.GetTrigger("Go"));
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_FALSE(a.GetTrigger("Go")) << "the taken transition consumed it";
    for (int i = 0; i < 5; ++i) w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "B");
    a.SetTrigger("Go");
    a.ResetTrigger("Go");
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "B") << "a reset trigger drives nothing";
}

// With Run true, A -> B and B -> C are both open, yet one step moves one state. B -> C leaves out
// "is", which for a bool means it must be true.
TEST_F(AnimatorParameters, BoolsDriveAtMostOneTransitionPerUpdate) {
    auto& a = Animated("f", Controller(R"({
      "parameters": {"Run": "bool", "Calm": {"type": "bool", "default": true}},
      "states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}},
                 {"name": "C", "clip": {"length": 1}}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Run", "is": true}]},
                      {"from": "B", "to": "C", "conditions": [{"param": "Run"}]},
                      {"from": "C", "to": "A", "conditions": [{"param": "Run", "is": false},
                                                             {"param": "Calm", "is": true}]}]
    })"));
    EXPECT_TRUE(a.GetBool("Calm")) << "declared default";
    w.Step(kFrame);
    a.SetBool("Run", true);
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "B");
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "C");
    EXPECT_TRUE(a.GetBool("Run")) << "bools are never consumed";
    a.SetBool("Run", false);
    // Run being false satisfies half of C -> A, and Calm alone now holds the animator in C.
    a.SetBool("Calm", false);
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "C") << "every condition must hold";
    // The overload taking a numeric id must reach the same parameter as the one taking a name.
    a.SetBool(a.ParameterId("Calm"), true);
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "A");
}

// A trigger has no time limit: Spare survives five idle frames and a transition that does not
// mention it. It is cleared when B -> C, which has it as a condition, is taken.
TEST_F(AnimatorParameters, AnUnusedTriggerStaysSetUntilATransitionUsesIt) {
    auto& a = Animated("f", Controller(R"({
      "parameters": {"Go": "trigger", "Spare": "trigger"},
      "states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}},
                 {"name": "C", "clip": {"length": 1}}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
                      {"from": "B", "to": "C", "conditions": [{"param": "Spare"}]}]
    })"));
    w.Step(kFrame);
    a.SetTrigger("Spare");
    for (int i = 0; i < 5; ++i) w.Step(kFrame);
    EXPECT_TRUE(a.GetTrigger("Spare"));
    a.SetTrigger("Go");
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_TRUE(a.GetTrigger("Spare")) << "A -> B does not use Spare";
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "C");
    EXPECT_FALSE(a.GetTrigger("Spare"));
}

TEST_F(AnimatorParameters, UnknownNamesWarnOncePerNameAndAreIgnored) {
    // The sink keeps the last 64 messages in memory so that they can be counted afterwards.
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    auto previous = spdlog::default_logger();
    // The default logger is shared by the whole process, so the old one is kept and put back
    // before the counts are checked.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", ring));

    auto& a = Animated("f", Controller(kTwoStates));
    w.Step(kFrame);
    // The loop repeats each mistake, so the log shows whether a warning is given once or on each
    // use. "Nope" goes through three different calls per round, nine in all, and must still
    // produce one line.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("Nope", true);
        a.SetTrigger("Nope");
        EXPECT_FALSE(a.GetBool("Nope"));
        a.SetBool("Go", true);  // a trigger used as a bool
        // The controller declares two parameters, so 99 is not a valid id and gets a warning of
        // its own.
        a.SetTrigger(99);
        w.Step(kFrame);
    }
    EXPECT_EQ(a.ParameterId("Nope"), -1);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_FALSE(a.GetTrigger("Go")) << "SetBool on a trigger must not set it";
    auto lines = ring->last_formatted();
    spdlog::set_default_logger(previous);

    int nope = 0, go = 0, id = 0;
    for (const auto& l : lines) {
        // A match adds 1 and a miss adds 0, so these count log lines rather than occurrences
        // within a line.
        nope += l.find("'Nope'") != std::string::npos;
        go += l.find("'Go'") != std::string::npos;
        id += l.find("id 99") != std::string::npos;
    }
    EXPECT_EQ(nope, 1);
    EXPECT_EQ(go, 1);
    EXPECT_EQ(id, 1);
}

using AnimatorTransitions = AnimFixture;

// One state P leaving for Q; P's clip, the exit time and a bool condition vary.
TEST_F(AnimatorTransitions, ExitTimeHoldsTheStateUntilReached) {
    struct Case {
        const char* what;
        float length;
        bool loop;
        float exitTime;
        bool withCondition;  // P -> Q also needs Go
        bool go;
        int leavesOnUpdate;  // 1 = the entering update; 0 = stays for 20 updates
    };
    // Update 1 enters P at time 0 and update n sees (n - 1) / 16 s. A 0.25 s clip with exit time 1
    // is thus left on update 5, at 4/16 s, and with exit time 0.5 on update 3, at 2/16 s. Two
    // loops of 0.125 s also take until update 5. Exit time 0 still needs update 2, because the
    // entering update checks no transitions.
    const Case cases[] = {
        {"end of a one-shot clip", 0.25f, false, 1.0f, false, false, 5},
        {"half of a one-shot clip", 0.5f, false, 0.5f, false, false, 5},
        {"condition already true waits for the exit time", 0.25f, false, 0.5f, true, true, 3},
        {"exit time passed but the condition is false", 0.25f, false, 0.5f, true, false, 0},
        {"two loops of a looping clip", 0.125f, true, 2.0f, false, false, 5},
        {"exit time 0 leaves on the first update that checks", 1.0f, false, 0.0f, false, false, 2},
    };
    // A world per case keeps the animators of earlier cases out of the count.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        World world;
        AnimatorSystem::Install(world);
        // In these initializer lists, pairs that start with a string become JSON objects. The
        // extra braces around the states and the transition turn them into arrays.
        nlohmann::json data = {
            {"parameters", {{"Go", "bool"}}},
            {"states",
             {{{"name", "P"}, {"clip", {{"length", k.length}, {"loop", k.loop}}}},
              {{"name", "Q"}, {"clip", {{"length", 1}}}}}},
            {"transitions", {{{"from", "P"}, {"to", "Q"}, {"exitTime", k.exitTime}}}}};
        // Without this the transition has no conditions, and the exit time alone decides when P is
        // left.
        if (k.withCondition)
            data["transitions"][0]["conditions"] = {{{"param", "Go"}, {"is", true}}};
        std::string error;
        auto c = AnimatorController::Parse(data, catalog, &error);
        // A failed parse stops the test here with the parser's message, before the controller is
        // used.
        ASSERT_TRUE(c) << error;
        auto& a = world.CreateObject("f").AddComponent<Animator>();
        a.controller = c;
        world.FlushAwake();
        a.SetBool("Go", k.go);
        // Zero doubles as "never left", which is what the false condition case expects after 20
        // updates.
        int left = 0;
        for (int update = 1; update <= 20 && !left; ++update) {
            world.Step(kFrame);
            if (a.CurrentStateName() == "Q") left = update;
        }
        EXPECT_EQ(left, k.leavesOnUpdate);
    }
}

// Idle -> Walk is written above the Any transitions, so Hurt winning shows that Any goes first
// whatever the order in the list. The Hurt transition leaves out canTransitionToSelf and must not
// restart its own state, while the Daze one sets it and must.
TEST_F(AnimatorTransitions, AnyStateComesFirstAndSkipsTheCurrentStateUnlessAllowed) {
    auto& a = Animated("f", Controller(R"({
      "parameters": {"Hurt": "trigger", "Go": "trigger", "Daze": "trigger"},
      "states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true}},
        {"name": "Walk", "clip": {"length": 1, "loop": true}},
        {"name": "Hurt", "clip": {"length": 0.25}, "hooks": [{"type": "Record", "id": "h"}]},
        {"name": "Dazed", "clip": {"length": 1}, "hooks": [{"type": "Record", "id": "d"}]}
      ],
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"param": "Go"}]},
        {"from": "Any", "to": "Hurt", "conditions": [{"param": "Hurt"}]},
        {"from": "Hurt", "to": "Idle", "exitTime": 1},
        {"from": "Any", "to": "Dazed", "conditions": [{"param": "Daze"}],
         "canTransitionToSelf": true}
      ]
    })"));
    w.Step(kFrame);
    a.SetTrigger("Go");
    a.SetTrigger("Hurt");
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "Hurt") << "Any transitions are checked first";
    EXPECT_TRUE(a.GetTrigger("Go"));

    a.SetTrigger("Hurt");
    Log(a).clear();
    w.Step(kFrame);
    EXPECT_EQ(Log(a), (Lines{"h:update@Hurt"})) << "no re-entry into the current state";
    EXPECT_TRUE(a.GetTrigger("Hurt")) << "a skipped transition keeps its trigger";

    // Left set, Hurt would fire again as soon as the animator is back in Idle, and Go would not
    // get its turn.
    a.ResetTrigger("Hurt");
    // Hurt was entered at time 0 and has run one frame since, so three more bring it to 4/16 =
    // 0.25 s, its full length.
    for (int i = 0; i < 3; ++i) w.Step(kFrame);  // Hurt's clip ends: back to Idle
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    w.Step(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "Walk") << "Go waited for a transition that uses it";

    // The first step enters Dazed and the second moves its clock to one frame. That makes the
    // reset to 0 after re-entry visible.
    a.SetTrigger("Daze");
    w.Step(kFrame);
    w.Step(kFrame);
    EXPECT_FLOAT_EQ(a.StateTime(), kFrame);
    a.SetTrigger("Daze");
    Log(a).clear();
    w.Step(kFrame);
    EXPECT_EQ(Log(a), (Lines{"d:exit@Dazed", "d:enter2@Dazed", "d:update@Dazed"}));
    EXPECT_EQ(a.StateTime(), 0.0f) << "re-entering restarts the clock";
}

// A transition written from A to A re-enters without canTransitionToSelf, unlike one from Any. It
// is a full re-entry: exit and enter both run and the event at time 0 fires again, between enter
// and update.
TEST_F(AnimatorTransitions, AStateTransitionToItselfReenters) {
    auto& a = Animated("f", Controller(R"({
      "parameters": {"Again": "trigger"},
      "states": [{"name": "A", "clip": {"length": 1},
                  "hooks": [{"type": "Record", "id": "a"}],
                  "events": [{"time": 0, "call": "Ping"}]}],
      "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "Again"}]}]
    })"));
    w.Step(kFrame);
    w.Step(kFrame);
    a.SetTrigger("Again");
    EXPECT_EQ(Frame(a), (Lines{"a:exit@A", "a:enter2@A", "Ping@0", "a:update@A"}));
    EXPECT_FALSE(a.GetTrigger("Again"));
}

using AnimatorEvents = AnimFixture;

// Loop lists its events out of time order on purpose of the checks below, which expect them by
// time. Once has an event exactly at its end, where a one-shot clip stops.
constexpr const char* kEvents = R"({
  "parameters": {"Once": "trigger"},
  "states": [
    {"name": "Loop", "clip": {"length": 0.5, "loop": true},
     "events": [{"time": 0.25, "call": "Pong"}, {"time": 0, "call": "Ping"}]},
    {"name": "Once", "clip": {"length": 0.25},
     "events": [{"time": 0.125, "call": "Ping"}, {"time": 0.25, "call": "Pong"}]}
  ],
  "transitions": [{"from": "Loop", "to": "Once", "conditions": [{"param": "Once"}]}]
})";

// A 0.5 s loop is 8 frames. Ping falls on frame 0, which enters the state, and Pong on frame 4, at
// 0.25 s. Frame 8 reaches 0.5 s, which is time 0 of the second loop, so Ping fires there again and
// Pong follows on frame 12.
TEST_F(AnimatorEvents, FireAtTheirClipTimeOnEveryLoop) {
    auto& a = Animated("f", Controller(kEvents));
    std::vector<Lines> frames;
    for (int i = 0; i < 13; ++i) frames.push_back(Frame(a));
    const Lines none;
    const std::vector<Lines> expected = {
        {"Ping@0"}, none, none, none, {"Pong@0.25"}, none, none, none,  // first loop
        {"Ping@0"}, none, none, none, {"Pong@0.25"}};                   // second loop
    EXPECT_EQ(frames, expected);
}

TEST_F(AnimatorEvents, SeveralLoopsInOneUpdateFireInOrder) {
    auto& a = Animated("f", Controller(kEvents));
    w.Step(kFrame);
    // The update runs from 0 to 1 s and passes Pong at 0.25, Ping at 0.5, Pong at 0.75 and Ping at
    // 1. The logged times are all 0 because they show the clip time the update ends on, not the
    // time of the event.
    a.speed = 16;  // one update = 1 s = two loops
    EXPECT_EQ(Frame(a), (Lines{"Pong@0", "Ping@0", "Pong@0", "Ping@0"}));
    // The clock now rests exactly on Ping's time, and an update that does not advance must not
    // fire it again.
    a.speed = 0;
    EXPECT_EQ(Frame(a), Lines{}) << "speed 0 stops the clip";
}

// Once is entered at time 0, so the second recorded frame reaches 0.125 s and the fourth 0.25 s.
// Later frames stay at the end of the clip without firing Pong again.
TEST_F(AnimatorEvents, AOneShotClipFiresEachEventOnce) {
    auto& a = Animated("f", Controller(kEvents));
    w.Step(kFrame);
    a.SetTrigger("Once");
    w.Step(kFrame);
    ASSERT_EQ(a.CurrentStateName(), "Once");
    std::vector<Lines> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(Frame(a));
    const Lines none;
    EXPECT_EQ(frames, (std::vector<Lines>{
                          none, {"Ping@0.125"}, none, {"Pong@0.25"}, none, none, none, none}));
    EXPECT_FLOAT_EQ(a.ClipTime(), 0.25f) << "a one-shot clip holds its last frame";
    // State time keeps running past the end: 8 frames are 0.5 s, twice the 0.25 s clip.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 2.0f);
}

// The two speeds multiply, 1.5 * 2 = 3. Four frames after entering give 4/16 * 3 = 0.75 s, and two
// more give 1.125 s, which is 0.125 s into the second loop.
TEST_F(AnimatorEvents, ClipSpeedAndAnimatorSpeedScaleTheClock) {
    auto& a = Animated("f", Controller(R"({
      "states": [{"name": "S", "clip": {"length": 1, "loop": true, "speed": 2}}]
    })"));
    a.speed = 1.5f;
    for (int i = 0; i < 5; ++i) w.Step(kFrame);  // the first only enters
    EXPECT_FLOAT_EQ(a.StateTime(), 4 * kFrame * 3);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.75f);
    for (int i = 0; i < 2; ++i) w.Step(kFrame);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1.125f) << "looping time counts past 1";
    EXPECT_FLOAT_EQ(a.ClipTime(), 0.125f);
}

using AnimatorTime = AnimFixture;

// With time stopped there are no hooks, events or transitions, and an animator created meanwhile
// does not even enter its state. What was set during the freeze is kept and takes effect on the
// first running frame.
TEST_F(AnimatorTime, TimeScaleZeroFreezesEverything) {
    auto c = Controller(R"({
      "parameters": {"Go": "trigger"},
      "states": [{"name": "A", "clip": {"length": 0.25, "loop": true},
                  "hooks": [{"type": "Record", "id": "a"}],
                  "events": [{"time": 0.0625, "call": "Ping"}]},
                 {"name": "B", "clip": {"length": 1}}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}]}]
    })");
    auto& a = Animated("f", c);
    auto& fresh = Animated("fresh", c);
    w.Step(kFrame);
    w.Step(kFrame);
    const float before = a.NormalizedTime();
    w.time().timeScale = 0;
    a.SetTrigger("Go");
    auto& late = Animated("late", c);  // made while frozen
    // Frame steps the world, so each round is two frozen steps, one per animator being checked.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Frame(a), Lines{});
        EXPECT_EQ(Frame(late), Lines{});
    }
    EXPECT_EQ(a.NormalizedTime(), before);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_TRUE(a.GetTrigger("Go"));
    w.time().timeScale = 1;
    // B has no hooks, so leaving A is the only line this switch logs.
    EXPECT_EQ(Frame(a), (Lines{"a:exit@A"}));
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_EQ(Log(late).front(), "a:enter1@A") << "enters once time runs";
    // This animator uses the same controller but was not given the trigger, so parameter values
    // belong to the animator.
    EXPECT_EQ(fresh.CurrentStateName(), "A");
}
