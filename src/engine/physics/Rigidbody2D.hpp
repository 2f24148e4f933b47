#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace ember {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// A simulated body at its object's transform. Colliders on the object (or on children without a
// body of their own) attach to it. The fields are read when the body is made in Awake; use the
// setters afterwards. Disabling the component (or deactivating the object) takes the body out
// of the simulation until it is switched on again.
//
// Kinematic bodies move only by their velocity. A kinematic body whose colliders are all
// triggers is simulated as a gravity-free dynamic one, so two kinematic shots still meet (the
// solver never pairs two non-dynamic bodies); it moves exactly as a kinematic body would.
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    // Fighters stay upright when hit or thrown; set false to let contacts spin the body.
    bool fixedRotation = true;
    float linearDamping = 0;
    float mass = 0;  // > 0 overrides the mass computed from collider densities

    void Awake() override;
    void OnDestroy() override;

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    void SetVelocityX(float x);  // keeps the vertical part
    void SetVelocityY(float y);  // keeps the horizontal part
    // Where the simulation has the body (the transform follows it after each step).
    Vec2 position() const;
    // Moves body and transform at once; drawn there at once, without interpolation.
    void SetPosition(Vec2 position);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    bool HasBody() const { return body_ >= 0 && physics_; }

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    int EnsureBody();
    void AdoptColliders(GameObject& object);
    void Release();

    PhysicsWorld* physics_ = nullptr;
    int body_ = -1;
    Vec2 pendingVelocity_;  // set before the body existed
};

}  // namespace ember
