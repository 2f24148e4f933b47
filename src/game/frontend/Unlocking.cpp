/*
 * Reads which story stages are open from the stage keys in the saved progress, and formats coin
 * amounts.
 */
#include "game/frontend/Unlocking.hpp"

#include "game/data/SavedProgress.hpp"

namespace ember::game {

namespace {
constexpr int kLastStage = 47;
}

std::string CoinText(int amount) {
    return "x " + std::to_string(amount);
}

bool IsStageOpen(const SavedProgress& progress, int stage) {
    if (stage == 1) return true;
    return stage >= 2 && stage <= kLastStage && progress.HasKey(StageKey(stage));
}

int FurthestOpenStage(const SavedProgress& progress) {
    // Searches downward, so gaps don't matter: with only keys 2 and 5, stage 5.
    for (int stage = kLastStage; stage > 1; --stage)
        if (IsStageOpen(progress, stage)) return stage;
    return 1;
}

}  // namespace ember::game
