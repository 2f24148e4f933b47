#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// The shop and the rate popup through the binary with scripted taps, the store file read back
// with the sqlite3 tool as a player's saved progress would be found on disk.
namespace {

namespace fs = std::filesystem;

std::string RunCommand(const std::string& cmd, int* exitCode) {
    std::string out;
    FILE* pipe = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = ::pclose(pipe);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class ShopEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        int code = -1;
        RunCommand("sqlite3 -version", &code);
        if (code != 0) GTEST_SKIP() << "the sqlite3 tool is not installed";
        dir = fs::temp_directory_path() /
              ("ember-shop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game headless; a script (if any) drives it. Returns the output.
    std::string Run(const std::string& script, const std::string& flags, int* code) {
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                          EMBER_GAME_BINARY + " --headless --log-level info --store " +
                          Store().string() + " " + flags;
        if (!script.empty()) {
            const fs::path file = dir / "script.txt";
            std::ofstream(file) << script;
            cmd += " --script " + file.string();
        }
        return RunCommand(cmd, code);
    }
    std::string Sql(const std::string& statement) {
        int code = -1;
        std::string out =
            RunCommand("sqlite3 " + Store().string() + " \"" + statement + "\"", &code);
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    // Every entry as "key=value", one a line, sorted by key.
    std::string Entries() { return Sql("SELECT key || '=' || value FROM entries ORDER BY key"); }
    fs::path Store() const { return dir / "progress.db"; }

    fs::path dir;
};

// Versus: hero 5 beats enemy 7 with the demo bot (seed 1) for 7 coins, which brings 13 saved
// coins to exactly Pesko's price; the shop sells him for all of them.
constexpr const char* kWinAndBuy = R"(wait-until visible MainMenuPanel 10
wait 0.1
expect text ShopCoinsUIText "x 13"
tap VersusButton
tap obrel
tap CharSelectButton
tap lenmar
tap CharFightButton
autoplay on
wait-until visible WinBox 180
autoplay off
wait-until visible AdCard 5
tap AdClose
wait-until hidden AdCard 2
tap WinBackButton
wait-until visible MainMenuPanel 20
wait 0.1
expect text ShopCoinsUIText "x 20"
tap ShopButton
expect visible peskoBuyBtn
tap peskoBuyBtn
expect visible UnlockBackground
expect text UnBoxCostText "x 20"
expect text UnBoxMoneyHaveText "x 20"
tap ShopBuyButton
expect hidden SelCharUnlockPanel
expect visible peskoUnlockBtn
expect hidden peskoBuyBtn
expect text ShopCoinsUIText "x 0"
)";

constexpr const char* kRate = R"(wait-until visible RatePopup 10
tap RatePopupRate
expect hidden RatePopup
)";

TEST_F(ShopEndToEnd, AWonFightPaysForPeskoAndTheStoreFileKeepsHimBought) {
    int code = -1;
    std::string out = Run("", "--frames 2", &code);  // first launch: an empty store
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(Entries(), "ratePopupLaunches=1\n");
    Sql("INSERT INTO entries(key, value) VALUES('coins', 13)");

    out = Run(kWinAndBuy, "--seed 1", &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(Entries(), "B3=3\ncoins=0\nratePopupLaunches=2\nratePopupWins=1\n");

    // Third launch, after a won fight: the rate popup and its page first, then the shop shows
    // him bought from the file.
    out = Run(std::string(kRate) +
                  "tap ShopButton\nexpect visible peskoUnlockBtn\nexpect hidden peskoBuyBtn\n"
                  "expect visible quorviBuyBtn\n",
              "--rate-url https://example.invalid/ember", &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("would open https://example.invalid/ember"), std::string::npos) << out;
    EXPECT_NE(Entries().find("ratePopupAnswer=1\n"), std::string::npos);
}

}  // namespace
