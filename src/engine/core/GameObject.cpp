/*
 * Ties an object to its world: the world is told of activation changes and new components, and its
 * hierarchy epoch dates the cached active state.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/World.hpp"

namespace ember {

GameObject::GameObject(World& world, ObjectRef self, std::string objectName)
    : name(std::move(objectName)),
      world_(&world),
      hierarchyEpoch_(&world.HierarchyEpoch()),
      self_(self),
      transform_(*this) {}

// Asking the parent refreshes stale ancestors on the way up; an active object under an inactive
// parent gets false.
bool GameObject::RefreshActive() const {
    const GameObject* parent = transform_.Parent();
    activeInHierarchy_ = active_ && (!parent || parent->ActiveInHierarchy());
    activeEpoch_ = *hierarchyEpoch_;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    world_->HierarchyChanged();
    if (active) world_->OnActivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

bool GameObject::SendMessage(std::string_view operation) {
    bool handled = false;
    ObjectRef self = self_;  // stop if an operation ends this object's life
    // CallOperation stands left of ||, so components after the first handler are still called.
    // Rereading size() includes those attached meanwhile.
    for (std::size_t i = 0; self.Get() && i < components_.size(); ++i)
        handled = components_[i]->CallOperation(operation) || handled;
    return handled;
}

}  // namespace ember
