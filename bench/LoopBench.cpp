#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"

using namespace ember;

namespace {

struct Mover : Component {
    float vx = 1, x = 0, t = 0;
    void FixedUpdate() override { x += vx * world().time().deltaTime; }
    void Update() override {
        t += world().time().deltaTime;
        if (x > 8.5f) x = -8.5f;
    }
};

}  // namespace

// One headless frame of the loop with 50 objects that have per-frame and fixed-step callbacks.
static void BM_LoopFrame50Objects(benchmark::State& state) {
    World w;
    for (int i = 0; i < 50; ++i) w.CreateObject("o").AddComponent<Mover>().vx = 0.1f * i;
    w.Step(1.0f / 60);
    for (auto _ : state) w.Step(1.0f / 60);
    state.SetLabel("1/60 s frames (~0.83 fixed steps each)");
}
BENCHMARK(BM_LoopFrame50Objects);
