/*
 * Turns a JSON file into an immutable controller, or into an error message and a null pointer.
 * Load reads and parses the text, Parse wraps the build so that a thrown problem becomes a
 * message, and Build fills the controller in steps: parameters, states, default state,
 * transitions. The small readers each check one piece of JSON and throw on the first fault, so a
 * half-built controller is never returned. The limits enforced here are ones Animator relies on
 * while playing: clip lengths above zero, events sorted and inside their clip, and indices that
 * exist.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/DataFiles.hpp"

namespace ember {

using nlohmann::json;

namespace {

// Controllers nest a few levels; anything deeper is a broken or hostile file, and copying or
// walking it would recurse once per level.
constexpr int kMaxDepth = 32;

// A clip shorter than this or a speed above this would run thousands of loops per frame.
constexpr float kMinClipLength = 1e-3f;
constexpr float kMaxClipLength = 3600.0f;
constexpr float kMaxClipSpeed = 100.0f;

// The readers below give up by throwing; Parse catches it, puts the source in front and returns
// null, so their messages need only say where inside the file.
[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

// Where the parser is in the file, as "states[2].clip.length", so that a number the parser
// cannot hold is reported with its field.
class ParsePath {
  public:
    // Parser callback that keeps frames_ in step with the open containers. It returns true so that
    // the parser keeps each value, and throws to stop a file that nests too deep before more of it
    // is built.
    bool OnEvent(int depth, json::parse_event_t event, const json& parsed) {
        if (depth > kMaxDepth)
            throw std::runtime_error(
                fmt::format("{}: nested deeper than {} levels", Text(), kMaxDepth));
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
                break;
            case json::parse_event_t::key:
                // The key stays in place until the next one arrives, so a failure while reading
                // its value is reported under that key.
                if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                // Closing a container also finishes one element of the container around it, so the
                // index moves after the pop, on the parent.
                NextElement();
                break;
            case json::parse_event_t::value:
                NextElement();
                break;
        }
        return true;
    }

    // Joins the open containers from the outside in: key "states", index 2, key "clip", key
    // "length" give "states[2].clip.length".
    std::string Text() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array) {
                out += fmt::format("[{}]", f.index);
            } else if (!f.key.empty()) {
                if (!out.empty()) out += '.';
                out += f.key;
            }
        }
        return out.empty() ? "the top level" : out;
    }

  private:
    // One open container: arrays use index, the element being read counted from 0, and objects use
    // key.
    struct Frame {
        bool array;
        int index;
        std::string key;
    };
    void NextElement() {
        // Does nothing inside an object, where the next key event sets the position, or after the
        // top-level value.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

// Hooks read their params as floats: a value beyond float range would turn into infinity
// there. Also refuses nesting deeper than `limit`, looking no deeper than that.
std::string CheckParams(const json& j, int limit) {
    // Integers need no check: the largest 64-bit value, about 1.8e19, is far below float's limit
    // of about 3.4e38.
    if (j.is_number_float() && std::fabs(j.get<double>()) > std::numeric_limits<float>::max())
        return fmt::format("{} is out of range", j.dump());
    if (!j.is_structured()) return {};
    // Plain values have already returned, so only a container can fail here. Starting from 32, the
    // 33rd nested container is the one refused.
    if (limit == 0) return fmt::format("params nest deeper than {} levels", kMaxDepth);
    // The recursion is bounded by `limit`, and the first problem found is passed straight up.
    for (const json& child : j)
        if (std::string problem = CheckParams(child, limit - 1); !problem.empty()) return problem;
    return {};
}

// Whether arrays and objects nest `levels` deep anywhere, looked for without recursion and no
// deeper than that.
bool NestsAtLeast(const json& root, int levels) {
    // The root counts as level 1, so {"a": [1]} nests two levels deep: the object and the array in
    // it.
    std::vector<std::pair<const json*, int>> todo{{&root, 1}};
    while (!todo.empty()) {
        const auto [j, depth] = todo.back();
        todo.pop_back();
        if (!j->is_structured()) continue;
        // Containers at this depth end the search, so children below `levels` are never put on the
        // list.
        if (depth >= levels) return true;
        for (const json& child : *j) todo.emplace_back(&child, depth + 1);
    }
    return false;
}

const char* TypeName(const json& j) {
    return j.type_name();
}

void RequireObject(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(fmt::format("{}: expected an object, found {}", where, TypeName(j)));
}

// Typos in optional keys would otherwise be silently ignored.
void CheckKeys(const json& obj, std::initializer_list<std::string_view> allowed,
               const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            Fail(fmt::format("{}: unknown key '{}'", where, it.key()));
}

std::string String(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(fmt::format("{}: missing \"{}\"", where, key));
    // A null counts as a wrong type, not as a missing key; the number, bool and array readers
    // treat it the same way.
    if (!it->is_string())
        Fail(fmt::format("{}: \"{}\" must be a string, found {}", where, key, TypeName(*it)));
    return it->get<std::string>();
}

float Number(const json& obj, const char* key, const std::string& where,
             std::optional<float> fallback = std::nullopt) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        // The fallback stands in only for a missing key; a value of the wrong type or range still
        // fails.
        if (fallback) return *fallback;
        Fail(fmt::format("{}: missing \"{}\"", where, key));
    }
    if (!it->is_number())
        Fail(fmt::format("{}: \"{}\" must be a number, found {}", where, key, TypeName(*it)));
    // Read as double: converting a double beyond float range is undefined.
    const double v = it->get<double>();
    // Checked before the cast below, so the float returned is always finite and the range tests on
    // it are meaningful.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        Fail(fmt::format("{}: \"{}\" is out of range ({})", where, key, it->dump()));
    return static_cast<float>(v);
}

bool Bool(const json& obj, const char* key, const std::string& where, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean())
        Fail(fmt::format("{}: \"{}\" must be true or false, found {}", where, key, TypeName(*it)));
    return it->get<bool>();
}

// Returns null for a missing key so that callers can skip optional lists. The pointer leads into
// `obj` and is good only as long as that JSON lives unchanged.
const json* Array(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array())
        Fail(fmt::format("{}: \"{}\" must be an array, found {}", where, key, TypeName(*it)));
    return &*it;
}

}  // namespace

// Every failure ends in a null result and one message, written to *error when the caller gave one
// and logged otherwise.
std::shared_ptr<const AnimatorController> AnimatorController::Load(
    const std::filesystem::path& path, const AnimatorCatalog& catalog, std::string* error) {
    auto report = [&](const std::string& message) {
        if (error)
            *error = message;
        else
            spdlog::error("{}", message);
        return nullptr;
    };
    std::string text;
    if (!ReadWholeFile(path, text))
        return report(fmt::format("{}: cannot open the file", path.string()));
    // The plain parser is the quick one; the one that follows the path reruns only to say
    // where a file it refuses goes wrong, or to judge nesting near the limit.
    json data = json::parse(text, nullptr, /*allow_exceptions=*/false,
                            /*ignore_comments=*/true);
    // A discarded result means the text did not parse. Nesting of up to 31 levels goes straight
    // on; from 32 the second parse decides, with its exact count.
    if (!data.is_discarded() && !NestsAtLeast(data, kMaxDepth))
        return Parse(data, catalog, error, path.string());
    // Declared outside the try block because the handler below still needs the position reached
    // when the parser threw.
    ParsePath where;
    try {
        data = json::parse(
            text,
            [&where](int depth, json::parse_event_t event, json& parsed) {
                return where.OnEvent(depth, event, parsed);
            },
            true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double (1e400), which surface as
        // out_of_range rather than parse_error.
        return report(fmt::format("{}: bad JSON at {}: {}", path.string(), where.Text(), e.what()));
    } catch (const std::exception& e) {
        // Takes the depth error from OnEvent, which already names its place in the file.
        return report(fmt::format("{}: {}", path.string(), e.what()));
    }
    // Reached by a file that nests close to the limit but passes the second parse.
    return Parse(data, catalog, error, path.string());
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const json& data,
                                                                    const AnimatorCatalog& catalog,
                                                                    std::string* error,
                                                                    std::string_view source) {
    // Build's controller is owned by a shared_ptr, so a throw halfway frees it.
    try {
        return Build(data, catalog, source);
    } catch (const std::exception& e) {
        std::string message = fmt::format("{}: {}", source, e.what());
        if (error)
            *error = message;
        else
            spdlog::error("{}", message);
        return nullptr;
    }
}

