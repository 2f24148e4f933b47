#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorCatalog.hpp"

namespace ember {

// An animation state machine loaded from a data file; immutable once loaded and shared by every
// animator that plays it. The file (JSON; // and /* */ comments allowed):
//
//   {
//     "name": "Fighter",                        optional; defaults to the file's stem
//     "parameters": {                           bools default to false unless given
//       "Walking": "bool",
//       "Grounded": {"type": "bool", "default": true},
//       "Punch": "trigger"
//     },
//     "default": "Idle",                        optional; defaults to the first state
//     "states": [
//       {"name": "Idle", "clip": {"length": 1.0, "loop": true}},
//       {"name": "Walk", "clip": {"length": 0.6, "loop": true, "speed": 1.5},
//        "hooks": ["FaceVelocity", {"type": "MoveBehavior", "speed": 2.0}]},
//       {"name": "Punch", "clip": {"length": 0.4},
//        "events": [{"time": 0.15, "call": "PunchHit"}]}
//     ],
//     "transitions": [                          checked Any first, then the state's, in file order
//       {"from": "Any", "to": "Punch", "conditions": [{"param": "Punch"}]},
//       {"from": "Idle", "to": "Walk", "conditions": [{"param": "Walking", "is": true}]},
//       {"from": "Walk", "to": "Idle", "conditions": [{"param": "Walking", "is": false}]},
//       {"from": "Punch", "to": "Idle", "exitTime": 1.0}
//     ]
//   }
//
// clip: length in seconds (> 0), loop (default false), speed (>= 0, default 1).
// A bool condition holds when the bool equals "is" (default true); a trigger condition holds
// while the trigger is set. exitTime is in normalised state time (1 = one clip length; looping
// clips go on counting past 1). An Any transition never targets the current state unless it
// says "canTransitionToSelf": true, and must have a condition or an exit time. A state's own
// transition may target that state: that re-enters it.
// Unknown keys, parameters, states, hooks and event handlers reject the file.
class AnimatorController {
  public:
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };
    struct Clip {
        float length = 1;
        bool loop = false;
        float speed = 1;
    };
    struct Event {
        float time = 0;  // seconds into the clip
        std::string call;
    };
    struct Hook {
        std::string type;
        nlohmann::json params;
        AnimatorCatalog::HookFactory factory;
    };
    struct Condition {
        int parameter = -1;
        bool trigger = false;
        bool value = true;  // for bools
    };
    struct Transition {
        int from = kAny;
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        Clip clip;
        std::vector<Hook> hooks;       // file order
        std::vector<Event> events;     // by time, ties in file order
        std::vector<int> transitions;  // indices into Transitions(), file order
    };
    static constexpr int kAny = -1;

    // nullptr on failure, with a message naming the file and the offending thing in *error
    // (logged instead when error is null).
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& path,
                                                          const AnimatorCatalog& catalog,
                                                          std::string* error);
    // source names the data in messages and is the default name.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& data,
                                                           const AnimatorCatalog& catalog,
                                                           std::string* error,
                                                           std::string_view source = "controller");

    const std::string& Name() const { return name_; }
    const std::string& Source() const { return source_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    const std::vector<int>& AnyTransitions() const { return anyTransitions_; }
    int DefaultState() const { return defaultState_; }
    int ParameterIndex(std::string_view name) const;  // -1 when unknown
    int StateIndex(std::string_view name) const;      // -1 when unknown

  private:
    AnimatorController() = default;
    // Throws std::runtime_error with the message (without the source) on bad data.
    static std::shared_ptr<AnimatorController> Build(const nlohmann::json& data,
                                                     const AnimatorCatalog& catalog,
                                                     std::string_view source);
    // Build's steps, in the order the file's parts refer to each other.
    void AddParameters(const nlohmann::json& data);
    void AddStates(const nlohmann::json& data, const AnimatorCatalog& catalog);
    void ChooseDefaultState(const nlohmann::json& data);
    void AddTransitions(const nlohmann::json& data);

    std::string name_;
    std::string source_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyTransitions_;
    int defaultState_ = 0;
    std::unordered_map<std::string, int> parameterIndex_;
    std::unordered_map<std::string, int> stateIndex_;
};

}  // namespace ember
