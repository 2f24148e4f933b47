/*
 * Turns roster numbers into the names shown to players. SideName picks the number for the side
 * asked about and looks it up through DisplayName, so both share one range check.
 */
#include "content/DisplayNames.hpp"

#include <array>

#include "game/data/Roster.hpp"

namespace content {

namespace {

// Position decides the fighter: entry n - 1 belongs to fighter n, so names must stay in roster
// order. One name too many fails to compile, but one too few leaves an empty name at the end.
constexpr std::array<std::string_view, ember::game::kFighterCount> kNames = {
    "Tavren",           // 1
    "Morlo",            // 2
    "Pesko",            // 3
    "Dunvi",            // 4
    "Obrel",            // 5
    "Quorvi",           // 6
    "Lenmar",           // 7
    "Asheth",           // 8
    "Brisel",           // 9
    "Young Voskar",     // 10
    "Halrik",           // 11
    "Voskar",           // 12
    "Mekan-18",         // 13
    "Mekan-16",         // 14
    "Zubrak",           // 15
    "Young Ulvek",      // 16
    "Korv Halrik",      // 17
    "Korv Tavren",      // 18
    "Pomra",            // 19
    "Korv Tavren III",  // 20
    "Ulvek",            // 21
    "Korv Halrik IV",   // 22
    "Korv Tavren IV",   // 23
    "Korv Renthal",     // 24
    "Godform Halrik",   // 25
    "Korv Sarneth",     // 26
    "Godform Tavren",   // 27
    "Mekan-17",         // 28
    "Korv Asheth",      // 29
    "Golden Voskar",    // 30
    "Azure Halrik",     // 31
    "Black Tavren",     // 32
    "Azure Tavren",     // 33
    "Dask",             // 34
    "Rose Tavren",      // 35
    "Ophrel",           // 36
    "Korv Sarneth IV",  // 37
    "Tirsa",            // 38
    "Azure Renthal",    // 39
    "Grondel",          // 40
    "Azure Sarneth",    // 41
    "Vimmel",           // 42
    "Omni Halrik",      // 43
    "Korrax",           // 44
    "Nyssel",           // 45
    "Omni Tavren",      // 46
    "Korrax Unbound",   // 47
};

}  // namespace

std::string_view DisplayName(int n) {
    // Checked before the subtraction: 0 would otherwise become -1 and turn into a huge index.
    if (n < 1 || n > ember::game::kFighterCount) return {};
    return kNames[static_cast<std::size_t>(n - 1)];
}

std::string SideName(int hero, int enemy, bool enemySide) {
    std::string name(DisplayName(enemySide ? enemy : hero));
    // With 12 on both sides the hero reads "Voskar" and the enemy "Voskar (Shadow)". An unknown
    // number stays empty instead of showing the mark alone.
    if (enemySide && hero == enemy && !name.empty()) name += " (Shadow)";
    return name;
}

}  // namespace content
