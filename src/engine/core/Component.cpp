/*
 * Forwards a component's calls to its owner and world, passing itself as the key for its routines,
 * and keeps its own list of named operations.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace ember {

// owner_ is null until GameObject::Attach sets it, so a component's constructor must not call this
// or the routine methods.
Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
ObjectRef Component::Object() const {
    return owner_->Ref();
}

void Component::StartRoutine(std::string name, Routine routine) {
    world().StartRoutine(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    world().StopRoutine(*this, name);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return world().IsRoutineRunning(*this, name);
}

void Component::ExposeOperation(std::string name, std::function<void()> op) {
    operations_.emplace_back(std::move(name), std::move(op));
}

bool Component::CallOperation(std::string_view name) {
    // The first match wins: a second operation exposed under the same name is not reached.
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (operations_[i].first == name) {
            auto op = operations_[i].second;  // a copy: the call may expose more operations
            op();
            return true;
        }
    return false;
}

}  // namespace ember
