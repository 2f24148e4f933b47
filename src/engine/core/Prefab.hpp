#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace ember {

class World;

// An object template: a builder that makes the object tree (components with their editor
// values), plus the pose stored with it. Copies are made with World::Instantiate.
struct Prefab {
    std::string name;
    std::function<ObjectRef(World&)> build;
    Vec3 storedPosition;
    Quat storedRotation;
};
using PrefabPtr = std::shared_ptr<const Prefab>;

}  // namespace ember
