#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using namespace ember;

namespace {

int gTriggerMessages = 0;

struct CountHits : Component {
    void OnTriggerEnter2D(Collider2D&) override { ++gTriggerMessages; }
};

GameObject& Solid(World& w, Vec2 at, Vec2 size) {
    auto& o = w.CreateObject("solid");
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<BoxCollider2D>().size = size;
    return o;
}

Rigidbody2D& Mover(World& w, const char* tag, Vec2 at, BodyType type, float gravity) {
    auto& o = w.CreateObject(tag);
    o.tag = tag;
    o.transform().SetPosition({at.x, at.y, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.bodyType = type;
    rb.gravityScale = gravity;
    o.AddComponent<CountHits>();
    return rb;
}

// A fight's bodies: 2 fighters on the ground between 2 walls, 6 shots flying level at 6 u/s.
struct Fight {
    World w;
    PhysicsWorld& physics = PhysicsWorld::Install(w);
    std::vector<Rigidbody2D*> fighters, shots;
    int step = 0;

    Fight() {
        Solid(w, {0, -3.5f}, {20, 1});
        Solid(w, {-9, 0}, {1, 12});
        Solid(w, {9, 0}, {1, 12});
        for (float x : {-3.0f, 3.0f}) {
            auto& rb = Mover(w, "Fighter", {x, -2}, BodyType::Dynamic, 1);
            rb.gameObject().AddComponent<BoxCollider2D>().size = {1, 2};
            fighters.push_back(&rb);
        }
        for (int i = 0; i < 6; ++i) {
            float dir = i % 2 ? -1.0f : 1.0f;
            auto& rb =
                Mover(w, "Shot", {-7.0f + 2.5f * i, -2 + 0.3f * (i % 3)}, BodyType::Kinematic, 0);
            auto& c = rb.gameObject().AddComponent<CircleCollider2D>();
            c.radius = 0.25f;
            c.isTrigger = true;
            rb.SetVelocity({6 * dir, 0});
            shots.push_back(&rb);
        }
        w.FlushAwake();
    }

    // What the game's scripts do between steps: walk back and forth, wrap shots by code.
    void Script() {
        for (std::size_t i = 0; i < fighters.size(); ++i)
            fighters[i]->SetVelocityX((step / 50 + static_cast<int>(i)) % 2 ? 3.0f : -3.0f);
        for (Rigidbody2D* s : shots) {
            Vec3 p = s->transform().Position();
            if (p.x > 8 || p.x < -8) s->transform().SetPosition({p.x > 0 ? -8.0f : 8.0f, p.y, 0});
        }
        ++step;
    }
};

}  // namespace

// One physics FixedStep (sync of code moves, Box2D step, write-back, trigger messages).
static void BM_PhysicsFixedStepFight(benchmark::State& state) {
    Fight fight;
    gTriggerMessages = 0;
    for (auto _ : state) {
        fight.Script();  // a handful of stores; cheaper than pausing the timer
        fight.physics.FixedStep(fight.w, 0.02f);
    }
    state.counters["triggers/step"] =
        benchmark::Counter(static_cast<double>(gTriggerMessages) / fight.step);
}
BENCHMARK(BM_PhysicsFixedStepFight);

// One frame's interpolation pass over the same scene.
static void BM_PhysicsPreRenderFight(benchmark::State& state) {
    Fight fight;
    fight.physics.FixedStep(fight.w, 0.02f);
    for (auto _ : state) fight.physics.PreRender(fight.w, 0.5f);
}
BENCHMARK(BM_PhysicsPreRenderFight);
