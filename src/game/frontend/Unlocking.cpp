#include "game/frontend/Unlocking.hpp"

#include "engine/store/Store.hpp"
#include "game/data/SavedProgress.hpp"

namespace ember::game {

namespace {
constexpr int kLastStage = 47;
}

std::string CoinText(int amount) {
    return "x " + std::to_string(amount);
}

bool IsStageOpen(const ember::Store& store, int stage) {
    if (stage == 1) return true;
    return stage >= 2 && stage <= kLastStage && store.HasKey(StageKey(stage));
}

int FurthestOpenStage(const ember::Store& store) {
    for (int stage = kLastStage; stage > 1; --stage)
        if (IsStageOpen(store, stage)) return stage;
    return 1;
}

}  // namespace ember::game
