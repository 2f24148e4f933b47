/*
 * Holds the fixed table of fighters and answers questions about them by number: resource paths,
 * cost, unlock key, object names and mirror tint. The lookups go through FindFighter, which checks
 * the number, so an unknown one gives an empty, zero or default result instead of reading outside
 * the tables. Cost decides more than price: a fighter with a cost above zero also counts as
 * lockable, which gives it an unlock key and extra object names.
 */
#include "game/data/Roster.hpp"

#include <array>

namespace ember::game {

namespace {

// The two name columns are stored separately because one can't be computed from the other by
// changing case: in rows 18 and 29 only the second ends in 1.
constexpr std::array<FighterRow, kFighterCount> kRows = {{
    {1, "Tavren", "tavren", 0, PowerRank(1)},
    {2, "Morlo", "morlo", 0, PowerRank(2)},
    {3, "Pesko", "pesko", 20, PowerRank(3)},
    {4, "Dunvi", "dunvi", 0, PowerRank(4)},
    {5, "Obrel", "obrel", 0, PowerRank(5)},
    {6, "Quorvi", "quorvi", 30, PowerRank(6)},
    {7, "Lenmar", "lenmar", 0, PowerRank(7)},
    {8, "Asheth", "asheth", 0, PowerRank(8)},
    {9, "Brisel", "brisel", 50, PowerRank(9)},
    {10, "VoskarFirst", "voskarFirst", 0, PowerRank(10)},
    {11, "Halrik", "halrik", 100, PowerRank(11)},
    {12, "Voskar", "voskar", 200, PowerRank(12)},
    {13, "Mekan18", "mekan18", 200, PowerRank(13)},
    {14, "Mekan16", "mekan16", 200, PowerRank(14)},
    {15, "Zubrak", "zubrak", 200, PowerRank(15)},
    {16, "UlvekTeen", "ulvekTeen", 300, PowerRank(16)},
    {17, "HalrikKorv1", "halrikKorv1", 300, PowerRank(17)},
    {18, "TavrenKorv", "tavrenKorv1", 300, PowerRank(18)},
    {19, "Pomra", "pomra", 500, PowerRank(19)},
    {20, "TavrenKorv3", "tavrenKorv3", 500, PowerRank(20)},
    {21, "UlvekAdult", "ulvekAdult", 500, PowerRank(21)},
    {22, "HalrikKorv4", "halrikKorv4", 500, PowerRank(22)},
    {23, "TavrenKorv4", "tavrenKorv4", 500, PowerRank(23)},
    {24, "RenthalKorv1", "renthalKorv1", 800, PowerRank(24)},
    {25, "HalrikGod", "halrikGod", 800, PowerRank(25)},
    {26, "SarnethKorv1", "sarnethKorv1", 800, PowerRank(26)},
    {27, "TavrenGod", "tavrenGod", 800, PowerRank(27)},
    {28, "Mekan17", "mekan17", 800, PowerRank(28)},
    {29, "AshethKorv", "ashethKorv1", 800, PowerRank(29)},
    {30, "VoskarGold", "voskarGold", 800, PowerRank(30)},
    {31, "HalrikBlue", "halrikBlue", 1000, PowerRank(31)},
    {32, "TavrenBlack", "tavrenBlack", 1000, PowerRank(32)},
    {33, "TavrenBlue", "tavrenBlue", 1000, PowerRank(33)},
    {34, "Dask", "dask", 1000, PowerRank(34)},
    {35, "TavrenRose", "tavrenRose", 1200, PowerRank(35)},
    {36, "Ophrel", "ophrel", 1200, PowerRank(36)},
    {37, "SarnethKorv4", "sarnethKorv4", 1200, PowerRank(37)},
    {38, "Tirsa", "tirsa", 1500, PowerRank(38)},
    {39, "RenthalBlue", "renthalBlue", 1500, PowerRank(39)},
    {40, "Grondel", "grondel", 1500, PowerRank(40)},
    {41, "SarnethBlue", "sarnethBlue", 1500, PowerRank(41)},
    {42, "Vimmel", "vimmel", 1500, PowerRank(42)},
    {43, "HalrikOmni", "halrikOmni", 2000, PowerRank(43)},
    {44, "Korrax", "korrax", 2000, PowerRank(44)},
    {45, "Nyssel", "nyssel", 2000, PowerRank(45)},
    {46, "TavrenOmni", "tavrenOmni", 2000, PowerRank(46)},
    {47, "KorraxLimit", "korraxLimit", 2000, PowerRank(47)},
}};

// Runs at compile time, so a misplaced or repeated index stops the build. Swapping rows 3 and 4,
// for example, would put index 4 at i = 2, where 3 is expected.
constexpr bool RowsAreInIndexOrder() {
    for (int i = 0; i < kFighterCount; ++i) {
        if (kRows[static_cast<size_t>(i)].index != i + 1) return false;
    }
    return true;
}
static_assert(RowsAreInIndexOrder(), "FindFighter indexes kRows by index - 1");

constexpr Rgb kDefaultTint{255, 189, 40};

// Tints carry no index, so position alone ties them to a fighter: fighter n has element n - 1. A
// row inserted into kRows needs a tint inserted at the same place, and the assertion above doesn't
// check this table.
constexpr std::array<Rgb, kFighterCount> kMirrorTints = {{
    kDefaultTint,     // 1
    {255, 116, 0},    // 2
    kDefaultTint,     // 3
    {243, 195, 0},    // 4
    kDefaultTint,     // 5
    {255, 181, 44},   // 6
    {255, 223, 49},   // 7
    {212, 127, 5},    // 8
    kDefaultTint,     // 9
    {255, 243, 76},   // 10
    {224, 96, 0},     // 11
    {157, 255, 249},  // 12
    {255, 201, 30},   // 13
    {253, 255, 76},   // 14
    kDefaultTint,     // 15
    kDefaultTint,     // 16
    {255, 188, 37},   // 17
    kDefaultTint,     // 18
    {255, 255, 0},    // 19
    {255, 192, 8},    // 20
    kDefaultTint,     // 21
    {188, 131, 0},    // 22
    {255, 235, 20},   // 23
    kDefaultTint,     // 24
    {255, 200, 76},   // 25
    {250, 218, 15},   // 26
    kDefaultTint,     // 27
    {250, 101, 69},   // 28
    {255, 167, 0},    // 29
    kDefaultTint,     // 30
    {255, 185, 27},   // 31
    {255, 181, 15},   // 32
    kDefaultTint,     // 33
    kDefaultTint,     // 34
    kDefaultTint,     // 35
    kDefaultTint,     // 36
    {255, 215, 0},    // 37
    kDefaultTint,     // 38
    kDefaultTint,     // 39
    {251, 255, 0},    // 40
    {245, 222, 8},    // 41
    {255, 173, 0},    // 42
    {250, 95, 3},     // 43
    {255, 131, 0},    // 44
    {229, 42, 177},   // 45
    {255, 200, 76},   // 46
    {255, 238, 0},    // 47
}};

// Reserving the joined length first means the two appends don't have to grow the string again.
std::string Prefixed(std::string_view prefix, std::string_view name) {
    std::string out;
    out.reserve(prefix.size() + name.size());
    out.append(prefix).append(name);
    return out;
}

}  // namespace

// Numbers start at 1, so 1 maps to element 0 and kFighterCount to the last one; zero, negative and
// larger numbers give null. The pointer refers to the constant table and stays valid for the whole
// run.
const FighterRow* FindFighter(int index) {
    if (index < 1 || index > kFighterCount) return nullptr;
    return &kRows[static_cast<size_t>(index - 1)];
}

std::string HeroResource(int n) {
    const FighterRow* row = FindFighter(n);
    return row != nullptr ? Prefixed("Heroes/", row->resourceName) : std::string();
}

// The E belongs to the file name, not the folder: it is joined directly to the resource name.
std::string EnemyResource(int n) {
    const FighterRow* row = FindFighter(n);
    return row != nullptr ? Prefixed("Enemies/E", row->resourceName) : std::string();
}

// Zero means either a free fighter or an unknown number; a caller that must tell them apart needs
// FindFighter.
int FighterCost(int n) {
    const FighterRow* row = FindFighter(n);
    return row != nullptr ? row->cost : 0;
}

bool IsLockable(int n) {
    return FighterCost(n) > 0;
}

// Fighter 3 costs 20 and gets "B3", while fighter 1 costs nothing and gets an empty string.
// Callers should therefore read an empty key as nothing to unlock, not as a key to look up.
std::string UnlockKey(int n) {
    return IsLockable(n) ? Prefixed("B", std::to_string(n)) : std::string();
}

std::vector<std::string> FighterObjectFamily(int n) {
    const FighterRow* row = FindFighter(n);
    if (row == nullptr) return {};
    std::vector<std::string> family;
    // The empty suffix yields the bare stem, so the family starts with the stem itself. Fighter 1,
    // which is free, gets these five names; fighter 3 gets four more from the lockable branch,
    // nine in all.
    for (std::string_view suffix : {"", "G", "R", "Show", "ShowE"}) {
        family.push_back(Prefixed(row->fieldStem, suffix));
    }
    if (IsLockable(n)) {
        for (std::string_view suffix : {"L", "BuyBtn", "UnlockBtn", "U"}) {
            family.push_back(Prefixed(row->fieldStem, suffix));
        }
    }
    return family;
}

Rgb MirrorTint(int n) {
    // The check has to precede the subtraction: for n = 0 the cast of -1 to size_t would give a
    // huge index. Fighter 2 passes and reads element 1, which is {255, 116, 0}.
    if (FindFighter(n) == nullptr) return kDefaultTint;
    return kMirrorTints[static_cast<size_t>(n - 1)];
}

}  // namespace ember::game