namespace {

// Accepts a short form, "bool" or "trigger", and a long one, {"type": "bool", "default": true}. In
// the short form the default value is left as the struct has it.
AnimatorController::Parameter ReadParameter(const std::string& name, const json& p) {
    const std::string where = fmt::format("parameter '{}'", name);
    AnimatorController::Parameter param{name};
    std::string type;
    if (p.is_string()) {
        type = p.get<std::string>();
    } else if (p.is_object()) {
        CheckKeys(p, {"type", "default"}, where);
        type = String(p, "type", where);
        param.defaultValue = Bool(p, "default", where, false);
    } else {
        Fail(fmt::format("{}: expected \"bool\", \"trigger\" or an object", where));
    }
    if (type == "bool")
        param.type = AnimatorController::ParameterType::Bool;
    else if (type == "trigger")
        param.type = AnimatorController::ParameterType::Trigger;
    else
        Fail(fmt::format("{}: unknown type '{}' (bool or trigger)", where, type));
    // Animator::Bind copies defaults into its values, so a trigger that started set could be used
    // up by the first transition check without anyone having set it.
    if (param.type == AnimatorController::ParameterType::Trigger && param.defaultValue)
        Fail(fmt::format("{}: a trigger cannot start set", where));
    return param;
}

// Only "length" is required; a clip without the other keys plays once at speed 1.
AnimatorController::Clip ReadClip(const json& s, const std::string& where) {
    auto clip = s.find("clip");
    if (clip == s.end()) Fail(fmt::format("{}: missing \"clip\"", where));
    const std::string clipWhere = where + " clip";
    RequireObject(*clip, clipWhere);
    CheckKeys(*clip, {"length", "loop", "speed"}, clipWhere);
    AnimatorController::Clip out;
    out.length = Number(*clip, "length", clipWhere);
    out.loop = Bool(*clip, "loop", clipWhere, false);
    out.speed = Number(*clip, "speed", clipWhere, 1.0f);
    // Animator divides by the clip length, so the lower bound also keeps zero out of those
    // divisions.
    if (out.length < kMinClipLength || out.length > kMaxClipLength)
        Fail(fmt::format("{}: \"length\" must be {:g}..{:g} s, found {:g}", clipWhere,
                         kMinClipLength, kMaxClipLength, out.length));
    // Zero is allowed: time in such a state stays at 0 while hooks and transitions go on.
    if (out.speed < 0 || out.speed > kMaxClipSpeed)
        Fail(fmt::format("{}: \"speed\" must be 0..{:g}, found {:g}", clipWhere, kMaxClipSpeed,
                         out.speed));
    return out;
}

// A bare name and an object are both accepted. Either way the entry ends up with a factory and the
// params that Animator::Bind passes to it for each animator.
AnimatorController::Hook ReadHook(const json& h, const AnimatorCatalog& catalog,
                                  const std::string& where) {
    AnimatorController::Hook hook;
    if (h.is_string()) {
        hook.type = h.get<std::string>();
        hook.params = json::object();
    } else if (h.is_object()) {
        hook.type = String(h, "type", where + " hook");
        if (std::string problem = CheckParams(h, kMaxDepth); !problem.empty())
            Fail(fmt::format("{}: hook '{}': {}", where, hook.type, problem));
        // The keys are not checked against a list as elsewhere, since only the hook itself knows
        // which params it takes.
        hook.params = h;
    } else {
        Fail(fmt::format("{}: a hook is a name or an object with \"type\"", where));
    }
    const auto* factory = catalog.FindHook(hook.type);
    if (!factory) Fail(fmt::format("{}: unknown hook '{}'", where, hook.type));
    hook.factory = *factory;
    // A trial instance brings bad params to light now rather than in Awake.
    std::unique_ptr<StateHook> trial;
    try {
        // The trial is dropped when this function returns. A hook's constructor therefore also
        // runs at load time, with no animator playing, and must cope with that.
        trial = hook.factory(hook.params);
    } catch (const std::exception& e) {
        Fail(fmt::format("{}: hook '{}' rejected its params: {}", where, hook.type, e.what()));
    }
    if (!trial) Fail(fmt::format("{}: hook '{}' made no instance", where, hook.type));
    return hook;
}

// By time, ties in file order.
std::vector<AnimatorController::Event> ReadEvents(const json& events,
                                                  const AnimatorCatalog& catalog,
                                                  const AnimatorController::Clip& clip,
                                                  const std::string& where) {
    std::vector<AnimatorController::Event> out;
    for (const json& e : events) {
        const std::string eventWhere = where + " event";
        RequireObject(e, eventWhere);
        CheckKeys(e, {"time", "call"}, eventWhere);
        AnimatorController::Event event{Number(e, "time", eventWhere),
                                        String(e, "call", eventWhere)};
        if (!catalog.HasEvent(event.call))
            Fail(fmt::format("{}: unknown event handler '{}'", where, event.call));
        // Both ends are allowed. An event at 0 fires on entering the state; one at the full length
        // fires when the clip reaches its end.
        if (event.time < 0 || event.time > clip.length)
            Fail(fmt::format("{}: event '{}' at {} s is outside the clip (0..{} s)", where,
                             event.call, event.time, clip.length));
        out.push_back(std::move(event));
    }
    // Animator::EnterState stops at the first event later than 0 and FireEvents walks the list in
    // order, so both depend on this sort. It must be stable to keep ties in file order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

// A state's name, clip, hooks and events; its name must be new to `c`.
AnimatorController::State ReadState(const json& s, const AnimatorController& c,
                                    const AnimatorCatalog& catalog) {
    RequireObject(s, "a state");
    AnimatorController::State state;
    state.name = String(s, "name", "a state");
    const std::string where = fmt::format("state '{}'", state.name);
    CheckKeys(s, {"name", "clip", "hooks", "events"}, where);
    // A transition with "from": "Any" could not tell a state of that name from the wildcard.
    if (state.name == "Any") Fail("'Any' is reserved for Any-state transitions");
    // Finds only states already added to `c`, which is why AddStates stores each one before
    // reading the next.
    if (c.StateIndex(state.name) >= 0) Fail(fmt::format("{} is defined twice", where));
    // Must come before the events, whose times are checked against this clip's length.
    state.clip = ReadClip(s, where);
    if (const json* hooks = Array(s, "hooks", where))
        for (const json& h : *hooks) state.hooks.push_back(ReadHook(h, catalog, where));
    if (const json* events = Array(s, "events", where))
        state.events = ReadEvents(*events, catalog, state.clip, where);
    return state;
}

AnimatorController::Condition ReadCondition(const json& k, const AnimatorController& c,
                                            const std::string& where) {
    RequireObject(k, where + " condition");
    CheckKeys(k, {"param", "is"}, where + " condition");
    const std::string name = String(k, "param", where + " condition");
    AnimatorController::Condition cond;
    // Stored as an index, so the check made on every update needs no lookup by name.
    cond.parameter = c.ParameterIndex(name);
    if (cond.parameter < 0) Fail(fmt::format("{}: unknown parameter '{}'", where, name));
    cond.trigger =
        c.Parameters()[cond.parameter].type == AnimatorController::ParameterType::Trigger;
    // A trigger condition can only ask that the trigger is set, so a wanted value would have no
    // effect.
    if (cond.trigger && k.contains("is"))
        Fail(fmt::format("{}: trigger '{}' takes no \"is\"", where, name));
    // Leaving out "is" asks for true: {"param": "run"} holds while run is true.
    cond.value = Bool(k, "is", where + " condition", true);
    return cond;
}

// Transition `number` (from 1, for messages), read against the states and parameters of `c`.
AnimatorController::Transition ReadTransition(const json& t, int number,
                                              const AnimatorController& c) {
    std::string where = fmt::format("transition {}", number);
    RequireObject(t, where);
    const std::string from = String(t, "from", where);
    const std::string to = String(t, "to", where);
    where = fmt::format("transition {} ({} -> {})", number, from, to);
    CheckKeys(t, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"}, where);
    AnimatorController::Transition tr;
    // For "Any" the field keeps its initial value, which the checks below compare with kAny.
    if (from != "Any") {
        tr.from = c.StateIndex(from);
        if (tr.from < 0) Fail(fmt::format("{}: unknown state '{}'", where, from));
    }
    // "Any" is refused as a target too, because no state can have that name.
    tr.to = c.StateIndex(to);
    if (tr.to < 0) Fail(fmt::format("{}: unknown state '{}'", where, to));
    if (t.contains("exitTime")) {
        // Measured in clip lengths rather than seconds: with a 2 s clip, 1.5 is reached 3 s into
        // the state.
        tr.exitTime = Number(t, "exitTime", where);
        if (*tr.exitTime < 0) Fail(fmt::format("{}: \"exitTime\" must be >= 0", where));
    }
    if (t.contains("canTransitionToSelf")) {
        // A state's own transition back to itself needs no such permission; Animator takes it
        // whenever it holds.
        if (tr.from != AnimatorController::kAny)
            Fail(fmt::format("{}: \"canTransitionToSelf\" is for Any transitions", where));
        tr.canTransitionToSelf = Bool(t, "canTransitionToSelf", where, false);
    }
    if (const json* conditions = Array(t, "conditions", where))
        for (const json& k : *conditions) tr.conditions.push_back(ReadCondition(k, c, where));
    // Without either it would hold at each check and pull the animator out of any other state at
    // once.
    if (tr.from == AnimatorController::kAny && tr.conditions.empty() && !tr.exitTime)
        Fail(fmt::format("{}: an Any transition needs a condition or an exit time", where));
    return tr;
}

}  // namespace

// The file is read in the order its parts refer to each other: parameters and states first,
// then the default state and the transitions that name them.
std::shared_ptr<AnimatorController> AnimatorController::Build(const json& data,
                                                              const AnimatorCatalog& catalog,
                                                              std::string_view source) {
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->source_ = std::string(source);
    RequireObject(data, "the controller");
    CheckKeys(data, {"name", "parameters", "default", "states", "transitions"}, "the controller");
    // Without a "name" the file name serves: "anims/hero.json" becomes "hero".
    c->name_ = data.contains("name") ? String(data, "name", "the controller")
                                     : std::filesystem::path(source).stem().string();
    c->AddParameters(data);
    c->AddStates(data, catalog);
    c->ChooseDefaultState(data);
    c->AddTransitions(data);
    return c;
}

void AnimatorController::AddParameters(const json& data) {
    auto it = data.find("parameters");
    if (it == data.end()) return;
    RequireObject(*it, "\"parameters\"");
    for (auto p = it->begin(); p != it->end(); ++p) {
        // The size before the push is the new parameter's position. This JSON type keeps object
        // keys sorted, so indices follow the names' order, not the file's, and can shift when a
        // parameter is added; look them up again instead of storing them.
        parameterIndex_[p.key()] = static_cast<int>(parameters_.size());
        parameters_.push_back(ReadParameter(p.key(), *p));
    }
}

void AnimatorController::AddStates(const json& data, const AnimatorCatalog& catalog) {
    const json* states = Array(data, "states", "the controller");
    // At least one state is required because Animator indexes the state list without checking that
    // it has entries.
    if (!states || states->empty()) Fail("the controller has no \"states\"");
    for (const json& s : *states) {
        State state = ReadState(s, *this, catalog);
        stateIndex_[state.name] = static_cast<int>(states_.size());
        states_.push_back(std::move(state));
    }
}

void AnimatorController::ChooseDefaultState(const json& data) {
    // Without the key the member keeps its initial value; a name that matches no state is an error
    // rather than a fallback.
    if (!data.contains("default")) return;
    std::string name = String(data, "default", "the controller");
    defaultState_ = StateIndex(name);
    if (defaultState_ < 0) Fail(fmt::format("default state '{}' is not a state", name));
}

void AnimatorController::AddTransitions(const json& data) {
    const json* transitions = Array(data, "transitions", "the controller");
    if (!transitions) return;
    int number = 0;
    for (const json& t : *transitions) {
        // Counted from 1 for messages, while the index stored below counts from 0.
        Transition tr = ReadTransition(t, ++number, *this);
        // Taken before the push, so it is the place the transition will have. An index stays good
        // while the vector grows, which a pointer would not.
        const int index = static_cast<int>(transitions_.size());
        // Splitting the lists lets Animator::FindTransition look only at Any transitions and those
        // of the current state. Both keep file order, which decides who wins when several hold.
        if (tr.from == kAny)
            anyTransitions_.push_back(index);
        else
            states_[tr.from].transitions.push_back(index);
        transitions_.push_back(std::move(tr));
    }
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    // The -1 for an unknown name is what readers and Animator test for before they use the result
    // as an index.
    auto it = parameterIndex_.find(std::string(name));
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::StateIndex(std::string_view name) const {
    // While states are being added this sees only the earlier ones; transitions are read after all
    // of them, so they may name states in any order.
    auto it = stateIndex_.find(std::string(name));
    return it == stateIndex_.end() ? -1 : it->second;
}

}  // namespace ember
