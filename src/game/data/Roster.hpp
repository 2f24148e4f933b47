#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ember::game {

inline constexpr int kFighterCount = 47;

// One fighter of the roster. The index is the number the rest of the game (saved keys, menus,
// stage order) uses; resourceName names the sprite folders, fieldStem the scene objects.
struct FighterRow {
    int index;
    std::string_view resourceName;
    std::string_view fieldStem;
    int cost;  // coins to unlock; 0 means free from the start
    int powerRank;
};

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Strength used to pair fighters; defined for every integer, not only roster indices.
constexpr int PowerRank(int n) {
    if (n == 1) return 11;
    if (n >= 2 && n <= 5) return 10;
    if (n >= 6 && n <= 10) return 11;
    return n;
}

const FighterRow* FindFighter(int index);  // nullptr outside 1..kFighterCount
std::string HeroResource(int n);           // "Heroes/<name>", "" outside the roster
std::string EnemyResource(int n);          // "Enemies/E<name>", "" outside the roster
int FighterCost(int n);                    // 0 for free fighters and outside the roster
bool IsLockable(int n);
std::string UnlockKey(int n);  // saved key "B<n>" of a lockable fighter, "" otherwise
// Scene objects that belong to fighter n; lockable fighters also own their shop buttons.
std::vector<std::string> FighterObjectFamily(int n);
// Tint that tells the enemy apart when both sides picked the same fighter.
Rgb MirrorTint(int n);

}  // namespace ember::game
