/*
 * Plays whole fights through RunHeadlessFight and checks the FightOutcome each returns. Some tests
 * repeat a seed under changed conditions, such as a second thread or effects switched off, and
 * expect an equal outcome; others look at the sound clips or play many random pairs to the end.
 * The fixture supplies a directory named after the running test, which the fights receive as their
 * store location and which is removed when the test ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "app/HeadlessFight.hpp"
#include "content/fight/FightImpact.hpp"
#include "content/fight/FightSounds.hpp"
#include "content/fighters/FighterFrames.hpp"
#include "engine/store/Store.hpp"
#include "game/data/GameState.hpp"
#include "game/data/Roster.hpp"

using namespace ember;
using namespace ember::app;

namespace {

// The process id keeps two test processes running at once apart. Leftovers under the same name are
// removed, but the directory itself is not created here, only its path is returned.
std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("ember-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// GoogleTest builds a new fixture for each test, so the initializer of dir runs while that test is
// current and can ask for its name.
class HeadlessFights : public ::testing::Test {
  protected:
    ~HeadlessFights() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir =
        TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

}  // namespace

TEST_F(HeadlessFights, SameSeedSameFight) {
    // The arguments are mode 2, hero 5, enemy 12 and seed 7, then the store directory.
    FightOutcome a = RunHeadlessFight(2, 5, 12, 7, dir);
    FightOutcome b = RunHeadlessFight(2, 5, 12, 7, dir);
    ASSERT_TRUE(a.over) << "the demo fight ends";
    EXPECT_EQ(a.heroWon, b.heroWon);
    EXPECT_EQ(a.heroLife, b.heroLife);
    EXPECT_EQ(a.enemyLife, b.enemyLife);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.stats.heroShots, b.stats.heroShots);
    EXPECT_EQ(a.stats.enemyPunches, b.stats.enemyPunches);

    FightOutcome c = RunHeadlessFight(2, 5, 12, 8, dir);
    // One difference is enough, since two different fights may well end with the same lives or
    // after the same number of frames.
    EXPECT_TRUE(c.frames != a.frames || c.heroLife != a.heroLife || c.enemyLife != a.enemyLife)
        << "another seed plays another fight";
}

// Worlds share nothing: the same seeded fights give the same results one after the other and
// on two threads at once (fighters painted on first use, by both threads, included).
TEST_F(HeadlessFights, TwoWorldsOnTwoThreadsFightAsTheyDoAlone) {
    struct Fight {
        int mode, hero, enemy;
        std::uint64_t seed;
    };
    // Each entry is mode, hero, enemy, seed. Both lanes hold one fight of mode 2 and one of mode
    // 3, and no seed occurs twice.
    const std::vector<Fight> lanes[2] = {{{2, 5, 12, 21}, {3, 30, 1, 22}},
                                         {{2, 12, 5, 23}, {3, 44, 9, 24}}};
    // That is 2400 frames. The checks below compare outcomes and do not ask that a fight be over.
    constexpr long long kFrames = 60 * 40;
    auto play = [&](int lane, std::vector<FightOutcome>& out) {
        // Each lane has its own store directory, so the two threads do not work in the same one.
        const auto store = dir / ("lane" + std::to_string(lane));
        for (const Fight& f : lanes[lane])
            out.push_back(RunHeadlessFight(f.mode, f.hero, f.enemy, f.seed, store, kFrames));
    };
    std::vector<FightOutcome> alone[2], together[2];
    play(0, alone[0]);
    play(1, alone[1]);
    // This thread fills only together[1] while the main thread fills together[0]. The join must
    // come before the comparison, which reads both.
    std::thread other([&] { play(1, together[1]); });
    play(0, together[0]);
    other.join();
    for (int lane = 0; lane < 2; ++lane)
        for (std::size_t i = 0; i < lanes[lane].size(); ++i) {
            SCOPED_TRACE("lane " + std::to_string(lane) + " fight " + std::to_string(i));
            const FightOutcome &a = alone[lane][i], &b = together[lane][i];
            const game::FightTally& t = a.stats;
            // Two fights in which nothing happened would also compare equal, so some punch or shot
            // is required first.
            EXPECT_GT(t.heroPunches + t.enemyPunches + t.heroShots + t.enemyShots, 0)
                << "the fight was fought";
            EXPECT_TRUE(a == b) << "alone: lives " << a.heroLife << "/" << a.enemyLife << " after "
                                << a.frames << " frames, " << a.stats.Summary()
                                << "\ntogether: lives " << b.heroLife << "/" << b.enemyLife
                                << " after " << b.frames << " frames, " << b.stats.Summary();
        }
    // If both lanes gave the same outcome, results mixed up between the threads would go
    // unnoticed.
    EXPECT_FALSE(alone[0][0] == alone[1][0]) << "the lanes fight different fights";
}

// Sounds are only synthesized for a device that plays them; a headless fight times its
// clips by their lengths alone.
TEST_F(HeadlessFights, NeverSynthesizeSound) {
    const content::FightSounds& s = content::GetFightSounds();
    const std::vector<AudioClipPtr> clips = {s.button,    s.tick,    s.horn,      s.punch,
                                             s.smallBall, s.bigBall, s.expSmall,  s.expBig,
                                             s.whoosh,    s.charge,  s.fightMusic};
    // The clips outlive a single test, so one rendered earlier would say nothing about the fight
    // below; the test is then skipped, not failed.
    for (const AudioClipPtr& clip : clips)
        if (clip->IsRendered()) GTEST_SKIP() << "an earlier test in this process played sounds";
    FightOutcome o = RunHeadlessFight(2, 5, 12, 7, dir);
    ASSERT_TRUE(o.over);
    ASSERT_GT(o.stats.heroShots + o.stats.enemyShots, 0) << "a fight that plays shot sounds";
    for (const AudioClipPtr& clip : clips) EXPECT_FALSE(clip->IsRendered()) << clip->name;
}

// Many fights over random pairs of the whole roster: every one ends, none crashes (the
// sanitizer build runs this too, so leaks and bad memory show up here).
TEST_F(HeadlessFights, SoakOfRandomPairsAllEnd) {
    // Without the variable 200 fights are played; its number replaces that, so the length of the
    // soak can change without a rebuild.
    const int fights =
        std::getenv("EMBER_SOAK_FIGHTS") ? std::atoi(std::getenv("EMBER_SOAK_FIGHTS")) : 200;
    // Painting is the same for every fight of a fighter: keep each fighter's frames for the run.
    std::vector<std::shared_ptr<const content::FighterFrames>> painted;
    for (int i = 1; i <= game::kFighterCount; ++i) painted.push_back(content::FramesFor(i));
    // The fixed seed draws the same sequence of pairs on each run with the same standard library.
    std::mt19937 pick(2026);
    std::uniform_int_distribution<int> fighter(1, game::kFighterCount);
    std::array<int, 7> played{}, heroWins{};
    int unfinished = 0;
    for (int i = 0; i < fights; ++i) {
        int hero = fighter(pick), enemy = fighter(pick);
        // The fight's seed follows from its index: fight 3 uses 1003. With the pair named in the
        // failure message, a single fight can be replayed alone.
        FightOutcome o = RunHeadlessFight(2, hero, enemy, 1000 + i, dir);
        if (!o.over) {
            ++unfinished;
            // ADD_FAILURE records the failure and lets the loop go on, so one run reports all
            // fights that did not end. The continue keeps them out of the win table.
            ADD_FAILURE() << "fight " << i << " (" << hero << " vs " << enemy
                          << ") did not end: lives " << o.heroLife << " / " << o.enemyLife;
            continue;
        }
        // The difficulty's numeric value is the index, so it must lie in 0..6; value 3 is printed
        // as "Equal". A change to the enum needs the array sizes and kNames changed with it.
        auto d = static_cast<std::size_t>(o.difficulty);
        ++played[d];
        heroWins[d] += o.heroWon;
    }
    EXPECT_EQ(unfinished, 0);
    static const char* kNames[] = {"Least", "Lesser",  "Less",    "Equal",
                                   "Great", "Greater", "Greatest"};
    // Difficulties that were not drawn are left out, which also avoids dividing by zero. With 3
    // wins in 4 fights the line shows 75%.
    for (std::size_t d = 0; d < played.size(); ++d)
        if (played[d])
            std::printf("difficulty %-8s fights %3d  bot wins %3d (%.0f%%)\n", kNames[d], played[d],
                        heroWins[d], 100.0 * heroWins[d] / played[d]);
}

// The impact effects only watch: a seed plays the same fight frame for frame with every effect
// on and with every effect switched off in the store.
TEST_F(HeadlessFights, ImpactEffectsNeverChangeTheFight) {
    for (const auto& [hero, enemy, seed] : {std::tuple{5, 12, 7ULL}, std::tuple{2, 30, 11ULL}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        // The "on" directory gets no stored switches, so that fight runs with the default
        // settings. Separate directories keep the zeros written below away from it.
        const auto onDir = dir / ("on" + std::to_string(seed));
        const auto offDir = dir / ("off" + std::to_string(seed));
        std::filesystem::create_directories(offDir);
        {
            // The inner block lets go of this store before the fight is given the same directory.
            auto store = Store::Open(offDir / "progress.db");
            for (auto key :
                 {content::ImpactSettings::kShakeKey, content::ImpactSettings::kFlashKey,
                  content::ImpactSettings::kSparksKey, content::ImpactSettings::kRumbleKey})
                store->SetInt(key, 0);
            // Unsaved switches would leave both fights with the same settings, and the comparison
            // would prove nothing.
            ASSERT_TRUE(store->Save());
        }
        const FightOutcome on = RunHeadlessFight(2, hero, enemy, seed, onDir);
        const FightOutcome off = RunHeadlessFight(2, hero, enemy, seed, offDir);
        ASSERT_TRUE(on.over);
        EXPECT_GT(on.stats.heroPunchesLanded + on.stats.heroShotHits + on.stats.enemyShotHits, 0)
            << "blows landed, so the effects had something to do";
        EXPECT_TRUE(on == off) << on.stats.Summary() << " vs " << off.stats.Summary();
    }
}
