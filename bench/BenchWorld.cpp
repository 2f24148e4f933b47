/*
 * Builds the headless worlds the benchmarks measure and puts a fight into them. The engine
 * services go in first, then the store, then the content, whose registration result becomes the
 * caller's answer. A fight is opened by filling in the selection and both power ranks before the
 * scene is loaded.
 */
#include "BenchWorld.hpp"

#include "content/Content.hpp"
#include "content/fight/FirstFightHint.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/store/StoreService.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"

using namespace ember;
using namespace ember::game;

std::filesystem::path BenchStoreDir(const std::string& storeName) {
    auto dir = std::filesystem::temp_directory_path() / storeName;
    std::filesystem::create_directories(dir);
    return dir;
}

bool OpenBenchWorld(World& world, const std::string& storeName, std::string* error) {
    InstallEngineServices(world, AudioBackendKind::Null);
    world.AddSystem<StoreService>(Store::Open(BenchStoreDir(storeName) / "progress.db"));
    return content::RegisterContent(world, error);
}

void OpenBenchFight(World& world, int hero, int enemy) {
    GameState& game = GameState::Of(world);
    game.selection.mode = 2;
    game.selection.chosenHero = hero;
    game.selection.chosenEnemy = enemy;
    game.fight.theHero = PowerRank(hero);
    game.fight.theEnemy = PowerRank(enemy);
    // A fight as it is played, not the first-fight card over a frozen one.
    game.progress.SetInt(content::FirstFightHint::kSeenKey, 1);
    world.LoadScene("FightScene");
    // Stops as soon as gameStart clears; the cap of 600 steps, ten simulated seconds, keeps a
    // countdown that never ends from hanging the benchmark.
    for (int i = 0; i < 600 && game.fight.gameStart; ++i) world.Step(1.0f / 60);
}
