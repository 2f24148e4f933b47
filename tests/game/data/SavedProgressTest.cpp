/*
 * Checks how saved progress moves between a world's store and the in-memory mirror fields for
 * coins, wins, sound and music. Installing the game state leaves the mirrors at their starting
 * values; they change when ReadScalarsIntoMirrors is called, and then only for keys the store
 * holds. The store tests write a real file, reopen it and hand it to a world, so they cover the
 * trip through the disk as well.
 */
#include "game/data/SavedProgress.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/World.hpp"
#include "engine/store/Store.hpp"
#include "engine/store/StoreService.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"

namespace ember::game {
namespace {

namespace fs = std::filesystem;

// A snapshot of the four mirror fields, so a case can set and compare them all at once.
// Initializers follow the field order: coins, wins, sound, music.
struct Mirrors {
    int coins;
    int wins;
    bool sound;
    bool music;

    static Mirrors Take(const SavedProgress& progress) {
        return {progress.savedCoins, progress.endlessWins, progress.soundOn, progress.musicOn};
    }
    void Put(SavedProgress& progress) const {
        progress.savedCoins = coins;
        progress.endlessWins = wins;
        progress.soundOn = sound;
        progress.musicOn = music;
    }
    bool operator==(const Mirrors&) const = default;
};

// GoogleTest picks this up to print readable values when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Mirrors& m) {
    return out << "{coins " << m.coins << ", wins " << m.wins << ", sound " << m.sound << ", music "
               << m.music << "}";
}

TEST(SavedProgressTest, KeyNames) {
    EXPECT_EQ(kCoinsKey, "coins");
    EXPECT_EQ(kWinsKey, "wins");
    EXPECT_EQ(kSoundKey, "sound");
    EXPECT_EQ(kMusicKey, "music");
    EXPECT_EQ(StageKey(1), "M1");
    EXPECT_EQ(StageKey(47), "M47");
    EXPECT_EQ(UnlockKey(3), "B3");
}

// Only a stored 2 means off; any other number, including 0 and negatives, reads as on. Encoding
// writes 1 or 2, so a round trip gives back the same switch.
TEST(SavedProgressTest, OnlyTwoSwitchesOff) {
    const std::pair<int, bool> cases[] = {{0, true},  {1, true},       {2, false},     {3, true},
                                          {-2, true}, {INT_MIN, true}, {INT_MAX, true}};
    for (const auto& [stored, on] : cases) EXPECT_EQ(DecodeSwitch(stored), on) << stored;
    EXPECT_EQ(EncodeSwitch(true), 1);
    EXPECT_EQ(EncodeSwitch(false), 2);
    for (bool on : {true, false}) EXPECT_EQ(DecodeSwitch(EncodeSwitch(on)), on);
}

class SavedProgressStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one program. The removal below clears anything left by an earlier
        // process that had the same id.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("ember-progress-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        path_ = dir_ / "progress.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Saves `entries` and reopens, so the mirrors are read from what is really on disk.
    std::unique_ptr<Store> SavedStore(const std::map<std::string, int>& entries) {
        {
            // The inner scope destroys this store before the file is opened again, so the returned
            // one can know only what Save wrote.
            auto store = Store::Open(path_);
            for (const auto& [key, value] : entries) store->SetInt(key, value);
            EXPECT_TRUE(store->Save());
        }
        return Store::Open(path_);
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SavedProgressStoreTest, MirrorsTakeOnlyKeysThatArePresent) {
    // These values differ from the program-start ones (0, 0, on, on), so a mirror that was wrongly
    // reset shows up. They also tell a missing key from a stored zero: without "coins" the 111
    // stays, while a stored 0 replaces it.
    const Mirrors before{111, 222, false, false};
    struct Case {
        const char* name;
        std::map<std::string, int> entries;
        Mirrors expected;
    };
    const Case cases[] = {
        {"empty store", {}, before},
        {"unrelated keys only", {{"M12", 1}, {"B3", 1}}, before},
        {"all present",
         {{"coins", 5}, {"wins", 9}, {"sound", 2}, {"music", 0}},
         {5, 9, false, true}},
        {"zero values still count", {{"coins", 0}, {"wins", 0}}, {0, 0, false, false}},
        {"switches on", {{"sound", 1}, {"music", 1}}, {111, 222, true, true}},
        {"sound only", {{"sound", 0}}, {111, 222, true, false}},
        {"music off", {{"music", 2}}, {111, 222, false, false}},
        // A tampered store: counts are clamped, so an award cannot overflow them.
        {"counts too big",
         {{"coins", INT_MAX}, {"wins", 2'000'000'000}},
         {1'000'000'000, 1'000'000'000, false, false}},
        {"negative counts", {{"coins", -5}, {"wins", INT_MIN}}, {0, 0, false, false}},
        {"largest count kept", {{"coins", 1'000'000'000}}, {1'000'000'000, 222, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, keys saved by the previous case would still be in the file, and a case
        // meant to lack them would find them. That case's world is already gone, as it lives
        // inside the loop body.
        fs::remove_all(dir_);
        World world;
        world.AddSystem<StoreService>(SavedStore(c.entries));
        SavedProgress& progress = InstallGameState(world).progress;
        // Must follow the install, which creates the progress with its starting values, and
        // precede the read under test.
        before.Put(progress);
        progress.ReadScalarsIntoMirrors();
        EXPECT_EQ(Mirrors::Take(progress), c.expected);
    }
}

// Each world has its own selection and progress, starting from the program-start values, and
// the progress operations reach that world's store only.
TEST_F(SavedProgressStoreTest, EachWorldHasItsOwnSelectionAndProgress) {
    using Values = std::tuple<int, int, int, int, int, bool, bool>;
    const auto take = [](const GameState& g) {
        return Values{g.selection.mode,      g.selection.chosenHero, g.selection.chosenEnemy,
                      g.progress.savedCoins, g.progress.endlessWins, g.progress.soundOn,
                      g.progress.musicOn};
    };
    const Values programStart{3, 2, 1, 0, 0, true, true};

    World first;
    first.AddSystem<StoreService>(
        SavedStore({{"coins", 900}, {"wins", 12}, {"sound", 2}, {"music", 2}}));
    GameState& a = InstallGameState(first);
    // The store already holds 900 coins here, yet the mirrors still show 0: installing does not
    // read them.
    EXPECT_EQ(take(a), programStart);
    EXPECT_EQ(&InstallGameState(first), &a) << "installing twice keeps the one state";

    World second;  // no store at all
    GameState& b = InstallGameState(second);
    // Changing and reading the first state while the second already exists would expose anything
    // shared between them.
    a.selection.mode = 1;
    a.selection.chosenHero = 46;
    a.selection.chosenEnemy = 47;
    a.progress.ReadScalarsIntoMirrors();
    EXPECT_EQ(take(a), (Values{1, 46, 47, 900, 12, false, false}));
    EXPECT_EQ(take(b), programStart);

    // With no store behind it, SetInt is dropped without an error, and Save reports false.
    b.progress.SetInt("coins", 5);
    EXPECT_FALSE(b.progress.HasKey("coins")) << "a world without a store keeps nothing";
    EXPECT_FALSE(b.progress.Save());
    a.progress.SetInt("B3", 3);
    EXPECT_TRUE(a.progress.HasKey("B3"));
    EXPECT_EQ(a.progress.GetInt("B3"), 3);
    EXPECT_TRUE(a.progress.Save());
    // Opens the file separately, because HasKey above could be answered from memory without
    // anything having been written.
    EXPECT_TRUE(Store::Open(path_)->HasKey("B3")) << "saved to the world's own store";
}

}  // namespace
}  // namespace ember::game
