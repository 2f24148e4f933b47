/*
 * Runs a state machine on one game object. Bind takes the shared read-only controller once, on
 * Awake or the first call that needs a parameter, and sets up the animator's own parameter values
 * and hook instances, indexed like the controller's parameters and states. The setters only write
 * those values; FindTransition reads them at the next check. Tick then moves the clock, fires
 * passed events, takes at most one transition and calls the hooks. Because a callback can free the
 * animator, the helpers return false and Tick leaves without touching a member again.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/anim/AnimatorSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace ember {

namespace {

// Loops an update may replay events for: a huge step over a tiny clip must not stall the frame.
constexpr long long kMaxLoopsPerUpdate = 64;
// Exit times compare a sum of frame times against a fraction; forgive the rounding.
constexpr double kExitTimeTolerance = 1e-6;

// Goes through the reference rather than the animator, so it can be asked after a callback has
// freed the animator.
bool Alive(const ObjectRef& self) {
    GameObject* o = self.Get();
    return o && !o->IsBeingDestroyed();
}

}  // namespace

Animator::~Animator() {
    // Covers an animator freed without OnDestroy; after OnDestroy system_ is null and this does
    // nothing.
    if (system_) system_->Unregister(*this);
}

void Animator::Awake() {
    if (!Bind()) {
        spdlog::error("animator on '{}' has no controller; it will not play", gameObject().name);
        return;
    }
    system_ = world().GetSystem<AnimatorSystem>();
    if (!system_) {
        spdlog::error("animator on '{}': no AnimatorSystem is installed; it will not play",
                      gameObject().name);
        return;
    }
    // Comes last, so an animator that lacks a controller or a system never registers and its Tick
    // is not driven.
    system_->Register(*this);
}

void Animator::Start() {
    started_ = true;
}

void Animator::OnDestroy() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

bool Animator::Bind() {
    // Returning early keeps values already written: a parameter set before Awake survives Awake's
    // own call.
    if (bound_) return true;
    if (!controller) return false;
    bound_ = controller;
    values_.clear();
    for (const auto& p : bound_->Parameters()) values_.push_back(p.defaultValue ? 1 : 0);
    hooks_.clear();
    for (const auto& state : bound_->States()) {
        // Adds a list even for a state without hooks, so that hooks_[i] always belongs to state i.
        auto& list = hooks_.emplace_back();
        for (const auto& spec : state.hooks) {
            std::unique_ptr<StateHook> hook;
            try {
                hook = spec.factory(spec.params);
            } catch (const std::exception& e) {
                // A hook that throws here is logged and left out; the state's other hooks still
                // run.
                spdlog::error("{}: state '{}': hook '{}' failed: {}", bound_->Source(), state.name,
                              spec.type, e.what());
            }
            if (hook) list.push_back(std::move(hook));
        }
    }
    state_ = bound_->DefaultState();
    return true;
}

bool Animator::Ready() const {
    return started_ && enabled && bound_ && !gameObject().IsBeingDestroyed() &&
           gameObject().ActiveInHierarchy();
}

// --- Parameters ----------------------------------------------------------------------------

bool Animator::FirstWarning(std::string_view key) {
    // The set is shared by several kinds of key: plain parameter names, "#3" for an id and
    // "event:" plus the name for an event.
    return warned_.insert(std::string(key)).second;
}

// Resolves a name to an index into values_, or -1 when there is no controller, the name is unknown
// or the parameter is of the other kind. The callers write or read only for 0 and up.
int Animator::Lookup(std::string_view name, Kind kind) {
    if (!Bind()) {
        if (FirstWarning(name))
            spdlog::warn("animator on '{}' has no controller; parameter '{}' ignored",
                         gameObject().name, name);
        return -1;
    }
    const int id = bound_->ParameterIndex(name);
    if (id < 0) {
        if (FirstWarning(name))
            spdlog::warn("animator on '{}': controller '{}' has no parameter '{}'; ignored",
                         gameObject().name, bound_->Name(), name);
        return -1;
    }
    const bool isTrigger =
        bound_->Parameters()[id].type == AnimatorController::ParameterType::Trigger;
    if (isTrigger != (kind == Kind::Trigger)) {
        if (FirstWarning(name))
            spdlog::warn("animator on '{}': parameter '{}' of '{}' is a {}; ignored",
                         gameObject().name, name, bound_->Name(), isTrigger ? "trigger" : "bool");
        return -1;
    }
    return id;
}

int Animator::ParameterId(std::string_view name) {
    const int id = Bind() ? bound_->ParameterIndex(name) : -1;
    // The kind passed here does not matter: Lookup fails on the missing controller or name before
    // it compares kinds.
    if (id < 0) Lookup(name, Kind::Bool);  // logs why
    return id;
}

bool Animator::ValidId(int id, Kind kind) {
    // The range tests must come before the type test, which indexes the parameter list. An id is
    // only checked for range and kind, so use it with the controller it was looked up in.
    const bool ok = bound_ && id >= 0 && id < static_cast<int>(values_.size()) &&
                    (bound_->Parameters()[id].type == AnimatorController::ParameterType::Trigger) ==
                        (kind == Kind::Trigger);
    if (!ok && FirstWarning(fmt::format("#{}", id)))
        spdlog::warn("animator on '{}': no {} parameter with id {}; ignored", gameObject().name,
                     kind == Kind::Trigger ? "trigger" : "bool", id);
    return ok;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int id = Lookup(name, Kind::Bool); id >= 0) values_[id] = value ? 1 : 0;
}

void Animator::SetBool(int id, bool value) {
    if (ValidId(id, Kind::Bool)) values_[id] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) {
    const int id = Lookup(name, Kind::Bool);
    return id >= 0 && values_[id] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (int id = Lookup(name, Kind::Trigger); id >= 0) values_[id] = 1;
}

void Animator::SetTrigger(int id) {
    if (ValidId(id, Kind::Trigger)) values_[id] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int id = Lookup(name, Kind::Trigger); id >= 0) values_[id] = 0;
}

bool Animator::GetTrigger(std::string_view name) {
    const int id = Lookup(name, Kind::Trigger);
    return id >= 0 && values_[id] != 0;
}

// --- State ---------------------------------------------------------------------------------

const std::string& Animator::CurrentStateName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    if (bound_) return bound_->States()[state_].name;
    if (controller) return controller->States()[controller->DefaultState()].name;
    return kNone;
}

float Animator::NormalizedTime() const {
    if (!bound_) return 0;
    // The division is sound because loading refuses clips shorter than a millisecond.
    return static_cast<float>(stateTime_ / bound_->States()[state_].clip.length);
}

float Animator::ClipTime() const {
    if (!bound_) return 0;
    const auto& clip = bound_->States()[state_].clip;
    // With a 2 s clip and 5 s in the state, a looping clip gives 1 and any other gives 2.
    const double t = clip.loop ? std::fmod(stateTime_, double(clip.length))
                               : std::min(stateTime_, double(clip.length));
    return static_cast<float>(t);
}

// --- Update --------------------------------------------------------------------------------

void Animator::Tick(float dt) {
    // Holds the states being walked even if a callback frees this animator.
    const std::shared_ptr<const AnimatorController> keep = bound_;
    // Needs a bound controller, which Ready() checks.
    const AnimatorController& c = *keep;
    const ObjectRef self = Object();

    if (!entered_) {
        entered_ = true;
        state_ = c.DefaultState();
        stateTime_ = 0;
        if (!EnterState(c, self)) return;
        CallHooks(self, &StateHook::OnStateUpdate);
        return;
    }

    // Events fire for the span after `from` up to and including stateTime_, so one lying exactly
    // on a frame's end fires once, not again next frame.
    const double from = stateTime_;
    stateTime_ += double(dt) * std::max(0.0f, speed) * c.States()[state_].clip.speed;
    if (!FireEvents(c, self, from, stateTime_)) return;

    if (const int t = FindTransition(c); t >= 0) {
        const auto& transition = c.Transitions()[t];
        // Cleared before the exit hooks run, so a trigger that an exit or enter hook sets again
        // stays set for the next check.
        for (const auto& cond : transition.conditions)
            if (cond.trigger) values_[cond.parameter] = 0;
        if (!CallHooks(self, &StateHook::OnStateExit)) return;
        state_ = transition.to;
        stateTime_ = 0;
        if (!EnterState(c, self)) return;
    }
    CallHooks(self, &StateHook::OnStateUpdate);
}

bool Animator::EnterState(const AnimatorController& c, const ObjectRef& self) {
    if (!CallHooks(self, &StateHook::OnStateEnter)) return false;
    for (const auto& e : c.States()[state_].events) {
        // Events at 0 must fire here, since FireEvents leaves out the start of its span and would
        // miss them on the first pass.
        if (e.time > 0) break;  // sorted by time
        if (!FireEvent(self, e.call)) return false;
    }
    return true;
}

bool Animator::CallHooks(const ObjectRef& self, void (StateHook::*callback)(Animator&)) {
    // This reference stays good across callbacks because hooks_ is filled only once, in Bind; once
    // the object is gone it must not be used.
    const auto& hooks = hooks_[state_];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        (hooks[i].get()->*callback)(*this);
        if (!Alive(self)) return false;
    }
    return true;
}

bool Animator::FireEvents(const AnimatorController& c, const ObjectRef& self, double from,
                          double to) {
    // With speed 0 the clock stands still and nothing was passed.
    if (to <= from) return true;
    const auto& state = c.States()[state_];
    if (state.events.empty()) return true;
    if (!state.clip.loop) {
        for (const auto& e : state.events)
            if (e.time > from && e.time <= to)
                if (!FireEvent(self, e.call)) return false;
        return true;
    }
    // Event e of loop j lies at j * length + e.time; fire those in (from, to], in time order.
    const double length = state.clip.length;
    // For a 1 s clip with an event at 0.25, going from 0.9 to 2.3 walks loops 0 to 2 and fires at
    // 1.25 and 2.25; 0.25 was passed before.
    const long long last = static_cast<long long>(std::floor(to / length));
    long long first = static_cast<long long>(std::floor(from / length));
    // Keeps the latest loops and drops events of earlier ones: with last = 100 and first = 0, the
    // walk starts at loop 37.
    first = std::max(first, last - kMaxLoopsPerUpdate + 1);
    for (long long j = first; j <= last; ++j) {
        const double base = double(j) * length;
        for (const auto& e : state.events) {
            const double at = base + e.time;
            if (at > from && at <= to)
                if (!FireEvent(self, e.call)) return false;
        }
    }
    return true;
}

bool Animator::FireEvent(const ObjectRef& self, const std::string& call) {
    // Callers check after each callback that the object is alive, so Get() is not null here.
    const bool handled = self.Get()->SendMessage(call);
    if (!Alive(self)) return false;
    if (!handled && FirstWarning("event:" + call))
        spdlog::warn("animator on '{}': no component handles animation event '{}'",
                     gameObject().name, call);
    return true;
}

int Animator::FindTransition(const AnimatorController& c) const {
    // Not wrapped, so an exit time above 1 counts loops: 1.25 s in a 0.5 s clip is 2.5.
    const double normalized = stateTime_ / c.States()[state_].clip.length;
    auto holds = [&](const AnimatorController::Transition& t) {
        if (t.exitTime && normalized + kExitTimeTolerance < *t.exitTime) return false;
        for (const auto& cond : t.conditions) {
            const bool v = values_[cond.parameter] != 0;
            // A trigger must be set, a bool must equal the wanted value. With no conditions and no
            // exit time the loop finds no objection and the transition holds at once.
            if (cond.trigger ? !v : v != cond.value) return false;
        }
        return true;
    };
    for (int index : c.AnyTransitions()) {
        const auto& t = c.Transitions()[index];
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (holds(t)) return index;
    }
    for (int index : c.States()[state_].transitions)
        if (holds(c.Transitions()[index])) return index;
    return -1;
}

}  // namespace ember
