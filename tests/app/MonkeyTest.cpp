#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/ProcessRun.hpp"
#include "support/TestDir.hpp"

namespace fs = std::filesystem;
using namespace ember::test;

namespace {

class MonkeyRun : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = FreshTestDir("ember-monkey"); }
    void TearDown() override { fs::remove_all(dir_); }

    ProcessRun Run(const std::string& args, const std::string& store) {
        return RunGame("--headless --log-level warn --store " + (dir_ / store).string() + " " +
                       args);
    }

    fs::path dir_;
};

}  // namespace

// Same seed, same play: a failure found once can be replayed from its seed.
TEST_F(MonkeyRun, ASeedPlaysTheSameEventsEveryTime) {
    const ProcessRun a = Run("--monkey 600 --seed 5", "a.db");
    const ProcessRun b = Run("--monkey 600 --seed 5", "b.db");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_NE(a.output.find("monkey: 600 events of seed 5"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("0 invariant failures"), std::string::npos) << a.output;
    const auto summary = [](const std::string& out) {
        const std::size_t at = out.find("monkey: ");
        return at == std::string::npos ? out : out.substr(at, out.find('\n', at) - at);
    };
    EXPECT_EQ(summary(a.output), summary(b.output));
}

// A broken invariant ends the run at the event after which it was seen, naming the seed and
// the event to replay; here a store whose coins went negative outside the game.
TEST_F(MonkeyRun, AFailureNamesTheSeedAndTheEventToReplay) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "bad.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "INSERT INTO entries VALUES('coins', -5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const ProcessRun r = Run("--monkey 50 --seed 9", "bad.db");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("monkey failed at event 1 of seed 9: coins went below zero"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("replay: --monkey 1 --seed 9"), std::string::npos) << r.output;
}
