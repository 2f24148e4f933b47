/*
 * Loads animator controllers from files and from JSON built in code, and checks that bad input
 * yields no controller plus an error naming the source and the fault. The rejected inputs range
 * from misspelt names to numbers out of range and nesting that is too deep. One test goes the
 * other way and plays the example controller frame by frame, following its states, hook and event.
 * The catalog of the fixture supplies the hooks and event names that the files may refer to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimFixture.hpp"

using namespace ember;
using namespace anim_test;

namespace {

// Found through the path of this source file, so the tests need the source tree to be where it was
// compiled.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

// Counts PunchHit events and remembers the state time of the last one.
struct Fist : Component {
    int hits = 0;
    // -1 cannot be a state time, so it stands for "no hit yet".
    float at = -1;
    void Awake() override {
        // The controller calls the event by this name, so the operation must be exposed under
        // exactly the same spelling.
        ExposeOperation("PunchHit", [this] {
            ++hits;
            at = gameObject().GetComponent<Animator>()->StateTime();
        });
    }
};

}  // namespace

using AnimatorControllerLoad = AnimFixture;

TEST_F(AnimatorControllerLoad, BadFilesAreRejectedNamingTheFileAndTheCulprit) {
    struct Case {
        const char* file;
        const char* culprit;
    };
    const Case cases[] = {
        {"unknown_parameter.json", "unknown parameter 'Jumpp'"},
        {"unknown_hook.json", "unknown hook 'Wobble'"},
        {"unknown_state.json", "unknown state 'Jmup'"},
        {"unknown_default.json", "default state 'Sleep'"},
        {"unknown_event.json", "unknown event handler 'PunchHitt'"},
        {"bad_json.json", "bad JSON"},
        {"bad_hook_params.json", "hook 'Move' rejected its params"},
        {"misspelt_key.json", "unknown key 'exitTme'"},
        {"trigger_with_is.json", "trigger 'Punch' takes no \"is\""},
        {"event_outside_clip.json", "event 'PunchHit' at 0.5 s is outside the clip"},
        {"any_without_condition.json", "needs a condition or an exit time"},
        {"no_states.json", "no \"states\""},
        {"duplicate_state.json", "state 'Idle' is defined twice"},
        {"state_named_any.json", "'Any' is reserved"},
        {"missing.json", "cannot open"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        std::string error;
        EXPECT_EQ(AnimatorController::Load(kData / k.file, catalog, &error), nullptr);
        // The file name is checked apart from the culprit, because a message without it would not
        // tell which of many controllers is broken.
        EXPECT_NE(error.find(k.file), std::string::npos) << error;
        EXPECT_NE(error.find(k.culprit), std::string::npos) << error;
    }
}

TEST_F(AnimatorControllerLoad, CommentsAreAllowedAndTheNameDefaultsToTheFileStem) {
    std::string error;
    auto c = AnimatorController::Load(kData / "with_comments.json", catalog, &error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->Name(), "with_comments");
    EXPECT_EQ(c->States().front().name, "Idle");
}

TEST_F(AnimatorControllerLoad, TheExampleControllerPlaysAFighterLoop) {
    catalog.RegisterEvent("PunchHit");
    std::string error;
    auto c = AnimatorController::Load(std::filesystem::path(EMBER_ASSET_DIR) / "anim/example.json",
                                      catalog, &error);
    ASSERT_NE(c, nullptr) << error;
    auto& a = Animated("fighter", c);
    // The fixture's Journal answers only Ping, Pong and Vanish, so Fist is added to receive
    // PunchHit. The second FlushAwake exposes its operation before the first frame runs.
    auto& fist = a.gameObject().AddComponent<Fist>();
    w.FlushAwake();
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) w.Step(kFrame);
    };
    steps(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");

    a.SetBool("Walking", true);
    steps(8);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    // 8 frames of 1/16 s at speed 2 give 8 * 0.125 = 1. The sum is only reached if the hook
    // already runs in the frame that enters Walk.
    EXPECT_FLOAT_EQ(a.transform().Position().x, 1.0f) << "8 updates at the hook's speed of 2";
    a.SetBool("Walking", false);
    steps(3);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // The position has not moved on, so the hook ran no more once Walking was cleared.
    EXPECT_FLOAT_EQ(a.transform().Position().x, 1.0f);

    a.SetTrigger("Punch");
    steps(1);
    EXPECT_EQ(a.CurrentStateName(), "Punch");
    steps(2);
    EXPECT_EQ(fist.hits, 1);
    // 0.125 s is two frames of 1/16 s, the two stepped since Punch was entered.
    EXPECT_FLOAT_EQ(fist.at, 0.125f);
    steps(3);
    EXPECT_EQ(a.CurrentStateName(), "Punch");
    // Punch holds for the six frames so far and is left in the seventh. The hit count is read
    // again afterwards to show that the event did not fire a second time on the way out.
    steps(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the punch ends with its clip";
    EXPECT_EQ(fist.hits, 1);

    a.SetBool("Walking", true);
    steps(2);
    a.SetTrigger("Hurt");
    steps(1);
    EXPECT_EQ(a.CurrentStateName(), "Hurt") << "from any state";
    steps(4);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    steps(1);
    // Walking was never cleared, so Idle lasts only a frame before it leads back to Walk.
    EXPECT_EQ(a.CurrentStateName(), "Walk");
}

// Numbers the parser or the animator cannot hold, and nesting that would recurse per level,
// are load errors naming the file and the field, never exceptions or undefined casts later.
TEST_F(AnimatorControllerLoad, AbsurdNumbersAndDeepNestingAreRejectedNamingTheField) {
    catalog.RegisterEvent("PunchHit");
    // Puts raw text into an otherwise valid controller, so the spliced part is the only thing to
    // object to. It has to be text because 1e400 does not fit a double and could not be passed as
    // a number. "extra" follows the clip and therefore begins with its own comma.
    const auto controller = [](const std::string& clip, const std::string& extra) {
        return fmt::format(R"({{"states": [{{"name": "Idle", "clip": {}{}}},
                                           {{"name": "Hit", "clip": {{"length": 1}}}}],
                             "transitions": [{{"from": "Idle", "to": "Hit", "exitTime": 1}}]}})",
                           clip, extra);
    };
    // The brackets are balanced, so this is valid JSON and only the depth limit can refuse it.
    std::string deep = std::string(20000, '[') + std::string(20000, ']');
    struct Case {
        std::string text;
        const char* culprit;
    };
    // The numbers fail at different points. 1e400 is too large even for a double; 1e39 fits a
    // double but not a float, which ends near 3.4e38; 3e38 fits a float but is above the limit of
    // 100 for speed; 1e-30 can be held too but is below the shortest clip of 0.001 s.
    const Case cases[] = {
        {controller(R"({"length": 1e400})", ""), "states[0].clip.length"},
        {controller(R"({"length": 1, "speed": 1e400})", ""), "states[0].clip.speed"},
        {controller(R"({"length": 1})", R"(, "events": [{"time": 1e400, "call": "PunchHit"}])"),
         "states[0].events[0].time"},
        {R"({"states": [{"name": "A", "clip": {"length": 1}}],
            "transitions": [{"from": "A", "to": "A", "exitTime": 1e400}]})",
         "transitions[0].exitTime"},
        {controller(R"({"length": 1e-30, "loop": true})",
                    R"(, "events": [{"time": 0, "call": "PunchHit"}])"),
         "\"length\" must be 0.001..3600 s"},
        {controller(R"({"length": 1, "loop": true, "speed": 3e38})", ""),
         "\"speed\" must be 0..100"},
        {controller(R"({"length": 1e39})", ""), "\"length\" is out of range"},
        {controller(R"({"length": 1})", R"(, "hooks": [{"type": "Move", "speed": 1e300}])"),
         "hook 'Move': 1e+300 is out of range"},
        {controller(R"({"length": 1})",
                    R"(, "hooks": [{"type": "Move", "speed": 1, "deep": )" + deep + "}]"),
         "nested deeper than 32 levels"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.culprit);
        const auto file =
            std::filesystem::path(::testing::TempDir()) / fmt::format("absurd{}.json", ++n);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(file) << k.text;
        std::string error;
        EXPECT_EQ(AnimatorController::Load(file, catalog, &error), nullptr);
        EXPECT_NE(error.find(file.filename().string()), std::string::npos) << error;
        EXPECT_NE(error.find(k.culprit), std::string::npos) << error;
    }
}

// Hook params built in code bypass the parser; the depth limit holds there too.
TEST_F(AnimatorControllerLoad, DeeplyNestedHookParamsBuiltInCodeAreRejected) {
    auto data = nlohmann::json::parse(R"({"states": [{"name": "Idle", "clip": {"length": 1},
                                                     "hooks": [{"type": "Move", "speed": 1}]}]})");
    // Points at the innermost value, which starts as null. Each round replaces that null with an
    // array holding a new null and steps into it, so the 20000 levels are built without recursion.
    nlohmann::json* level = &data["states"][0]["hooks"][0]["deep"];
    for (int i = 0; i < 20000; ++i) {
        *level = nlohmann::json::array({nullptr});
        level = &(*level)[0];
    }
    std::string error;
    // There is no file here; "built" is the source name handed to the parser.
    EXPECT_EQ(AnimatorController::Parse(data, catalog, &error, "built"), nullptr);
    EXPECT_NE(error.find("params nest deeper than 32 levels"), std::string::npos) << error;
}
