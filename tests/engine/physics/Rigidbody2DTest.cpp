/*
 * Checks how a Rigidbody2D and its object's transform behave in a world advanced by hand. Each
 * test builds a fresh World, installs the physics in it, adds a body and a box to an object, and
 * steps the world before judging the outcome. Velocity, mass and fixedRotation are given before
 * the first step, while the position jump comes after one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsScene.hpp"

using namespace ember;
using namespace ember::physics_test;

TEST(PhysicsRigidbody, VelocitySetAndReadKeepingTheOtherPart) {
    World w;
    PhysicsWorld::Install(w);
    auto& o = MakeObject(w, "Player", {0, 0});
    auto& rb = AddBody(o, BodyType::Dynamic);
    AddBox(o, {1, 2});
    rb.SetVelocity({3, 4});  // before the body exists: applied when it is made
    w.FlushAwake();
    EXPECT_EQ(rb.velocity(), (Vec2{3, 4}));

    w.Step(kStep);
    EXPECT_NEAR(rb.velocity().x, 3, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 4 - 20 * kStep, 1e-4f) << "gravity (0, -20) for one step";
    // Only x is checked against plain speed times time; gravity bends y as well.
    EXPECT_NEAR(rb.position().x, 3 * kStep, 1e-5f);
    EXPECT_EQ(rb.position(), o.transform().Position().xy()) << "the transform follows the body";

    // Read back, not computed, because the comparisons below are exact.
    float vy = rb.velocity().y;
    rb.SetVelocityX(-2);
    EXPECT_EQ(rb.velocity(), (Vec2{-2, vy}));
    rb.SetVelocityY(1);
    EXPECT_EQ(rb.velocity(), (Vec2{-2, 1}));

    rb.SetGravityScale(0);
    EXPECT_EQ(rb.GravityScale(), 0);
    w.Step(kStep);
    EXPECT_NEAR(rb.velocity().y, 1, 1e-5f) << "no gravity any more";
}

TEST(PhysicsRigidbody, SetPositionMovesBodyAndTransformAtOnce) {
    World w;
    PhysicsWorld::Install(w);
    auto& o = MakeObject(w, "Player", {-5, 0});
    auto& rb = AddBody(o, BodyType::Dynamic, 0);
    auto& box = AddBox(o, {1, 2});
    w.Step(kStep);

    rb.SetPosition({4, 1});
    EXPECT_EQ(o.transform().Position(), (Vec3{4, 1, 0}));
    EXPECT_EQ(rb.position(), (Vec2{4, 1}));
    EXPECT_EQ(Physics2D::OverlapCircle(w, {4, 1}, 0.1f, Physics2D::kAllLayers), &box)
        << "queries see it before the next step";
    // The jump goes from x = -5 to 4, so a drawn position blended from the old place would show up
    // between the two after a short step.
    w.Step(0.001f);
    EXPECT_EQ(o.transform().RenderPosition(), (Vec3{4, 1, 0})) << "drawn there, not smeared";
}

TEST(PhysicsRigidbody, FixedRotationKeepsAHitFighterUpright) {
    for (bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed rotation" : "free rotation");
        World w;
        PhysicsWorld::Install(w);
        MakeGround(w);
        // Standing with more than half its width past the ground's end (x = 10).
        auto& o = MakeObject(w, "Player", {10.3f, kGroundTop + 1});
        auto& rb = AddBody(o, BodyType::Dynamic);
        rb.fixedRotation = fixed;
        // Centred on 10.3 and 1 wide, the box spans 9.8 to 10.8: its centre hangs past the edge,
        // so it tips unless rotation is fixed.
        AddBox(o, {1, 2});
        StepFor(w, 1.0f);
        float angle = o.transform().Rotation().EulerAngles().z;
        // A slight lean to either side counts as upright, 0.2 as well as 359.8.
        bool upright = angle < 0.5f || angle > 359.5f;
        EXPECT_EQ(upright, fixed) << angle;
    }
}

TEST(PhysicsRigidbody, MassOverrideDecidesWhoPushesWhom) {
    struct Case {
        float leftMass, rightMass;
        int leftDirection;  // sign of the left body's velocity after they meet
    };
    // Equal bodies at 3 and -3 cancel out. With 10 against 1 the momentum is 10 * 3 - 1 * 3 = 27,
    // so the left one keeps going right.
    for (Case c : {Case{0, 0, 0}, Case{10, 1, +1}, Case{1, 10, -1}}) {
        SCOPED_TRACE(testing::Message() << c.leftMass << " vs " << c.rightMass);
        World w;
        PhysicsWorld::Install(w).SetGravity({0, 0});
        auto body = [&](float x, float vx, float mass) -> Rigidbody2D& {
            auto& o = MakeObject(w, "Player", {x, 0});
            auto& rb = AddBody(o, BodyType::Dynamic);
            rb.mass = mass;
            AddBox(o, {1, 1});
            rb.SetVelocity({vx, 0});
            return rb;
        };
        auto& left = body(-2, 3, c.leftMass);
        body(2, -3, c.rightMass);
        // The gap of 3 closes at speed 6, so they meet after 0.5 s.
        StepFor(w, 1.5f);
        float v = left.velocity().x;
        int direction = std::abs(v) < 0.3f ? 0 : (v > 0 ? 1 : -1);
        EXPECT_EQ(direction, c.leftDirection) << v;
    }
}
