#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/FightBatch.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/SdlTestSupport.hpp"

using ember::app::FightBatch;

namespace {

FightBatch Play(long long fights, std::uint64_t seed, int threads) {
    FightBatch b;
    b.fights = fights;
    b.seed = seed;
    b.threads = threads;
    b.Run();
    return b;
}

}  // namespace

// The table depends on the seed alone: one thread or several, the same fights, the same wins.
TEST(FightBatch, SameSeedSameTableOnAnyNumberOfThreads) {
    const FightBatch one = Play(10, 4, 1), three = Play(10, 4, 3), other = Play(10, 5, 3);
    EXPECT_EQ(one.threadsUsed, 1);
    EXPECT_EQ(three.threadsUsed, 3);
    EXPECT_EQ(one.finished, 10);
    EXPECT_EQ(one.heroWins, three.heroWins);
    EXPECT_EQ(one.played, three.played);
    EXPECT_DOUBLE_EQ(one.gameSeconds, three.gameSeconds);
    EXPECT_NE(one.gameSeconds, other.gameSeconds) << "another seed, other fights";
    EXPECT_NE(FightBatch::FightSeed(4, 0), FightBatch::FightSeed(4, 1));
    EXPECT_NE(FightBatch::FightSeed(4, 0), FightBatch::FightSeed(5, 0));
}

// Fight i plays pair i mod 47*47 in hero-major order: 49 fights are hero 1 against every
// enemy, then hero 2 against enemies 1 and 2.
TEST(FightBatch, FightsCycleThroughThePairsHeroByHero) {
    const FightBatch b = Play(49, 2, 0);
    int total = 0;
    for (const auto& row : b.played)
        for (int n : row) total += n;
    EXPECT_EQ(total, 49);
    for (int e = 0; e < 47; ++e) EXPECT_EQ(b.played[0][static_cast<std::size_t>(e)], 1) << e;
    EXPECT_EQ(b.played[1][0], 1);
    EXPECT_EQ(b.played[1][1], 1);
    EXPECT_EQ(b.played[1][2], 0);
    EXPECT_EQ(b.finished, 49);
}

// The table is printed and painted from the same cells: hero 3 beat enemy 4 both times,
// hero 4 lost to enemy 3, every other pair unplayed.
TEST(FightBatch, TableAndHeatMapShowTheCells) {
    FightBatch shown;
    shown.fights = 3;
    shown.played[2][3] = 2;
    shown.heroWins[2][3] = 2;
    shown.played[3][2] = 1;
    std::ostringstream out;
    shown.Print(out);
    const std::string text = out.str();
    EXPECT_NE(text.find("\n  3   .  .  .  2  ."), std::string::npos) << text;
    EXPECT_NE(text.find("\n  4   .  .  0  ."), std::string::npos) << text;

    const auto path = std::filesystem::temp_directory_path() /
                      ("ember-heat-test-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(shown.WriteHeatMap(path, &error)) << error;
    const ember::Image map = ember::test::LoadPng(path);
    std::filesystem::remove(path);
    ASSERT_EQ(map.Width(), 47 * 12);
    const ember::Color won = map.At(3 * 12 + 5, 2 * 12 + 5), lost = map.At(2 * 12 + 5, 3 * 12 + 5);
    const ember::Color none = map.At(5, 5);
    EXPECT_GT(won.r, 180);
    EXPECT_LT(won.b, 80);
    EXPECT_GT(lost.b, 180);
    EXPECT_LT(lost.r, 80);
    EXPECT_TRUE(none.r < 60 && none.g < 60 && none.b < 60) << "unplayed pairs are dark";
}
