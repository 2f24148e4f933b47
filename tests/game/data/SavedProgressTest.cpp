#include "game/data/SavedProgress.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/store/Store.hpp"
#include "game/data/ProcessStatics.hpp"
#include "game/data/Roster.hpp"
#include "game/frontend/ButtonController.hpp"

namespace ember::game {
namespace {

namespace fs = std::filesystem;

struct Mirrors {
    int coins;
    int wins;
    bool sound;
    bool music;

    static Mirrors Take() {
        return {ButtonController::savedCoins, ButtonController::endlessWins,
                ButtonController::soundOn, ButtonController::musicOn};
    }
    void Put() const {
        ButtonController::savedCoins = coins;
        ButtonController::endlessWins = wins;
        ButtonController::soundOn = sound;
        ButtonController::musicOn = music;
    }
    bool operator==(const Mirrors&) const = default;
};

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
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("ember-progress-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        path_ = dir_ / "progress.db";
    }
    void TearDown() override {
        ResetProcessStatics();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Saves `entries` and reopens, so the mirrors are read from what is really on disk.
    std::unique_ptr<Store> SavedStore(const std::map<std::string, int>& entries) {
        {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        auto store = SavedStore(c.entries);
        before.Put();
        ReadScalarsIntoMirrors(*store);
        EXPECT_EQ(Mirrors::Take(), c.expected);
    }
}

TEST_F(SavedProgressStoreTest, ResetProcessStaticsRestoresProgramStartValues) {
    using Statics = std::tuple<int, int, int, int, int, bool, bool>;
    const auto take = [] {
        return Statics{ButtonController::mode,        ButtonController::chosenHero,
                       ButtonController::chosenEnemy, ButtonController::savedCoins,
                       ButtonController::endlessWins, ButtonController::soundOn,
                       ButtonController::musicOn};
    };
    const Statics programStart{3, 2, 1, 0, 0, true, true};
    // Nothing has touched them yet in this test, and every test restores them afterwards.
    EXPECT_EQ(take(), programStart);

    ButtonController::mode = 1;
    ButtonController::chosenHero = 46;
    ButtonController::chosenEnemy = 47;
    ReadScalarsIntoMirrors(*SavedStore({{"coins", 900}, {"wins", 12}, {"sound", 2}, {"music", 2}}));
    ASSERT_EQ(take(), (Statics{1, 46, 47, 900, 12, false, false}));

    ResetProcessStatics();
    EXPECT_EQ(take(), programStart);
}

}  // namespace
}  // namespace ember::game
