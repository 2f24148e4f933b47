/*
 * Tests the circle queries of Physics2D against a fixed set of static shapes with known edges.
 * OverlapScene builds the world and wakes it without stepping, and its Hit method turns the
 * collider found into its object's tag, so expected results can be written as text in a table. The
 * cases probe just inside and just outside each boundary; the later tests cover the order of
 * several hits and which colliders a query leaves out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsScene.hpp"

using namespace ember;
using namespace ember::physics_test;

namespace {

// Static shapes on separate layers, made in this order:
//   Box    layer 3, 2 x 2 at the origin            (x, y in [-1, 1])
//   Ball   layer 4, radius 0.5 at (5, 0)
//   Zone   layer 5, 1 x 1 trigger at (-5, 0)
//   Mirror layer 6, 1 x 1 offset (0.5, 0), scale (-2, 1) at (0, 5)  (x in [-2, 0], y in [4.5, 5.5])
//   Under  layer 3, 1 x 1 at (0, -0.5), overlapping the lower half of Box
struct OverlapScene {
    World w;
    OverlapScene() {
        PhysicsWorld::Install(w);
        AddBox(MakeObject(w, "Box", {0, 0}, 3), {2, 2});
        MakeObject(w, "Ball", {5, 0}, 4).AddComponent<CircleCollider2D>().radius = 0.5f;
        AddBox(MakeObject(w, "Zone", {-5, 0}, 5), {1, 1}, true);
        auto& mirror = MakeObject(w, "Mirror", {0, 5}, 6);
        mirror.transform().SetLocalScale({-2, 1, 1});
        // The scale acts on offset and size alike: the centre moves to 0.5 * -2 = -1 and the width
        // becomes 2, hence x from -2 to 0.
        AddBox(mirror, {1, 1}).offset = {0.5f, 0};
        AddBox(MakeObject(w, "Under", {0, -0.5f}, 3), {1, 1});
        // Wakes the colliders so that queries can find them before the first step.
        w.FlushAwake();
    }
    std::string Hit(Vec2 centre, float radius, LayerMask mask) {
        Collider2D* c = Physics2D::OverlapCircle(w, centre, radius, mask);
        return c ? c->gameObject().tag : "";
    }
};

constexpr LayerMask kAll = Physics2D::kAllLayers;

}  // namespace

TEST(PhysicsOverlapCircle, FindsExactShapesOnMaskedLayers) {
    struct Case {
        const char* what;
        Vec2 centre;
        float radius;
        LayerMask mask;
        std::string expected;
    };
    // The radii straddle the true distances. From (1.3, 1.3) to the box corner (1, 1) is 0.424, so
    // 0.4 misses and 0.45 hits; from x = 5.9 to the ball's edge at 5.5 is 0.4, so 0.39 misses and
    // 0.41 hits.
    const Case cases[] = {
        {"just inside a box edge", {1.495f, 0}, 0.5f, kAll, "Box"},
        {"just outside a box edge (no collision skin)", {1.505f, 0}, 0.5f, kAll, ""},
        {"box corner: bounds overlap, shape does not", {1.3f, 1.3f}, 0.4f, kAll, ""},
        {"box corner reached", {1.3f, 1.3f}, 0.45f, kAll, "Box"},
        {"just inside a circle", {5.9f, 0}, 0.41f, kAll, "Ball"},
        {"just outside a circle", {5.9f, 0}, 0.39f, kAll, ""},
        {"layer not in the mask", {0, 0.5f}, 0.1f, Physics2D::LayerBit(4), ""},
        {"layer in a mask of several",
         {0, 0.5f},
         0.1f,
         Physics2D::LayerBit(3) | Physics2D::LayerBit(4),
         "Box"},
        {"triggers are found", {-5, 0}, 0.1f, kAll, "Zone"},
        {"mirrored offset and scaled size", {-1.9f, 5}, 0.05f, kAll, "Mirror"},
        {"where the unmirrored box would be", {0.5f, 5}, 0.05f, kAll, ""},
        {"two overlap: the first made wins", {0, -0.8f}, 0.05f, kAll, "Box"},
        {"empty space", {3, 3}, 0.5f, kAll, ""},
    };
    OverlapScene scene;
    for (const Case& c : cases)
        EXPECT_EQ(scene.Hit(c.centre, c.radius, c.mask), c.expected) << c.what;
}

TEST(PhysicsOverlapCircle, AllHitsComeInCreationOrderAndSkipDisabledOrDying) {
    OverlapScene scene;
    auto tags = [&](Vec2 centre) {
        std::vector<std::string> out;
        for (Collider2D* c : Physics2D::OverlapCircleAll(scene.w, centre, 0.05f, kAll))
            out.push_back(c->gameObject().tag);
        return out;
    };
    EXPECT_EQ(tags({0, -0.8f}), (std::vector<std::string>{"Box", "Under"}));

    GameObject* box = scene.w.Find("Box");
    // Box was made first and would win here, so getting "Under" proves that it was skipped. It is
    // restored after each change, so that one cause is tested at a time.
    box->GetComponent<Collider2D>()->enabled = false;
    EXPECT_EQ(scene.Hit({0, -0.8f}, 0.05f, kAll), "Under");
    box->GetComponent<Collider2D>()->enabled = true;
    box->SetActive(false);
    EXPECT_EQ(scene.Hit({0, -0.8f}, 0.05f, kAll), "Under");
    box->SetActive(true);
    // The query must leave the object out from this moment, although it is removed only at the end
    // of the next step. After that step the box pointer is no longer valid.
    scene.w.Destroy(box->Ref());
    EXPECT_EQ(scene.Hit({0, -0.8f}, 0.05f, kAll), "Under") << "dying, still in the world";
    scene.w.Step(kStep);
    EXPECT_EQ(tags({0, -0.8f}), std::vector<std::string>{"Under"});
    EXPECT_EQ(Physics2D::OverlapCircle(scene.w, {0, -0.8f}, 0.05f, 0), nullptr) << "empty mask";
}

TEST(PhysicsOverlapCircle, WorldWithoutPhysicsFindsNothing) {
    World w;
    // A query in a world where physics was not installed is a plain miss.
    EXPECT_EQ(Physics2D::OverlapCircle(w, {0, 0}, 1, kAll), nullptr);
}
