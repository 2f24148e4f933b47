#pragma once

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

// Small scene pieces shared by the physics tests: the stage's ground, fighters and shots.
namespace ember::physics_test {

constexpr float kStep = 0.02f;  // one physics step per World::Step
constexpr float kGroundTop = -3.0f;

// Remembers every trigger message: the other's tag, and where this object's transform and
// body were at the time.
struct TriggerLog : Component {
    std::vector<std::string> tags;
    std::vector<Vec3> where;
    std::vector<Vec2> bodyAt;
    void OnTriggerEnter2D(Collider2D& other) override {
        tags.push_back(other.gameObject().tag);
        where.push_back(transform().Position());
        auto* rb = gameObject().GetComponent<Rigidbody2D>();
        bodyAt.push_back(rb ? rb->position() : where.back().xy());
    }
};

// Sets its body's horizontal velocity every physics step, as the game's shots and walkers do.
struct Cruise : Component {
    float vx = 0;
    void FixedUpdate() override { gameObject().GetComponent<Rigidbody2D>()->SetVelocityX(vx); }
};

inline GameObject& MakeObject(World& w, const std::string& tag, Vec2 at, int layer = 0) {
    auto& o = w.CreateObject(tag);
    o.tag = tag;
    o.layer = layer;
    o.transform().SetPosition({at.x, at.y, 0});
    return o;
}

inline Rigidbody2D& AddBody(GameObject& o, BodyType type, float gravityScale = 1) {
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.bodyType = type;
    rb.gravityScale = gravityScale;
    return rb;
}

inline BoxCollider2D& AddBox(GameObject& o, Vec2 size, bool trigger = false) {
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// A static slab whose top is at y = -3, across the whole stage.
inline GameObject& MakeGround(World& w) {
    auto& g = MakeObject(w, "Ground", {0, kGroundTop - 0.5f});
    AddBox(g, {20, 1});
    return g;
}

// A 1 x 2 dynamic box standing on the ground.
inline GameObject& MakeFighter(World& w, const std::string& tag, float x, int layer = 0) {
    auto& f = MakeObject(w, tag, {x, kGroundTop + 1}, layer);
    AddBody(f, BodyType::Dynamic);
    AddBox(f, {1, 2});
    f.AddComponent<TriggerLog>();
    return f;
}

// A gravity-free trigger circle flying level at vx.
inline GameObject& MakeShot(World& w, const std::string& tag, Vec2 at, float vx, BodyType type,
                            int layer = 0) {
    auto& s = MakeObject(w, tag, at, layer);
    AddBody(s, type, 0);
    auto& c = s.AddComponent<CircleCollider2D>();
    c.radius = 0.25f;
    c.isTrigger = true;
    s.AddComponent<Cruise>().vx = vx;
    s.AddComponent<TriggerLog>();
    return s;
}

inline void StepFor(World& w, float seconds, float frame = 1.0f / 60) {
    for (float t = 0; t < seconds; t += frame) w.Step(frame);
}

}  // namespace ember::physics_test
