#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsScene.hpp"

using namespace ember;
using namespace ember::physics_test;

TEST(PhysicsCollider, ChildColliderRidesItsParentsBodyAndBothHearTriggers) {
    World w;
    auto& physics = PhysicsWorld::Install(w);
    physics.SetGravity({0, 0});
    auto& fighter = MakeObject(w, "Player", {0, 0});
    auto& rb = AddBody(fighter, BodyType::Dynamic);
    auto& parentLog = fighter.AddComponent<TriggerLog>();
    auto& fist = w.CreateObject("fist", &fighter);
    fist.transform().SetLocalPosition({1, 0, 0});
    auto& fistCollider = fist.AddComponent<CircleCollider2D>();
    fistCollider.radius = 0.2f;
    auto& fistLog = fist.AddComponent<TriggerLog>();
    AddBox(MakeObject(w, "Zone", {3, 0}), {0.5f, 0.5f}, true);
    w.FlushAwake();
    EXPECT_EQ(fistCollider.attachedRigidbody(), &rb);
    EXPECT_EQ(physics.BodyCount(), 2) << "the fist has no body of its own";

    rb.SetVelocity({5, 0});
    for (int i = 0; i < 10; ++i) w.Step(kStep);  // the body moves 1 unit
    EXPECT_EQ(Physics2D::OverlapCircle(w, {2, 0}, 0.05f, Physics2D::kAllLayers), &fistCollider);
    EXPECT_EQ(Physics2D::OverlapCircle(w, {1, 0}, 0.05f, Physics2D::kAllLayers), nullptr);

    for (int i = 0; i < 10; ++i) w.Step(kStep);  // the fist enters the zone
    EXPECT_EQ(fistLog.tags, std::vector<std::string>{"Zone"});
    EXPECT_EQ(parentLog.tags, std::vector<std::string>{"Zone"});

    w.Destroy(fighter.Ref());
    w.Step(kStep);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(physics.FixtureCount(), 1);
}

TEST(PhysicsCollider, ColliderAddedBeforeItsBodyOrWithoutOneStillWorks) {
    World w;
    auto& physics = PhysicsWorld::Install(w);
    // Collider first, body second, on the same object: one dynamic body that falls.
    auto& crate = MakeObject(w, "Crate", {0, 0});
    AddBox(crate, {1, 1});
    AddBody(crate, BodyType::Dynamic);
    w.FlushAwake();
    EXPECT_EQ(physics.BodyCount(), 1);
    StepFor(w, 0.2f);
    EXPECT_LT(crate.transform().Position().y, -0.1f);

    // A body added after its collider was awake takes the collider over.
    auto& late = MakeObject(w, "Late", {5, 0});
    AddBox(late, {1, 1});
    w.FlushAwake();
    EXPECT_EQ(physics.BodyCount(), 2) << "a static body of its own meanwhile";
    AddBody(late, BodyType::Dynamic);
    w.FlushAwake();
    EXPECT_EQ(physics.BodyCount(), 2);
    EXPECT_NE(late.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    StepFor(w, 0.2f);
    EXPECT_LT(late.transform().Position().y, -0.1f);
}

TEST(PhysicsCollider, TeardownWithLiveBodiesIsClean) {
    // Run under the sanitizer build: the world is destroyed without OnDestroy calls, the
    // child's fixture belongs to the parent's body, and a shot is mid-flight.
    auto w = std::make_unique<World>();
    PhysicsWorld::Install(*w);
    MakeGround(*w);
    auto& f = MakeFighter(*w, "Player", 0);
    AddBox(w->CreateObject("hurtbox", &f), {0.5f, 0.5f}, true);
    MakeShot(*w, "Shot", {-2, kGroundTop + 1}, 6, BodyType::Kinematic);
    StepFor(*w, 0.5f);
    EXPECT_EQ(w->GetSystem<PhysicsWorld>()->FixtureCount(), 4);
    w.reset();
}
