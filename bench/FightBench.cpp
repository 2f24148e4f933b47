#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BenchWorld.hpp"
#include "app/HeadlessFight.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"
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

// Whole fights as a headless run plays them (the frame's input, the key bindings, the step),
// from "GO!!" to the knockout: what a fight really pays a frame, its busy stretches of shots,
// sparks and explosions included. Four fixed pairs and seeds make one iteration; set-up and
// countdown are off the clock. frame_time (processor time a frame) is the figure.
static void BM_FightLoop(benchmark::State& state) {
    struct Match {
        int hero, enemy;
        std::uint64_t seed;
    };
    static constexpr Match kMatches[] = {{5, 12, 7}, {1, 47, 2}, {23, 31, 3}, {40, 8, 4}};
    static const auto painted = [] {
        std::vector<std::shared_ptr<const content::FighterFrames>> frames;
        for (const Match& m : kMatches) {
            frames.push_back(content::FramesFor(m.hero));
            frames.push_back(content::FramesFor(m.enemy));
        }
        return frames;
    }();
    long long frames = 0;
    for (auto _ : state) {
        for (const Match& m : kMatches) {
            state.PauseTiming();
            auto world = std::make_unique<World>(m.seed);
            std::string error;
            if (!OpenBenchWorld(*world, "ember-bench-store", &error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            auto& bot = world->CreateObject("DemoBot");
            bot.AddComponent<HeroAutoplay>();
            world->DontDestroyOnLoad(bot.Ref());
            OpenBenchFight(*world, m.hero, m.enemy);
            UiSystem& ui = *world->GetSystem<UiSystem>();
            const FightState& fight = GameState::Of(*world).fight;
            state.ResumeTiming();
            for (int i = 0; i < 60 * 300 && !fight.gameOver; ++i, ++frames) {
                world->input().BeginFrame();
                ui.ProcessKeyBindings(*world);
                world->Step(1.0f / 60);
            }
            state.PauseTiming();
            world.reset();
            state.ResumeTiming();
        }
    }
    state.counters["frame_time"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightLoop)->Unit(benchmark::kMillisecond);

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
