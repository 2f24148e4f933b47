#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace ember {

class PhysicsWorld;
class Rigidbody2D;

// A shape attached to the Rigidbody2D of its object or of the nearest parent that has one; with
// none it gets a static body of its own (walls, ground, trigger zones). Shape, offset, scale
// (absolute values; a negative x scale mirrors the offset) and material are read when the
// fixture is made in Awake; call Rebuild after changing them. A collider on a child keeps the
// place it had relative to the body when it was made. A disabled collider touches nothing and
// is not found by queries.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger = false;  // may change at any time
    Vec2 offset;             // in the object's local space
    float friction = 0.4f;
    float density = 1.0f;

    void Awake() override;
    void OnDestroy() override;

    // The body this collider moves with; nullptr for a collider with its own static body.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_.Get(); }
    bool HasFixture() const;
    void Rebuild();

    // The shape in the object's frame, scaled by the transform's scale.
    struct Shape {
        bool circle = false;
        Vec2 centre;
        Vec2 halfSize;  // box
        float radius = 0;
    };
    virtual Shape LocalShape(Vec2 scale) const = 0;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    Rigidbody2D* FindRigidbody() const;
    bool Created() const { return fixture_ >= 0; }
    void Create();
    void Release();

    PhysicsWorld* physics_ = nullptr;
    int fixture_ = -1;
    int ownBody_ = -1;
    ComponentRef<Rigidbody2D> rigidbody_;
};

}  // namespace ember
