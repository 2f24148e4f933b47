#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/StateHook.hpp"
#include "engine/core/Component.hpp"

namespace ember {

class AnimatorSystem;

// Plays an AnimatorController on its object. AnimatorSystem updates it once per frame, in the
// frame's animate phase, with the scaled frame time. One update:
//   1. time in the current state advances by dt * speed * clip speed;
//   2. animation events whose clip time was passed fire, in time order (looping clips fire on
//      every loop, several loops in one update included); an event calls
//      gameObject().SendMessage(call). Event handlers run before step 3, so a parameter they
//      change is seen by this update's transition check;
//   3. transitions are checked: Any-state ones first, then the current state's, in file order.
//      The first whose conditions all hold and whose exit time (if any) is reached is taken; at
//      most one per update. The triggers named by its conditions are reset; other triggers stay
//      set until a transition uses them or ResetTrigger;
//   4. taking one: OnStateExit of the old state's hooks, switch, time 0, OnStateEnter of the new
//      state's hooks, then the new state's events at time 0;
//   5. OnStateUpdate of the current state's hooks.
// The first update only enters the default state (OnStateEnter, events at time 0, then
// OnStateUpdate): no time passes and no transition is checked. So whatever a hook callback
// changes (parameters, speed) is always seen from the next update on.
// Transitions to self: a state's own transition to itself re-enters it (exit, enter, time 0,
// events at 0). An Any transition skips the current state unless "canTransitionToSelf"; a
// skipped transition keeps its triggers and the check goes on with the next one.
// At time scale 0 nothing happens at all (no time, events, transitions or hook calls); speed 0
// stops only the clock, so transitions and hooks still run. Negative speeds count as 0.
// A callback may destroy the object, load a scene or instantiate objects: after every callback
// the update stops if the object is gone or being destroyed. Animators created during an update
// start playing in a later frame, once their Start has run.
// Unknown parameter names (or a bool used as a trigger, or the other way round) log one warning
// per name and animator and are otherwise ignored.
class Animator : public Component {
  public:
    // Set before Awake; later changes are ignored.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    ~Animator() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Index of a parameter for the int overloads; -1 (with a warning) when unknown.
    int ParameterId(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name);
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name);

    // The default state's name until the first update.
    const std::string& CurrentStateName() const;
    int CurrentStateIndex() const { return state_; }
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Seconds in the current state divided by the clip length; keeps growing past 1.
    float NormalizedTime() const;
    // Seconds into the clip: wrapped for looping clips, held at the end otherwise.
    float ClipTime() const;
    float StateTime() const { return static_cast<float>(stateTime_); }

  private:
    friend class AnimatorSystem;
    enum class Kind { Bool, Trigger };

    bool Bind();
    int Lookup(std::string_view name, Kind kind);
    bool ValidId(int id, Kind kind);
    bool FirstWarning(std::string_view key);  // true once per key
    bool Ready() const;
    void Tick(float dt);
    // These return false when the object is gone or being destroyed: stop at once then, since
    // the animator itself may have been freed.
    bool EnterState(const AnimatorController& c, const ObjectRef& self);
    bool CallHooks(const ObjectRef& self, void (StateHook::*callback)(Animator&));
    bool FireEvents(const AnimatorController& c, const ObjectRef& self, double from, double to);
    bool FireEvent(const ObjectRef& self, const std::string& call);
    int FindTransition(const AnimatorController& c) const;

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<unsigned char> values_;
    std::vector<std::vector<std::unique_ptr<StateHook>>> hooks_;  // per state
    int state_ = 0;
    double stateTime_ = 0;
    bool entered_ = false;
    bool started_ = false;
    AnimatorSystem* system_ = nullptr;
    std::unordered_set<std::string> warned_;
};

}  // namespace ember
