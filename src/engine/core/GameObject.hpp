#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Transform.hpp"

namespace ember {

namespace detail {
// Whether a component is a T. The answer depends on its type alone, so it is kept per thread
// in a small open-addressed table keyed by the type's address (the answer in its low bit):
// dynamic_cast compares type names on the way, and component lookups every frame made it a
// tenth of a fight frame.
template <class T>
bool IsComponentOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (type == &typeid(T)) return true;
    constexpr std::size_t kSlots = 64;            // far more than the types asked about a T
    thread_local std::uintptr_t known[kSlots]{};  // plain data: no set-up on each access
    const auto address = reinterpret_cast<std::uintptr_t>(type);
    std::uint64_t key = address;  // type records lie evenly spaced: mix every bit
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        std::uintptr_t& slot = known[(key + probe) & (kSlots - 1)];
        if ((slot & ~std::uintptr_t{1}) == address) return slot & 1;
        if (slot == 0) {
            const bool is = dynamic_cast<const T*>(&c) != nullptr;
            slot = address | std::uintptr_t{is};
            return is;
        }
    }
    return dynamic_cast<const T*>(&c) != nullptr;  // the table is full
}

// Whether T, or a class between it and Component, has its own Update / FixedUpdate. Where
// that cannot be told (a private override), it is taken to have one.
template <class T>
constexpr bool HasOwnUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool HasOwnFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

// A node of the scene: name, tag, physics layer, active flag, transform and components.
// Created and destroyed only through World.
class GameObject {
  public:
    GameObject(World& world, ObjectRef self, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;  // physics layer 0..15

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    ObjectRef Ref() const { return self_; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const {
        return activeEpoch_ == *hierarchyEpoch_ ? activeInHierarchy_ : RefreshActive();
    }
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return pendingDestroy_; }

    // Adds a component. Its Awake runs when the object is first active after its builder is
    // done (at once for Instantiate, after the builder for scene objects).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->runsUpdate_ = detail::HasOwnUpdate<T>();
        owned->runsFixedUpdate_ = detail::HasOwnFixedUpdate<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    // First component of type T (or derived from T); nullptr when there is none.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (detail::IsComponentOf<T>(*c)) {
                if constexpr (std::is_base_of_v<Component, T>)
                    return static_cast<T*>(c.get());
                else
                    return dynamic_cast<T*>(c.get());
            }
        return nullptr;
    }
    template <class T>
    ComponentRef<T> GetComponentRef() const {
        return ComponentRef<T>(self_, GetComponent<T>());
    }
    template <class T>
    T* GetComponentInChildren() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls a named operation on every component that exposes it; true if one did.
    bool SendMessage(std::string_view operation);

  private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    bool RefreshActive() const;

    World* world_;
    const std::uint64_t* hierarchyEpoch_;  // the world's
    ObjectRef self_;
    Transform transform_;
    bool active_ = true;
    // ActiveInHierarchy as of the world's hierarchy epoch activeEpoch_ (runs ask it for every
    // component every frame; walking the parents each time was a tenth of a fight frame).
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeEpoch_ = 0;
    bool pendingDestroy_ = false;
    bool surviveSceneChange_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_.ChildCount(); ++i)
        if (auto* child = transform_.Child(i))
            if (auto* t = child->Owner().GetComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace ember
