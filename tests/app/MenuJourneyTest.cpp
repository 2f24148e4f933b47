#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProcessRun.hpp"
#include "support/TestDir.hpp"

namespace fs = std::filesystem;
using namespace ember::test;

namespace {

// The whole round trip through the binary, from a fresh store: the menu, a versus pick, a
// fight the demo bot wins, and the award on the menu's coin text and in the store. The bot
// wins about one fight in seven of this even pair, so seeds are tried until one is won.
TEST(MenuJourney, VersusFightWonAndTheAwardBackOnTheMenu) {
    const fs::path dir = FreshTestDir("ember-journey");
    std::ofstream(dir / "journey.script") << R"(
wait-until visible MainMenuPanel 10
wait 0.1
expect text ShopCoinsUIText "x 0"
tap VersusButton
expect text CharSelectText "Select Player"
tap obrel
expect visible obrelShow
tap CharSelectButton
expect text CharSelectText "Select Enemy"
tap lenmar
expect visible lenmarShowE
tap CharFightButton
wait-until visible FightHint 20
expect text CountdownText "3"
tap FightHint
autoplay on
)" << kFightWonLines << R"(autoplay off
wait-until visible AdClose 5
tap AdClose
tap WinBackButton
wait-until visible MainMenuPanel 10
wait 0.1
expect text ShopCoinsUIText "x 7"
expect store coins 7
expect store fightHintSeen 1
)";
    const fs::path store = dir / "progress.db";
    const ProcessRun r = RunUntilWon(
        [&](int seed) {
            fs::remove(store);
            return RunGame("--headless --log-level debug --seed " + std::to_string(seed) +
                           " --store " + store.string() + " --script " +
                           (dir / "journey.script").string());
        },
        80);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Hero 5 (rank 10) beat enemy 7 (rank 11): one rank up pays 7 coins.
    EXPECT_NE(r.output.find("win saved: 7 coins"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

}  // namespace
