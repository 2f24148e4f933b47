/*
 * Checks that each fighter number gives a distinct, non-empty name of at most 16 bytes, that
 * numbers outside the range give an empty one, and that a fight's two sides can be told apart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/DisplayNames.hpp"
#include "game/data/Roster.hpp"

namespace {

TEST(DisplayNames, EveryFighterHasItsOwnReadableName) {
    std::set<std::string> seen;
    for (int n = 1; n <= ember::game::kFighterCount; ++n) {
        const std::string name(content::DisplayName(n));
        SCOPED_TRACE(n);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        // Fits a head's label and a HUD bar at their sizes.
        EXPECT_LE(name.size(), 16u) << name;
    }
    EXPECT_EQ(content::DisplayName(0), "");
    EXPECT_EQ(content::DisplayName(48), "");
    EXPECT_EQ(content::DisplayName(20), "Korv Tavren III");  // "TavrenKorv3" inside
}

TEST(DisplayNames, OnlyTheEnemyOfAMirrorMatchCarriesAMark) {
    // The flag picks the side: for 5 against 7, false names fighter 5 and true fighter 7.
    EXPECT_EQ(content::SideName(5, 7, false), "Obrel");
    EXPECT_EQ(content::SideName(5, 7, true), "Lenmar");
    EXPECT_EQ(content::SideName(5, 5, false), "Obrel");
    EXPECT_EQ(content::SideName(5, 5, true), "Obrel (Shadow)");
    EXPECT_EQ(content::SideName(5, 0, true), "");
}

}  // namespace
