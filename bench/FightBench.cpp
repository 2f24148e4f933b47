#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/HeadlessFight.hpp"
#include "content/Content.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "engine/EngineServices.hpp"
#include "engine/store/StoreService.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/HeroAutoplay.hpp"

using namespace ember;
using namespace ember::game;

namespace {

std::filesystem::path BenchStoreDir() {
    auto dir = std::filesystem::temp_directory_path() / "ember-bench-store";
    std::filesystem::create_directories(dir);
    return dir;
}

void OpenFight(World& world) {
    GameState& game = GameState::Of(world);
    game.selection.mode = 2;
    game.selection.chosenHero = 5;
    game.selection.chosenEnemy = 12;
    game.fight.theHero = PowerRank(5);
    game.fight.theEnemy = PowerRank(12);
    world.LoadScene("FightScene");
    while (game.fight.gameStart) world.Step(1.0f / 60);
}

}  // namespace

// One headless frame of a running fight: both fighters (the demo bot at the hero's controls,
// the AI on the enemy), their shots and effects, and the HUD kept up to date.
static void BM_FightFrame(benchmark::State& state) {
    static const std::vector<std::shared_ptr<const content::FighterFrames>> painted{
        content::FramesFor(5), content::FramesFor(12)};
    World world(7);
    InstallEngineServices(world, AudioBackendKind::Null);
    world.AddSystem<StoreService>(Store::Open(BenchStoreDir() / "progress.db"));
    std::string error;
    if (!content::RegisterContent(world, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& bot = world.CreateObject("DemoBot");
    bot.AddComponent<HeroAutoplay>();
    world.DontDestroyOnLoad(bot.Ref());
    OpenFight(world);
    for (auto _ : state) {
        world.Step(1.0f / 60);
        if (GameState::Of(world).fight.gameOver) {  // a fresh fight, off the clock
            state.PauseTiming();
            OpenFight(world);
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
        app::FightOutcome o = app::RunHeadlessFight(2, 5, 12, seed++, BenchStoreDir());
        gameSeconds += o.simulatedSeconds;
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FightSimulatedSpeed)->Unit(benchmark::kMillisecond);
