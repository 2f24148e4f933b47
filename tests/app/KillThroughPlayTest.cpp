#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/data/Roster.hpp"

namespace fs = std::filesystem;

namespace {

using Entries = std::map<std::string, int>;

// What is really in the file, read the way the next start would; nullopt when it is damaged.
std::optional<Entries> ReadStore(const fs::path& path) {
    Entries out;
    if (!fs::exists(path)) return out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    bool ok = true;
    const auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            ok = false;
            return;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        if (rc != SQLITE_DONE) ok = false;
        sqlite3_finalize(stmt);
    };
    std::string check;
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    bool hasTable = false;
    each("SELECT 1 FROM sqlite_master WHERE name = 'entries'",
         [&](sqlite3_stmt*) { hasTable = true; });
    if (hasTable)
        each("SELECT key, value FROM entries", [&](sqlite3_stmt* s) {
            out[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
                sqlite3_column_int(s, 1);
        });
    sqlite3_close(db);
    if (!ok || check != "ok") return std::nullopt;
    return out;
}

struct Journal {
    std::vector<Entries> done;     // saves that reported their commit
    std::optional<Entries> begun;  // a save cut short: it may or may not have committed
};

Journal ReadJournal(const fs::path& path) {
    Journal j;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "begin") {
            Entries batch;
            while (words >> word) {
                const auto eq = word.find('=');
                batch[word.substr(0, eq)] = std::stoi(word.substr(eq + 1));
            }
            j.begun = batch;
        } else if (word == "done" && j.begun) {
            j.done.push_back(*j.begun);
            j.begun.reset();
        }
    }
    return j;
}

void Apply(const Entries& batch, Entries& into) {
    for (const auto& [key, value] : batch) into[key] = value;
}

// One session of real play: a won fight, both switches flipped in the settings, the next
// fighter bought in the shop. The store decides which buttons those are this time.
std::string PlayScript(const Entries& disk) {
    const auto flip = [&disk](const char* key, const char* on, const char* off) {
        const auto it = disk.find(key);
        return std::string(it != disk.end() && it->second == 2 ? off : on);
    };
    std::string buy;
    for (int n = 1; n <= ember::game::kFighterCount && buy.empty(); ++n) {
        const std::string key = ember::game::UnlockKey(n);
        if (!key.empty() && !disk.count(key))
            buy = std::string(ember::game::FindFighter(n)->fieldStem) + "BuyBtn";
    }
    std::string s =
        "autoplay on\nwait-until visible WinBox 60\nautoplay off\n"
        "wait-until visible AdClose 5\ntap AdClose\nwait 0.5\ntap WinBackButton\n"
        "wait-until visible MainMenuPanel 10\n"
        "tap SettingsButton\nwait-until visible SettingsPanel 2\n";
    s += "tap " + flip("sound", "SoundOnBtn", "SoundOffBtn") + "\nwait 0.1\n";
    s += "tap " + flip("music", "MusicOnBtn", "MusicOffBtn") + "\nwait 0.1\n";
    s += "tap SettingsDoneButton\nwait 0.2\ntap ShopButton\nwait-until visible ShopPanel 3\n";
    if (!buy.empty()) s += "tap " + buy + "\nwait 0.2\ntap ShopBuyButton\nwait 0.2\n";
    return s;
}

int Cycles() {
    const char* env = std::getenv("EMBER_KILL_PLAY_CYCLES");
    return env != nullptr ? std::atoi(env) : 30;
}

}  // namespace

// The game is killed at random moments while it wins a fight, flips the switches and buys a
// fighter. After every kill the file is whole, and holds every save that reported its commit
// (plus, at most, the one save that was cut between commit and report).
TEST(KillThroughPlay, EveryFinishedSaveSurvivesAKillAtAnyMoment) {
    const fs::path dir =
        fs::temp_directory_path() / ("ember-kill-play-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = dir / "progress.db", journal = dir / "saves.log",
                   script = dir / "play.script";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                               "INSERT INTO entries VALUES('coins', 100000)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // A whole session takes about half a second headless; some kills land after it ended.
    std::uniform_int_distribution<int> killAfterMs(0, 600);

    std::optional<Entries> disk = ReadStore(store);
    ASSERT_TRUE(disk);
    int cyclesWithSaves = 0;
    const int cycles = Cycles();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        std::ofstream(script) << PlayScript(*disk);
        fs::remove(journal);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string s = store.string(), j = journal.string(), p = script.string();
            execl(EMBER_GAME_BINARY, EMBER_GAME_BINARY, "--headless", "--log-level", "off",
                  "--store", s.c_str(), "--save-journal", j.c_str(), "--fight", "--mode", "2",
                  "--hero", "47", "--enemy", "1", "--seed", "7", "--script", p.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127) << "the game did not start";

        const Journal j = ReadJournal(journal);
        Entries reported = *disk;
        for (const Entries& batch : j.done) Apply(batch, reported);
        Entries withCut = reported;
        if (j.begun) Apply(*j.begun, withCut);

        const std::optional<Entries> after = ReadStore(store);
        ASSERT_TRUE(after) << "the store file is damaged";
        ASSERT_TRUE(*after == reported || (j.begun && *after == withCut))
            << j.done.size() << " saves reported, " << after->size() << " keys on disk";
        disk = after;
        cyclesWithSaves += j.done.empty() ? 0 : 1;
    }
    // Guards against runs where no kill ever came after a save.
    EXPECT_GT(cyclesWithSaves, cycles / 4);
    fs::remove_all(dir);
}
