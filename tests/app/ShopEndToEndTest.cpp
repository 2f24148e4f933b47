#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProcessRun.hpp"
#include "support/TestDir.hpp"

// The shop and the rate popup through the binary with scripted taps, the store file read back
// with the sqlite3 tool as a player's saved progress would be found on disk.
namespace {

namespace fs = std::filesystem;
using namespace ember::test;

class ShopEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (RunCommand("sqlite3 -version").exitCode != 0)
            GTEST_SKIP() << "the sqlite3 tool is not installed";
        dir = FreshTestDir("ember-shop");
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game headless; a script (if any) drives it.
    ProcessRun Run(const std::string& script, const std::string& flags) {
        std::string args = "--headless --log-level info --store " + Store().string() + " " + flags;
        if (!script.empty()) {
            const fs::path file = dir / "script.txt";
            std::ofstream(file) << script;
            args += " --script " + file.string();
        }
        return RunGame(args);
    }
    std::string Sql(const std::string& statement) {
        const ProcessRun r = RunCommand("sqlite3 " + Store().string() + " \"" + statement + "\"");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return r.output;
    }
    // Every entry as "key=value", one a line, sorted by key.
    std::string Entries() { return Sql("SELECT key || '=' || value FROM entries ORDER BY key"); }
    fs::path Store() const { return dir / "progress.db"; }

    fs::path dir;
};

// Versus: hero 5 beats enemy 7 with the demo bot for 7 coins, which brings 13 saved coins to
// exactly Pesko's price; the shop sells him for all of them.
const std::string kWinAndBuy = std::string(R"(wait-until visible MainMenuPanel 10
wait 0.1
expect text ShopCoinsUIText "x 13"
tap VersusButton
tap obrel
tap CharSelectButton
tap lenmar
tap CharFightButton
autoplay on
)") + kFightWonLines + R"(autoplay off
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
    ProcessRun r = Run("", "--frames 2");  // first launch: an empty store
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Entries(), "ratePopupLaunches=1\n");
    Sql("INSERT INTO entries(key, value) VALUES('coins', 13)");

    // The bot may lose the fight with any seed: each seed starts again from this store.
    const fs::path before = dir / "before.db";
    fs::copy_file(Store(), before);
    r = RunUntilWon(
        [&](int seed) {
            for (const char* side : {"-wal", "-shm"}) fs::remove(Store().string() + side);
            fs::copy_file(before, Store(), fs::copy_options::overwrite_existing);
            return Run(kWinAndBuy, "--seed " + std::to_string(seed));
        },
        80);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Entries(), "B3=3\ncoins=0\nratePopupLaunches=2\nratePopupWins=1\n");

    // Third launch, after a won fight: the rate popup and its page first, then the shop shows
    // him bought from the file.
    r = Run(std::string(kRate) +
                "tap ShopButton\nexpect visible peskoUnlockBtn\nexpect hidden peskoBuyBtn\n"
                "expect visible quorviBuyBtn\n",
            "--rate-url https://example.invalid/ember");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("would open https://example.invalid/ember"), std::string::npos)
        << r.output;
    EXPECT_NE(Entries().find("ratePopupAnswer=1\n"), std::string::npos);
}

}  // namespace
