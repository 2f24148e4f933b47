/*
 * Tests how Box2D bodies and the object tree work together: trigger messages, solid contacts,
 * moves made through the transform, and the position drawn between physics steps. Each test
 * installs a PhysicsWorld, builds objects with the shared scene helpers, steps the world for a
 * chosen time, then reads the logs and transforms. A step of kStep seconds gives one physics step,
 * while other frame lengths leave a remainder that drives interpolation. The last test talks to
 * Box2D directly and checks its profile timers.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

using namespace ember;
using namespace ember::physics_test;

namespace {

using Tags = std::vector<std::string>;

// The words also become test name suffixes, where GoogleTest accepts only letters, digits and
// underscores.
const char* Name(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return "Dynamic";
        case BodyType::Kinematic:
            return "Kinematic";
        case BodyType::Static:
            return "Static";
    }
    return "?";
}

// Destroys its own object on the first trigger message; counts outside itself, as it dies.
struct SelfDestruct : Component {
    // Must be set before the world steps, as the callback writes through it without a null check.
    int* hits = nullptr;
    void OnTriggerEnter2D(Collider2D&) override {
        ++*hits;
        world().Destroy(Object());
    }
};

// Records where its object was before each physics step and after the last one.
struct StepProbe : Component {
    Vec3 beforeStep, afterStep;
    void FixedUpdate() override { beforeStep = transform().Position(); }
    void Update() override { afterStep = transform().Position(); }
};

}  // namespace

// --- Trigger contacts ----------------------------------------------------------------------

class ShotMeetsFighter : public testing::TestWithParam<BodyType> {};

TEST_P(ShotMeetsFighter, BothSidesHearOnceWithTheOthersTagWhileItFliesThrough) {
    World w;
    PhysicsWorld::Install(w);
    MakeGround(w);
    auto& fighter = MakeFighter(w, "Player", 0);
    // A second log on the same object. GetComponent below gives the enabled one that MakeFighter
    // added earlier, so the two can be checked apart.
    auto& muted = fighter.AddComponent<TriggerLog>();
    muted.enabled = false;
    auto& shot = MakeShot(w, "Shot", {-4, kGroundTop + 1}, 6, GetParam());
    StepFor(w, 1.5f);  // reaches the fighter at ~0.55 s, is through it by ~0.8 s

    auto& fighterLog = *fighter.GetComponent<TriggerLog>();
    auto& shotLog = *shot.GetComponent<TriggerLog>();
    EXPECT_EQ(fighterLog.tags, Tags{"Shot"});
    EXPECT_EQ(shotLog.tags, Tags{"Player"}) << "no second message while the overlap lasts";
    EXPECT_TRUE(muted.tags.empty()) << "disabled components hear nothing";
    ASSERT_EQ(shotLog.where.size(), 1u);
    // Half the box's width plus the shot's radius is 0.75, the greatest distance between centres
    // at which they still touch.
    EXPECT_LE(std::abs(shotLog.where[0].x), 0.5f + 0.25f) << "sent while the two overlap";
    // The transform must already hold the step's result when the message goes out, or a handler
    // would see the object where it was a step earlier.
    EXPECT_EQ(shotLog.where[0].xy(), shotLog.bodyAt[0]) << "after the step's write-back";
    // Unhindered, the shot ends at -4 + 6 * 1.5 = 5.
    EXPECT_GT(shot.transform().Position().x, 4.0f) << "a trigger does not stop the shot";
    EXPECT_NEAR(shot.transform().Position().y, kGroundTop + 1, 1e-4f) << "gravity-free";
    EXPECT_NEAR(fighter.transform().Position().x, 0, 1e-3f) << "a trigger does not push";
}

// Static is left out because a static body does not move under its velocity, so the shot would
// stay where it was made.
INSTANTIATE_TEST_SUITE_P(Physics, ShotMeetsFighter,
                         testing::Values(BodyType::Kinematic, BodyType::Dynamic),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST(PhysicsTriggers, ShotsOfEveryMovingKindMeetEachOther) {
    // Box2D makes no contact between two bodies unless one of them is dynamic, so the kinematic
    // pair is the telling one: its messages cannot come from an ordinary contact.
    const BodyType kinds[] = {BodyType::Kinematic, BodyType::Dynamic};
    for (BodyType a : kinds)
        for (BodyType b : kinds) {
            SCOPED_TRACE(std::string(Name(a)) + " vs " + Name(b));
            World w;
            PhysicsWorld::Install(w);
            auto& left = MakeShot(w, "PShot", {-3, 0}, 6, a);
            auto& right = MakeShot(w, "EShot", {3, 0}, -6, b);
            // The centres start 6 apart and close at 12 units a second. They touch when 0.5 apart,
            // after about 0.46 s, so one second covers the whole meeting.
            StepFor(w, 1.0f);
            EXPECT_EQ(left.GetComponent<TriggerLog>()->tags, Tags{"EShot"});
            EXPECT_EQ(right.GetComponent<TriggerLog>()->tags, Tags{"PShot"});
        }
}

TEST(PhysicsTriggers, SwitchedOffOrMaskedCollidersSendNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing; what they need
        // comes in as arguments.
        void (*setUp)(PhysicsWorld&, GameObject& fighter, GameObject& shot);
    };
    const Case cases[] = {
        {"fighter collider disabled",
         [](PhysicsWorld&, GameObject& f, GameObject&) {
             f.GetComponent<Collider2D>()->enabled = false;
         }},
        {"fighter inactive", [](PhysicsWorld&, GameObject& f, GameObject&) { f.SetActive(false); }},
        {"shot body disabled",
         [](PhysicsWorld&, GameObject&, GameObject& s) {
             s.GetComponent<Rigidbody2D>()->enabled = false;
         }},
        {"layers do not collide",
         [](PhysicsWorld& p, GameObject&, GameObject&) { p.SetLayerCollision(1, 2, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        auto& physics = PhysicsWorld::Install(w);
        // There is no ground here, so gravity would pull the fighter out of the shot's path and
        // the test would pass for the wrong reason.
        physics.SetGravity({0, 0});
        auto& fighter = MakeFighter(w, "Player", 0, 1);
        auto& shot = MakeShot(w, "Shot", {-2, kGroundTop + 1}, 6, BodyType::Kinematic, 2);
        // Runs one step first, so the change is made to bodies already in the simulation and not
        // just to their initial setup.
        w.Step(kStep);
        c.setUp(physics, fighter, shot);
        // Left alone, the shot would touch the fighter after 1.25 / 6 = 0.21 s, well within this
        // time.
        StepFor(w, 0.6f);
        EXPECT_TRUE(fighter.GetComponent<TriggerLog>()->tags.empty());
        EXPECT_TRUE(shot.GetComponent<TriggerLog>()->tags.empty());
    }
}

TEST(PhysicsTriggers, ObjectDestroyedInItsCallbackHearsNothingMore) {
    World w;
    auto& physics = PhysicsWorld::Install(w);
    // The explicit return type matters: plain auto would drop the reference and try to copy the
    // object.
    auto target = [&](const std::string& tag, float x, float width) -> GameObject& {
        auto& o = MakeObject(w, tag, {x, 0}, 1);
        AddBody(o, BodyType::Dynamic, 0);
        AddBox(o, {width, 2});
        o.AddComponent<TriggerLog>();
        return o;
    };
    // The shot starts inside A and B and would reach C two steps later.
    auto& a = target("A", -0.3f, 0.4f);
    // A spans -0.5 to -0.1 and B spans 0 to 0.2, so they do not touch each other, yet both lie
    // within the shot's -0.25 to 0.25.
    auto& b = target("B", 0.1f, 0.2f);
    // Its near edge is at 0.5, so the shot touches it once its centre passes 0.25. At 0.12 a step
    // that is the third step, still inside the single long frame below.
    auto& c = target("C", 0.55f, 0.1f);
    auto& shot = MakeShot(w, "Shot", {0, 0}, 6, BodyType::Kinematic);
    int hits = 0;
    shot.AddComponent<SelfDestruct>().hits = &hits;
    ObjectRef shotRef = shot.Ref();

    // Destruction waits for the end of the frame, so the dying shot is still present during the
    // later steps and has to be kept from sending messages.
    w.Step(5 * kStep);  // five physics steps in one frame: the shot is dying for four of them
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(shotRef);
    auto calls = [](GameObject& o) { return o.GetComponent<TriggerLog>()->tags.size(); };
    // Whether A or B is reported first is left open, so only the sum is checked.
    EXPECT_EQ(calls(a) + calls(b), 1u) << "the contact that destroyed it reaches one target";
    EXPECT_EQ(calls(c), 0u) << "a dying shot meets nothing more";

    StepFor(w, 0.5f);
    EXPECT_EQ(calls(a) + calls(b), 1u);
    EXPECT_EQ(calls(c), 0u);
    EXPECT_EQ(physics.BodyCount(), 3);
    EXPECT_EQ(physics.FixtureCount(), 3);
}

TEST(PhysicsTriggers, BodyTeleportedByItsTransformIsFoundAndTriggersThere) {
    World w;
    auto& physics = PhysicsWorld::Install(w);
    physics.SetGravity({0, 0});
    // Fighter and zone are on separate layers, so each query below can ask for one of them without
    // meeting the other.
    auto& fighter = MakeObject(w, "Player", {-5, 0}, 1);
    auto& rb = AddBody(fighter, BodyType::Dynamic);
    auto& box = AddBox(fighter, {1, 2});
    auto& log = fighter.AddComponent<TriggerLog>();
    auto& zone = MakeObject(w, "Zone", {5, 0}, 2);
    AddBox(zone, {1, 1}, true);
    auto& zoneLog = zone.AddComponent<TriggerLog>();
    StepFor(w, 1.0f);  // long enough at rest for a body that may sleep to fall asleep

    fighter.transform().SetPosition({5, 0, 0});
    // The step carries the new transform over to the body. The query must then find the shape at
    // the new place and nothing at the old one.
    w.Step(kStep);
    EXPECT_EQ(Physics2D::OverlapCircle(w, {5, 0}, 0.1f, Physics2D::LayerBit(1)), &box);
    EXPECT_EQ(Physics2D::OverlapCircle(w, {-5, 0}, 0.1f, Physics2D::LayerBit(1)), nullptr);
    EXPECT_NEAR(rb.position().x, 5, 1e-4f);
    // The messages are checked one step after the move. A body that had fallen asleep would have
    // to be awake again by now for the overlap to be noticed.
    w.Step(kStep);
    EXPECT_EQ(log.tags, Tags{"Zone"});
    EXPECT_EQ(zoneLog.tags, Tags{"Player"});

    // A static collider moved by code follows too.
    zone.transform().SetPosition({-5, 3, 0});
    w.Step(kStep);
    // The zone has no Rigidbody2D, so its move has to reach the fixture without one.
    EXPECT_NE(Physics2D::OverlapCircle(w, {-5, 3}, 0.1f, Physics2D::LayerBit(2)), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle(w, {5, 0}, 0.1f, Physics2D::LayerBit(2)), nullptr);
}

// --- Solid bodies --------------------------------------------------------------------------

TEST(PhysicsBodies, BoxFallsLandsOnTheGroundAndStaysPut) {
    World w;
    PhysicsWorld::Install(w);
    MakeGround(w);
    auto& box = MakeObject(w, "Crate", {2, 2});
    auto& rb = AddBody(box, BodyType::Dynamic);
    AddBox(box, {1, 1});
    StepFor(w, 0.3f);
    EXPECT_LT(box.transform().Position().y, 1.5f) << "falls";
    EXPECT_LT(rb.velocity().y, -3.0f);

    StepFor(w, 2.0f);
    Vec3 landed = box.transform().Position();
    // The box is 1 high, so its centre rests half a unit above the top, at -2.5. The tolerance
    // leaves room for the small gap or overlap the solver allows between resting shapes.
    EXPECT_NEAR(landed.y, kGroundTop + 0.5f, 0.02f) << "rests on the ground's top";
    EXPECT_NEAR(landed.x, 2, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0, 0.01f);

    // A second wait catches slow creeping or sinking that a single reading after landing would not
    // show.
    StepFor(w, 2.0f);
    EXPECT_NEAR(box.transform().Position().x, landed.x, 1e-4f);
    EXPECT_NEAR(box.transform().Position().y, landed.y, 1e-3f);
}

TEST(PhysicsBodies, FightersOnLayersThatDoNotCollideWalkThroughEachOther) {
    struct Case {
        bool collide;
        bool passThrough;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.collide ? "layers collide" : "layers do not collide");
        World w;
        auto& physics = PhysicsWorld::Install(w);
        // Only the pair 8 and 9 is changed. The ground is on layer 0, so both fighters must go on
        // standing on it in either case.
        physics.SetLayerCollision(8, 9, c.collide);
        MakeGround(w);
        auto& left = MakeFighter(w, "Player", -1.5f, 8);
        auto& right = MakeFighter(w, "Enemy", 1.5f, 9);
        // Cruise sets the speed again before every physics step, so blocked fighters keep pushing
        // for the whole run instead of stopping after the first bump.
        left.AddComponent<Cruise>().vx = 3;
        right.AddComponent<Cruise>().vx = -3;
        StepFor(w, 1.5f);
        float lx = left.transform().Position().x, rx = right.transform().Position().x;
        if (c.passThrough) {
            // Without a collision each covers 3 * 1.5 = 4.5 units, from -1.5 to 3 and the mirror
            // of that.
            EXPECT_GT(lx, 1.0f);
            EXPECT_LT(rx, -1.0f);
        } else {
            // Boxes of width 1 in contact have centres 1 apart; 0.95 allows for a slight overlap
            // under pressure.
            EXPECT_LT(lx, rx - 0.95f) << "the boxes block each other";
        }
        EXPECT_NEAR(left.transform().Position().y, kGroundTop + 1, 0.02f) << "still on the ground";
        EXPECT_NEAR(right.transform().Position().y, kGroundTop + 1, 0.02f);
    }
}

// --- Drawing between steps -------------------------------------------------------------------

TEST(PhysicsInterpolation, DrawsBetweenTheLastTwoStepsAndSnapsAfterATeleport) {
    World w;
    PhysicsWorld::Install(w);
    auto& shot = MakeShot(w, "Shot", {0, 0}, 6, BodyType::Kinematic);
    auto& probe = shot.AddComponent<StepProbe>();
    auto& sprite = w.CreateObject("sprite", &shot);
    sprite.transform().SetLocalPosition({0, 1, 0});
    for (int i = 0; i < 3; ++i) w.Step(kStep);
    w.Step(kStep / 2);  // no physics step: half a step is left over, alpha = 0.5

    ASSERT_NEAR(w.time().fixedAlpha, 0.5f, 1e-4f);
    float before = probe.beforeStep.x, after = probe.afterStep.x;
    ASSERT_NEAR(after - before, 6 * kStep, 1e-4f);
    Vec3 drawn = shot.transform().RenderPosition();
    // One step covers 6 * 0.02 = 0.12, so at alpha 0.5 the shot is drawn 0.06 behind its simulated
    // place.
    EXPECT_NEAR(drawn.x, (before + after) / 2, 1e-4f);
    EXPECT_EQ(shot.transform().Position().x, after) << "the simulation itself is not moved";
    EXPECT_NEAR(sprite.transform().RenderPosition().x, drawn.x, 1e-4f) << "children follow";
    EXPECT_NEAR(sprite.transform().RenderPosition().y, 1, 1e-4f);

    // At 144 Hz the drawn position only moves forward and never leaves the last step.
    float last = drawn.x;
    // A step spans almost three of these frames, so the loop crosses about ten step boundaries,
    // where a wrong pair of positions would show as a jump back.
    for (int i = 0; i < 30; ++i) {
        w.Step(1.0f / 144);
        float x = shot.transform().RenderPosition().x;
        EXPECT_GE(x, last - 1e-5f);
        EXPECT_GE(x, probe.beforeStep.x - 1e-5f);
        EXPECT_LE(x, probe.afterStep.x + 1e-5f);
        last = x;
    }

    shot.transform().SetPosition({-5, 0, 0});
    // Too short to complete a step: about 0.0183 s is left over from the frames above, and 0.0193
    // s is still under 0.02 s. The snap therefore has to work in a frame without physics.
    w.Step(0.001f);
    EXPECT_EQ(shot.transform().RenderPosition(), (Vec3{-5, 0, 0})) << "moved by code: snaps";
    w.Step(kStep);  // exactly one physics step, from the new place
    ASSERT_EQ(probe.beforeStep.x, -5.0f);
    // The step starts at -5 and ends at -4.88, and the drawn position must lie between them.
    // Blending from the place before the move would put it far to the right.
    EXPECT_GE(shot.transform().RenderPosition().x, -5.0f) << "no smear from the old place";
    EXPECT_LE(shot.transform().RenderPosition().x, -5.0f + 6 * kStep + 1e-4f);
}

TEST(PhysicsInterpolation, TheWholeTreeUnderABodyFollowsItButNotABodyOfItsOwn) {
    World w;
    PhysicsWorld::Install(w);
    auto& shot = MakeShot(w, "Shot", {0, 0}, 6, BodyType::Kinematic);
    auto& arm = w.CreateObject("arm", &shot);
    arm.transform().SetLocalPosition({1, 0, 0});
    arm.transform().SetEulerAngles({0, 0, 90});
    arm.transform().SetLocalScale({-1, 2, 1});
    auto& hand = w.CreateObject("hand", &arm);
    hand.transform().SetLocalPosition({0.5f, 0.25f, 0});
    auto& post = MakeObject(w, "Post", {3, 0});  // rides on the shot with a body of its own
    AddBody(post, BodyType::Static, 0);
    // Parented to the moving shot on purpose: the tree alone would carry the post along, while its
    // own body must keep it out of the shift.
    post.transform().SetParent(&shot);
    auto& bolt = w.CreateObject("bolt", &post);
    bolt.transform().SetLocalPosition({0, 1, 0});
    for (int i = 0; i < 3; ++i) w.Step(kStep);
    w.Step(kStep / 2);  // drawn half a step back

    Vec3 shift = shot.transform().RenderPosition() - shot.transform().Position();
    // Half a step is 0.06. A shift of zero would let the checks below pass without showing
    // anything, so the test stops here if it is not there.
    ASSERT_NEAR(shift.x, -3 * kStep, 1e-4f);
    for (GameObject* o : {&arm, &hand}) {
        Vec3 at = o->transform().Position(), drawn = o->transform().RenderPosition();
        // The shift is the same in world space for the whole subtree; the arm's turn, mirroring
        // and stretch must not bend it on the way down.
        EXPECT_NEAR(drawn.x, at.x + shift.x, 1e-5f) << o->name;
        EXPECT_NEAR(drawn.y, at.y + shift.y, 1e-5f) << o->name;
    }
    for (GameObject* o : {&post, &bolt})
        EXPECT_EQ(o->transform().RenderPosition(), o->transform().Position())
            << o->name << ": a body of its own is not carried along, nor what it carries";
}

TEST(PhysicsInterpolation, MirroringAMovingBodyKeepsItSmoothAndSolid) {
    World w;
    PhysicsWorld::Install(w);
    auto& fighter = MakeObject(w, "Player", {0, 0});
    AddBody(fighter, BodyType::Dynamic, 0).SetVelocity({3, 0});
    auto& box = AddBox(fighter, {1, 2});
    box.offset = {0, 1};  // feet at the origin, as the fighter templates have it
    for (int i = 0; i < 3; ++i) w.Step(kStep);

    // A change of scale is also a change made by code, but it is not a move: it must not trigger
    // the snap that SetPosition causes.
    fighter.transform().SetLocalScale({-1, 1, 1});  // turns round
    w.Step(kStep / 2);
    float x = fighter.transform().Position().x;
    // At 3 units a second a step covers 0.06, so half a step back is 0.03.
    EXPECT_NEAR(fighter.transform().RenderPosition().x, x - 3 * kStep / 2, 1e-4f)
        << "still drawn between the steps";
    // The second half completes a step, which moves the body on by 0.06.
    w.Step(kStep / 2);
    // The offset has no x part, so mirroring leaves the box in place. Its centre is now at x +
    // 0.06 and it reaches from x - 0.44 to x + 0.56, with its top at y = 2, so the probe falls
    // just inside the upper right corner.
    EXPECT_EQ(Physics2D::OverlapCircle(w, {x + 0.45f, 1.9f}, 0.01f, Physics2D::kAllLayers), &box)
        << "the shape is where it was";
    EXPECT_NEAR(fighter.transform().Position().x, x + 3 * kStep, 1e-4f) << "still moving";
}

// Box2D's own profile timers are switched off where the library allows it: a busy step reads
// zero time, where the library's clock would read some.
TEST(PhysicsWorld, Box2dStepTimersCostNothing) {
    // Switching the timers off depends on how the library is linked, so without it the zero
    // checked below cannot be expected.
    if (!PhysicsWorld::StepTimersOff()) GTEST_SKIP() << "Box2D is linked in statically here";
    b2World world(b2Vec2(0, -10));
    b2BodyDef ground;
    b2PolygonShape floor;
    // SetAsBox takes half sizes: the floor is 100 wide and its top is at y = 1.
    floor.SetAsBox(50, 1);
    world.CreateBody(&ground)->CreateFixture(&floor, 0);
    for (int i = 0; i < 300; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Lays out 30 columns and 10 rows: the remainder gives x from -15 to 14, and the integer
        // division gives the row, so y runs from 2 to 11. Boxes 0.9 wide leave gaps of 0.1.
        def.position.Set(static_cast<float>(i % 30) - 15, 2.0f + static_cast<float>(i / 30));
        b2PolygonShape box;
        box.SetAsBox(0.45f, 0.45f);
        world.CreateBody(&def)->CreateFixture(&box, 1);
    }
    float stepped = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1.0f / 60, 8, 3);
        // The profile describes the latest step only, so it is added up after every one.
        stepped += world.GetProfile().step + world.GetProfile().solve;
    }
    // An exact comparison is right here, since a sum of zeros has no rounding error.
    EXPECT_EQ(stepped, 0.0f);
    EXPECT_LT(world.GetBodyList()->GetPosition().y, 12) << "the boxes did fall: it stepped";
}
