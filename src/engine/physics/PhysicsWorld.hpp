#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"

class b2World;
class b2Body;
class b2Fixture;

namespace ember {

class Collider2D;
class Rigidbody2D;

// The 2D simulation of a World (Box2D underneath). Each FixedStep:
//   1. bodies whose transform code moved (teleport, walking by position) jump there;
//   2. the simulation advances by dt;
//   3. dynamic and kinematic bodies write their positions back to their transforms;
//   4. trigger contacts that began during the step are sent to both objects, once each.
// PreRender places moving bodies (and their children) between the last two steps, so 50 Hz
// physics draws smoothly at any display rate.
//
// Layers 0..15: a fixture's category is 1 << layer, its mask the layer's row of the collision
// matrix (all layers collide by default).
class PhysicsWorld : public WorldSystem {
  public:
    static constexpr int kLayerCount = 16;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Adds the physics system to the world, or returns the one it already has.
    static PhysicsWorld& Install(World& world);
    // Whether Box2D's own step timers (its profile) are switched off in this build.
    static bool StepTimersOff();

    explicit PhysicsWorld(Vec2 gravity = {0, -20});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // Symmetric; out-of-range layers are ignored.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    LayerMask CollisionMask(int layer) const;

    void FixedStep(World& world, float dt) override;
    void PreRender(World& world, float alpha) override;

    Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask) const;
    std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask) const;

    int BodyCount() const;
    int FixtureCount() const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactCollector;

    struct BodyEntry {
        b2Body* body = nullptr;  // nullptr: free slot
        ObjectRef object;
        Rigidbody2D* rigidbody = nullptr;  // nullptr: a collider's own static body
        Collider2D* ownerCollider = nullptr;
        Vec2 previous, current;  // positions before and after the last step
        Vec3 lastPosition;       // transform position the body was last synced with
        std::uint32_t syncedVersion = 0;
    };
    struct FixtureEntry {
        b2Fixture* fixture = nullptr;    // nullptr: free, or its body was destroyed first
        Collider2D* collider = nullptr;  // nullptr: free slot
        ComponentRef<Collider2D> ref;
        int body = -1;
        std::uint64_t order = 0;  // creation sequence, for deterministic queries
    };
    struct TriggerPair {
        ComponentRef<Collider2D> a, b;
    };

    // --- For Rigidbody2D and Collider2D ----------------------------------------------------
    int CreateBody(GameObject& object, Rigidbody2D* rigidbody, Collider2D* ownerCollider);
    void DestroyBody(int body);
    int CreateFixture(int body, Collider2D& collider);
    void DestroyFixture(int fixture);
    void ApplyBodySettings(int body);
    Vec2 BodyVelocity(int body) const;
    void SetBodyVelocity(int body, Vec2 velocity);
    Vec2 BodyPosition(int body) const;
    void TeleportBody(int body, Vec2 position);  // after the transform was moved there

    bool MovedByCode(const BodyEntry& e, const Transform& t) const;
    void SyncFromScene();
    void WriteBack();
    void DispatchTriggers();
    void SyncFilter(FixtureEntry& e);
    void CollectOverlaps(Vec2 centre, float radius, LayerMask mask,
                         std::vector<const FixtureEntry*>& out) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactCollector> collector_;
    std::array<LayerMask, kLayerCount> matrix_;
    std::vector<BodyEntry> bodies_;
    std::vector<int> freeBodies_;
    std::vector<FixtureEntry> fixtures_;
    std::vector<int> freeFixtures_;
    std::uint64_t nextOrder_ = 0;
    std::vector<TriggerPair> triggers_;
    std::vector<ObjectRef> interpolated_;  // bodies given a render position last frame
};

}  // namespace ember
