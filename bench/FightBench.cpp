#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BenchWorld.hpp"
#include "app/HeadlessFight.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/HeroAutoplay.hpp"

using namespace ember;
using namespace ember::game;

// One headless frame of a running fight: both fighters (the demo bot at the hero's controls,
// the AI on the enemy), their shots and effects, and the HUD kept up to date.
static void BM_FightFrame(benchmark::State& state) {
    static const std::vector<std::shared_ptr<const content::FighterFrames>> painted{
        content::FramesFor(5), content::FramesFor(12)};
    World world(7);
    std::string error;
    if (!OpenBenchWorld(world, "ember-bench-store", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& bot = world.CreateObject("DemoBot");
    bot.AddComponent<HeroAutoplay>();
    world.DontDestroyOnLoad(bot.Ref());
    OpenBenchFight(world);
    for (auto _ : state) {
        world.Step(1.0f / 60);
        if (GameState::Of(world).fight.gameOver) {  // a fresh fight, off the clock
            state.PauseTiming();
            OpenBenchFight(world);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FightFrame);

// Whole fights, world set-up, scene load and countdown included: simulated game seconds per
// wall-clock second.
static void BM_FightSimulatedSpeed(benchmark::State& state) {
    static const std::vector<std::shared_ptr<const content::FighterFrames>> painted{
        content::FramesFor(5), content::FramesFor(12)};
    double gameSeconds = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        app::FightOutcome o =
            app::RunHeadlessFight(2, 5, 12, seed++, BenchStoreDir("ember-bench-store"));
        gameSeconds += o.simulatedSeconds;
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FightSimulatedSpeed)->Unit(benchmark::kMillisecond);
