/*
 * Pins the fighter roster to a hand-written table and checks the lookups built on it: resource
 * names, prices, unlock keys, power ranks, object names, tints and stage order. The lookups take a
 * fighter index from 1 to kFighterCount, and the tests also fix what they answer outside that
 * range. The expected values are spelled out instead of computed, so a change to the roster or to
 * a rule fails here until the matching expectation is changed too.
 */
#include "game/data/Roster.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/data/SavedProgress.hpp"

namespace ember::game {
namespace {

// One roster row as the lookups should report it. A free fighter has cost 0 and an empty
// unlockKey.
struct ExpectedFighter {
    int index;
    const char* hero;
    const char* enemy;
    int cost;
    const char* unlockKey;
    int rank;
};

// Paid rows use "B" plus the index as their key, as in 20 coins and "B3" for fighter 3. From 12 on
// the rank equals the index, while 1 to 11 have rank 10 or 11.
const ExpectedFighter kExpected[] = {
    {1, "Heroes/Tavren", "Enemies/ETavren", 0, "", 11},
    {2, "Heroes/Morlo", "Enemies/EMorlo", 0, "", 10},
    {3, "Heroes/Pesko", "Enemies/EPesko", 20, "B3", 10},
    {4, "Heroes/Dunvi", "Enemies/EDunvi", 0, "", 10},
    {5, "Heroes/Obrel", "Enemies/EObrel", 0, "", 10},
    {6, "Heroes/Quorvi", "Enemies/EQuorvi", 30, "B6", 11},
    {7, "Heroes/Lenmar", "Enemies/ELenmar", 0, "", 11},
    {8, "Heroes/Asheth", "Enemies/EAsheth", 0, "", 11},
    {9, "Heroes/Brisel", "Enemies/EBrisel", 50, "B9", 11},
    {10, "Heroes/VoskarFirst", "Enemies/EVoskarFirst", 0, "", 11},
    {11, "Heroes/Halrik", "Enemies/EHalrik", 100, "B11", 11},
    {12, "Heroes/Voskar", "Enemies/EVoskar", 200, "B12", 12},
    {13, "Heroes/Mekan18", "Enemies/EMekan18", 200, "B13", 13},
    {14, "Heroes/Mekan16", "Enemies/EMekan16", 200, "B14", 14},
    {15, "Heroes/Zubrak", "Enemies/EZubrak", 200, "B15", 15},
    {16, "Heroes/UlvekTeen", "Enemies/EUlvekTeen", 300, "B16", 16},
    {17, "Heroes/HalrikKorv1", "Enemies/EHalrikKorv1", 300, "B17", 17},
    {18, "Heroes/TavrenKorv", "Enemies/ETavrenKorv", 300, "B18", 18},
    {19, "Heroes/Pomra", "Enemies/EPomra", 500, "B19", 19},
    {20, "Heroes/TavrenKorv3", "Enemies/ETavrenKorv3", 500, "B20", 20},
    {21, "Heroes/UlvekAdult", "Enemies/EUlvekAdult", 500, "B21", 21},
    {22, "Heroes/HalrikKorv4", "Enemies/EHalrikKorv4", 500, "B22", 22},
    {23, "Heroes/TavrenKorv4", "Enemies/ETavrenKorv4", 500, "B23", 23},
    {24, "Heroes/RenthalKorv1", "Enemies/ERenthalKorv1", 800, "B24", 24},
    {25, "Heroes/HalrikGod", "Enemies/EHalrikGod", 800, "B25", 25},
    {26, "Heroes/SarnethKorv1", "Enemies/ESarnethKorv1", 800, "B26", 26},
    {27, "Heroes/TavrenGod", "Enemies/ETavrenGod", 800, "B27", 27},
    {28, "Heroes/Mekan17", "Enemies/EMekan17", 800, "B28", 28},
    {29, "Heroes/AshethKorv", "Enemies/EAshethKorv", 800, "B29", 29},
    {30, "Heroes/VoskarGold", "Enemies/EVoskarGold", 800, "B30", 30},
    {31, "Heroes/HalrikBlue", "Enemies/EHalrikBlue", 1000, "B31", 31},
    {32, "Heroes/TavrenBlack", "Enemies/ETavrenBlack", 1000, "B32", 32},
    {33, "Heroes/TavrenBlue", "Enemies/ETavrenBlue", 1000, "B33", 33},
    {34, "Heroes/Dask", "Enemies/EDask", 1000, "B34", 34},
    {35, "Heroes/TavrenRose", "Enemies/ETavrenRose", 1200, "B35", 35},
    {36, "Heroes/Ophrel", "Enemies/EOphrel", 1200, "B36", 36},
    {37, "Heroes/SarnethKorv4", "Enemies/ESarnethKorv4", 1200, "B37", 37},
    {38, "Heroes/Tirsa", "Enemies/ETirsa", 1500, "B38", 38},
    {39, "Heroes/RenthalBlue", "Enemies/ERenthalBlue", 1500, "B39", 39},
    {40, "Heroes/Grondel", "Enemies/EGrondel", 1500, "B40", 40},
    {41, "Heroes/SarnethBlue", "Enemies/ESarnethBlue", 1500, "B41", 41},
    {42, "Heroes/Vimmel", "Enemies/EVimmel", 1500, "B42", 42},
    {43, "Heroes/HalrikOmni", "Enemies/EHalrikOmni", 2000, "B43", 43},
    {44, "Heroes/Korrax", "Enemies/EKorrax", 2000, "B44", 44},
    {45, "Heroes/Nyssel", "Enemies/ENyssel", 2000, "B45", 45},
    {46, "Heroes/TavrenOmni", "Enemies/ETavrenOmni", 2000, "B46", 46},
    {47, "Heroes/KorraxLimit", "Enemies/EKorraxLimit", 2000, "B47", 47},
};

TEST(RosterTest, EveryFighterMatchesTheRosterTable) {
    // Comparing the sizes first catches a fighter that was added to the roster but not to this
    // table, which the loop alone would miss.
    ASSERT_EQ(std::size(kExpected), static_cast<size_t>(kFighterCount));
    for (const ExpectedFighter& e : kExpected) {
        SCOPED_TRACE("fighter " + std::to_string(e.index));
        const FighterRow* row = FindFighter(e.index);
        // An ASSERT, because the row is dereferenced right after.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->index, e.index);
        EXPECT_EQ(row->cost, e.cost);
        EXPECT_EQ(row->powerRank, e.rank);
        EXPECT_EQ(HeroResource(e.index), e.hero);
        EXPECT_EQ(EnemyResource(e.index), e.enemy);
        // The same value is checked on the row and through the free function, so a function that
        // strays from the row it reports on is noticed.
        EXPECT_EQ(FighterCost(e.index), e.cost);
        EXPECT_EQ(IsLockable(e.index), e.cost > 0);
        EXPECT_EQ(UnlockKey(e.index), e.unlockKey);
        EXPECT_EQ(PowerRank(e.index), e.rank);
    }
}

// The free fighters are not one unbroken range: 3, 6 and 9 cost coins while 10 does not. Code
// therefore has to ask IsLockable instead of comparing indices.
TEST(RosterTest, OnlyTheStarterFightersAreFree) {
    std::vector<int> free;
    for (int n = 1; n <= kFighterCount; ++n) {
        if (!IsLockable(n)) free.push_back(n);
    }
    EXPECT_EQ(free, (std::vector<int>{1, 2, 4, 5, 7, 8, 10}));
}

// 0 and 48 sit just outside the valid range 1 to 47. An unknown index answers cost 0 and not
// lockable, exactly as a free fighter does, so only the null from FindFighter or the empty names
// tell the two apart.
TEST(RosterTest, IndicesOutsideTheRosterFindNothing) {
    for (int n : {INT_MIN, -1, 0, 48, 100, INT_MAX}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FindFighter(n), nullptr);
        EXPECT_EQ(HeroResource(n), "");
        EXPECT_EQ(EnemyResource(n), "");
        EXPECT_EQ(FighterCost(n), 0);
        EXPECT_FALSE(IsLockable(n));
        EXPECT_EQ(UnlockKey(n), "");
        EXPECT_TRUE(FighterObjectFamily(n).empty());
    }
}

// Unlike the other lookups, PowerRank has no "not found" answer: a value outside the roster comes
// back unchanged, so 48 gives 48 and -7 gives -7. Within the roster, low indices are raised, such
// as 1 to 11 and 2 to 10.
TEST(RosterTest, PowerRankIsDefinedForAnyValue) {
    const std::pair<int, int> cases[] = {
        {INT_MIN, INT_MIN}, {-7, -7}, {0, 0},   {1, 11},  {2, 10},  {5, 10},    {6, 11},
        {10, 11},           {11, 11}, {12, 12}, {47, 47}, {48, 48}, {500, 500}, {INT_MAX, INT_MAX}};
    for (const auto& [n, rank] : cases) EXPECT_EQ(PowerRank(n), rank) << n;
}

// The stem can't be derived by lowering the first letter of the resource name: "TavrenKorv" would
// give "tavrenKorv", but its stem is "tavrenKorv1". Both have to be stored.
TEST(RosterTest, FieldStemsMayDifferFromResourceNames) {
    EXPECT_EQ(FindFighter(18)->resourceName, "TavrenKorv");
    EXPECT_EQ(FindFighter(18)->fieldStem, "tavrenKorv1");
    EXPECT_EQ(FindFighter(29)->resourceName, "AshethKorv");
    EXPECT_EQ(FindFighter(29)->fieldStem, "ashethKorv1");
}

// The family is the stem plus fixed suffixes, in a fixed order that the vector comparison also
// checks. Free fighter 1 gets five names; fighter 46, which costs 2000, gets four more ending in
// L, BuyBtn, UnlockBtn and U.
TEST(RosterTest, ObjectFamilyIncludesShopButtonsOnlyForLockableFighters) {
    EXPECT_EQ(FighterObjectFamily(1), (std::vector<std::string>{"tavren", "tavrenG", "tavrenR",
                                                                "tavrenShow", "tavrenShowE"}));
    EXPECT_EQ(FighterObjectFamily(46),
              (std::vector<std::string>{"tavrenOmni", "tavrenOmniG", "tavrenOmniR",
                                        "tavrenOmniShow", "tavrenOmniShowE", "tavrenOmniL",
                                        "tavrenOmniBuyBtn", "tavrenOmniUnlockBtn", "tavrenOmniU"}));
    EXPECT_EQ(FighterObjectFamily(18).front(), "tavrenKorv1");  // built from the stem
}

// Tints are shared across distant indices, as 1, 34 and 39 show, so they can't be worked out from
// the index. The int casts in the message print the channels as numbers even if they are stored as
// bytes.
TEST(RosterTest, MirrorTints) {
    const std::pair<int, Rgb> cases[] = {
        {1, {255, 189, 40}}, {34, {255, 189, 40}}, {39, {255, 189, 40}}, {12, {157, 255, 249}},
        {2, {255, 116, 0}},  {45, {229, 42, 177}}, {47, {255, 238, 0}},
    };
    for (const auto& [n, tint] : cases) {
        const Rgb got = MirrorTint(n);
        EXPECT_EQ(got, tint) << n << ": got " << int(got.r) << "," << int(got.g) << ","
                             << int(got.b);
    }
}

// Stage 1 jumps to 12, the sampled stages 2, 5 and 11 stay where they are, and from 12 on the next
// stage is one higher. Stage 47 gives 48, for which FindFighter returns null, so the result needs
// a check before it serves as a fighter index.
TEST(RosterTest, NextStage) {
    const std::pair<int, int> cases[] = {{1, 12},  {2, 2},   {5, 5},   {11, 11},
                                         {12, 13}, {13, 14}, {30, 31}, {47, 48}};
    for (const auto& [stage, next] : cases) EXPECT_EQ(NextStage(stage), next) << stage;
}

}  // namespace
}  // namespace ember::game
