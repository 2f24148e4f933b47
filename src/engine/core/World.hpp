#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"

namespace ember {

class World;

// An engine service that takes part in the frame (physics, animators, drawing).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(World&, float /*dt*/) {}     // each physics step, after FixedUpdate
    virtual void Animate(World&, float /*dt*/) {}       // after routines, before end of frame
    virtual void PreRender(World&, float /*alpha*/) {}  // after the frame's work, before drawing
};

// Owns every object of the running program and runs one frame per Step, in this order:
//   1. (the platform has fed input)          5. timed routines resume
//   2. Start of newly created components     6. systems animate (animators), then LateUpdate
//   3. physics steps of fixedDeltaTime:      7. end of frame: destroys take effect, delayed
//      FixedUpdate, system FixedStep            destroys fall due, a finished load swaps scenes
//      (physics + trigger callbacks)         8. systems PreRender (interpolation); the platform
//   4. Update                                   then draws
// Creating or destroying objects inside any callback is safe: removal waits for step 7.
class World {
  public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Objects -------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies a template at a position, unrotated; Awake of the copy has run on return.
    ObjectRef Instantiate(const Prefab& prefab, Vec3 position);
    // Copies a template at the pose stored in it.
    ObjectRef Instantiate(const Prefab& prefab);
    // Destroys now (at the end of this frame) or after delaySeconds of scaled time.
    void Destroy(ObjectRef object, float delaySeconds = 0);
    void DontDestroyOnLoad(ObjectRef object);

    // Active objects only; objects already being destroyed are not found.
    GameObject* FindWithTag(std::string_view tag) const;
    ObjectRef FindRefWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindComponent() const {
        for (auto* o : objects_)
            if (!o->pendingDestroy_ && o->ActiveInHierarchy())
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    const std::vector<GameObject*>& Objects() const { return objects_; }

    // Runs Awake of objects built outside Instantiate (scene builders, tests). Step does it too.
    void FlushAwake();

    // --- Resources (templates loaded by path) --------------------------------------------
    void RegisterResource(std::string path, PrefabPtr prefab);
    PrefabPtr LoadResource(std::string_view path) const;  // nullptr when unknown

    // --- Scenes ---------------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;  // sorted
    // Starts loading; progress rises over sceneLoadFrames frames. Unknown names log an error
    // and return nullptr.
    AsyncOperationPtr LoadSceneAsync(std::string_view name);
    // Replaces the current scene: at once between frames (program start, tests), at the end
    // of the frame when called from a callback. False for unknown names.
    bool LoadScene(std::string_view name);
    const std::string& CurrentScene() const { return currentScene_; }
    int sceneLoadFrames = 5;
    // While set, an async load stops one frame short of the swap: the scene it loads needs
    // something the program is still opening.
    bool holdSceneLoads = false;

    // --- Loop -----------------------------------------------------------------------------
    void Step(float unscaledDeltaTime);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    float maxFrameDelta = 0.1f;  // longer frames are clamped: a stall is not a burst of steps
    int maxStepsPerFrame = 8;

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- Systems --------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systemsByType_[std::type_index(typeid(T))] = owned.get();
        std::erase_if(systemList_, [](const auto& e) { return e.first == &typeid(T); });
        systemList_.emplace_back(&typeid(T), owned.get());
        systems_.push_back(std::move(owned));
        return ref;
    }
    // Asked many times a frame: the few systems are scanned by the address of their type
    // first (hashing a type_index hashes its name).
    template <class T>
    T* GetSystem() const {
        for (const auto& [type, system] : systemList_)
            if (type == &typeid(T)) return static_cast<T*>(system);
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- Internal, for handles and components ---------------------------------------------
    void StartRoutine(Component& owner, std::string name, Routine routine);
    void StopRoutine(const Component& owner, std::string_view name);
    bool IsRoutineRunning(const Component& owner, std::string_view name) const;
    int RoutineCount() const;
    void OnComponentAttached(Component& component);
    void OnActivated(GameObject& object);
    // Bumped whenever an object's active flag or parent changes or objects are removed: what
    // objects remember of their place in the hierarchy holds while it stays the same.
    const std::uint64_t& HierarchyEpoch() const { return hierarchyEpoch_; }
    void HierarchyChanged() { ++hierarchyEpoch_; }

  private:
    struct RoutineEntry {
        Component* owner;
        ObjectRef ownerObject;
        std::string name;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct DelayedDestroy {
        ObjectRef object;
        double remaining;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    void RunRoutines();
    void EndOfFrame();
    void MarkForDestroy(GameObject& object);
    void FlushDestroys();
    void AdvanceSceneLoad();
    void ReplaceScene(const std::string& name);
    bool Resume(RoutineEntry& entry);
    void PruneRoutines();
    static bool TakesPart(const Component& c);

    ObjectSlots slots_;  // owns each slot's object
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> objects_;  // creation order
    // The components of each per-frame callback, in creation order: the frame walks only
    // those that have one (most components have none).
    std::vector<Component*> updateComponents_;
    std::vector<Component*> fixedComponents_;
    std::vector<Component*> lateComponents_;
    std::vector<Component*> awakeQueue_;
    std::size_t awakeCursor_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    int routineDepth_ = 0;
    std::uint64_t hierarchyEpoch_ = 1;

    std::unordered_map<std::string, PrefabPtr> resources_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string currentScene_;
    AsyncOperationPtr pendingLoad_;
    std::string deferredLoad_;
    bool stepping_ = false;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    std::vector<std::pair<const std::type_info*, WorldSystem*>> systemList_;

    Time time_;
    double accumulator_ = 0;
    Random random_;
    Input input_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

}  // namespace ember
