#pragma once

#include <string>

namespace ember::game {

class SavedProgress;

// Rules of buying fighters and opening story stages, over the saved progress.

// A coin amount as the menus show it: "x 250".
std::string CoinText(int amount);

// A balance equal to the price is enough.
constexpr bool CanAfford(int balance, int price) {
    return balance >= price;
}

// Stage 1 is always open; stage 2..47 once its own key exists (never judged by its
// neighbours). False outside the map.
bool IsStageOpen(const SavedProgress& progress, int stage);

// The furthest open stage, where the map scrolls to.
int FurthestOpenStage(const SavedProgress& progress);

}  // namespace ember::game
