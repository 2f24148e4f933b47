#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "support/ProcessRun.hpp"
#include "support/TestDir.hpp"

// Whole fights through the binary, then the store file read back with the sqlite3 tool, as a
// player's saved progress would be found on disk.
namespace {

namespace fs = std::filesystem;
using namespace ember::test;

class SavedFight : public ::testing::Test {
  protected:
    void SetUp() override {
        if (RunCommand("sqlite3 -version").exitCode != 0)
            GTEST_SKIP() << "the sqlite3 tool is not installed";
        dir = FreshTestDir("ember-saved");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays a story fight with the demo bot at the hero's controls; returns the report.
    std::string StoryFight(int hero, int enemy, int seed) {
        const ProcessRun r =
            RunGame("--headless --fight --autoplay --mode 1 --hero " + std::to_string(hero) +
                    " --enemy " + std::to_string(enemy) + " --seed " + std::to_string(seed) +
                    " --store " + (dir / "progress.db").string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return r.output;
    }
    // Every entry as "key=value", one a line, sorted by key.
    std::string Entries() {
        const ProcessRun r =
            RunCommand("sqlite3 -readonly " + (dir / "progress.db").string() +
                       " \"SELECT key || '=' || value FROM entries ORDER BY key\"");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return r.output;
    }

    fs::path dir;
};

}  // namespace

// Hero 47 outranks enemy 1 by far: the bot wins, and the smallest award (1 coin) is paid.
TEST_F(SavedFight, StoryWinAgainstTheFirstEnemyKeepsItsCoinsAndOpensStageTwelve) {
    const std::string report = StoryFight(47, 1, 1);
    ASSERT_NE(report.find("winner: hero"), std::string::npos) << report;
    const std::string entries = Entries();
    EXPECT_NE(entries.find("coins=1\n"), std::string::npos) << entries;
    EXPECT_NE(entries.find("M12=12\n"), std::string::npos) << entries;
}

// The other way round: fighter 1 against the last story enemy loses, whatever the seed.
TEST_F(SavedFight, StoryLossLeavesNoGameKeys) {
    const std::string report = StoryFight(1, 47, 1);
    ASSERT_NE(report.find("winner: enemy"), std::string::npos) << report;
    const std::string entries = Entries();
    const std::regex gameKey(R"((^|\n)(coins|wins|sound|music|[BM][0-9]+)=)");
    EXPECT_FALSE(std::regex_search(entries, gameKey)) << entries;
}

// The win is on disk the moment it is reported saved: a kill right then loses nothing.
TEST_F(SavedFight, AKillRightAfterTheWinsSaveKeepsTheAward) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const std::string store = (dir / "progress.db").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The run would end a second after the result; the kill comes before that.
        ::execl(EMBER_GAME_BINARY, EMBER_GAME_BINARY, "--headless", "--log-level", "debug",
                "--fight", "--autoplay", "--mode", "1", "--hero", "47", "--enemy", "1", "--seed",
                "1", "--frames", "1000000", "--store", store.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string log;
    char buf[4096];
    ssize_t n;
    while (log.find("win saved") == std::string::npos && (n = ::read(out[0], buf, sizeof buf)) > 0)
        log.append(buf, static_cast<std::size_t>(n));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
    ASSERT_NE(log.find("win saved"), std::string::npos) << log;
    const std::string entries = Entries();
    EXPECT_NE(entries.find("coins=1\n"), std::string::npos) << entries;
    EXPECT_NE(entries.find("M12=12\n"), std::string::npos) << entries;
}
