#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace ember {

class GameObject;
class Transform;
class World;
class Collider2D;

// Base of everything attached to an object. Callbacks run on the main loop in the frame order
// of World::Step; inactive objects and disabled components receive none.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}        // right after the object is created (and fields are set)
    virtual void Start() {}        // before the first frame the component takes part in
    virtual void Update() {}       // each frame
    virtual void FixedUpdate() {}  // each physics step
    // Each frame after the animators have moved (what is drawn follows their new state); only
    // for components that set receivesLateUpdate_ in their constructor.
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}  // when the object is removed at the end of a frame
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    ObjectRef Object() const;

    bool enabled = true;

    // Timed routines owned by this component; they die with it. The first pass runs at once.
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);  // stops every running instance of that name
    bool IsRoutineRunning(std::string_view name) const;

    // Named operations that data (animation events) may call on this object.
    void ExposeOperation(std::string name, std::function<void()> op);
    bool CallOperation(std::string_view name);

  protected:
    bool receivesLateUpdate_ = false;

  private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    // Cleared by AddComponent for a type that leaves the callback empty, so the frame makes no
    // virtual call for it (most components are sprites, colliders and particles).
    bool runsUpdate_ = true;
    bool runsFixedUpdate_ = true;
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace ember
