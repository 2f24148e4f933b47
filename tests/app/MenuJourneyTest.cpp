#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The whole round trip through the binary, from a fresh store: the menu, a versus pick, a
// fight the demo bot wins, and the award on the menu's coin text and in the store.
TEST(MenuJourney, VersusFightWonAndTheAwardBackOnTheMenu) {
    const fs::path dir =
        fs::temp_directory_path() / ("ember-journey-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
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
wait-until hidden CountdownText 20
autoplay on
wait-until visible WinBox 180
autoplay off
wait-until visible AdClose 5
tap AdClose
tap WinBackButton
wait-until visible MainMenuPanel 10
wait 0.1
expect text ShopCoinsUIText "x 7"
expect store coins 7
)";
    const std::string cmd =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(EMBER_GAME_BINARY) +
        " --headless --log-level debug --seed 1 --store " + (dir / "progress.db").string() +
        " --script " + (dir / "journey.script").string() + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // Hero 5 (rank 10) beat enemy 7 (rank 11): one rank up pays 7 coins.
    EXPECT_NE(output.find("win saved: 7 coins"), std::string::npos) << output;
    fs::remove_all(dir);
}

}  // namespace
