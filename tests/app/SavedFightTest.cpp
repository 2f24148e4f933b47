#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

    // A script for the player's fight: the demo bot at the hero's controls (a bot alone would
    // keep nothing), to the result and beyond for `seconds`.
    std::string Script(int seconds) {
        const fs::path script = dir / "play.script";
        std::ofstream(script) << "autoplay on\nwait-until visible OverlayF 180\nwait " << seconds
                              << "\n";
        return script.string();
    }
    // Plays a story fight; returns the report.
    std::string StoryFight(int hero, int enemy, int seed) {
        const ProcessRun r =
            RunGame("--headless --fight --mode 1 --hero " + std::to_string(hero) + " --enemy " +
                    std::to_string(enemy) + " --seed " + std::to_string(seed) + " --store " +
                    (dir / "progress.db").string() + " --script " + Script(1));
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
    const std::string script = Script(86400);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The script runs on long after the result; the kill comes well before its end.
        ::execl(EMBER_GAME_BINARY, EMBER_GAME_BINARY, "--headless", "--log-level", "debug",
                "--fight", "--mode", "1", "--hero", "47", "--enemy", "1", "--seed", "1", "--store",
                store.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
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

// A fight the demo bot plays on its own (a demo, a quick fight with --autoplay) is not the
// player's: it reads the saved progress (the win adds its coin to the saved 13) and writes none
// of it, neither the award nor the stage nor the launch, and no file where none was.
TEST_F(SavedFight, ABotsOwnFightReadsTheSaveAndWritesNothing) {
    const std::string store = (dir / "progress.db").string();
    const std::string runs[] = {"--fight --autoplay --mode 1 --hero 47 --enemy 1 --seed 1",
                                "--demo --frames 400 --seed 3"};
    for (const std::string& flags : runs) {
        SCOPED_TRACE(flags);
        const ProcessRun r = RunGame("--headless " + flags + " --store " + store);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_FALSE(fs::exists(store)) << "a store was created";
    }
    const ProcessRun made =
        RunCommand("sqlite3 " + store +
                   " \"CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                   " INSERT INTO entries VALUES('coins', 13), ('ratePopupLaunches', 2)\"");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    for (const std::string& flags : runs) {
        SCOPED_TRACE(flags);
        const ProcessRun r = RunGame("--headless --log-level debug " + flags + " --store " + store);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        if (flags == runs[0]) {
            EXPECT_NE(r.output.find("win saved: 14 coins"), std::string::npos);
        }
        EXPECT_EQ(Entries(), "coins=13\nratePopupLaunches=2\n");
    }
    for (const char* side : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(store + side)) << side;

    // --autoplay without a fight brings no bot: the player's own run, and its launch counts.
    const ProcessRun own = RunGame("--headless --autoplay --frames 3 --store " + store);
    ASSERT_EQ(own.exitCode, 0) << own.output;
    EXPECT_EQ(Entries(), "coins=13\nratePopupLaunches=3\n");
}
