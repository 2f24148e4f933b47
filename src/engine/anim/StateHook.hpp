#pragma once

namespace ember {

class Animator;

// Code attached to a state of an animation controller. Every animator makes its own instance of
// each hook named by its controller and keeps it for its whole life, so fields persist between
// visits of the state. Reach the object with animator.gameObject(). Parameters changed from a
// callback are seen by the next update's transition check.
class StateHook {
  public:
    virtual ~StateHook() = default;
    virtual void OnStateEnter(Animator& /*animator*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/) {}  // once per update, after transitions
    virtual void OnStateExit(Animator& /*animator*/) {}
};

}  // namespace ember
