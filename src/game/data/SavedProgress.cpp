#include "game/data/SavedProgress.hpp"

#include "engine/store/Store.hpp"
#include "game/frontend/ButtonController.hpp"

namespace ember::game {

namespace {
constexpr int kSwitchOn = 1;
constexpr int kSwitchOff = 2;
}  // namespace

std::string StageKey(int n) {
    return std::string("M").append(std::to_string(n));
}

bool DecodeSwitch(int stored) {
    return stored != kSwitchOff;
}

int EncodeSwitch(bool on) {
    return on ? kSwitchOn : kSwitchOff;
}

int NextStage(int e) {
    if (e == 1) return 12;
    if (e >= 2 && e <= 11) return e;
    if (e == 12) return 13;
    return e + 1;
}

void ReadScalarsIntoMirrors(const ember::Store& store) {
    if (store.HasKey(kCoinsKey)) ButtonController::savedCoins = store.GetInt(kCoinsKey);
    if (store.HasKey(kWinsKey)) ButtonController::endlessWins = store.GetInt(kWinsKey);
    if (store.HasKey(kSoundKey)) ButtonController::soundOn = DecodeSwitch(store.GetInt(kSoundKey));
    if (store.HasKey(kMusicKey)) ButtonController::musicOn = DecodeSwitch(store.GetInt(kMusicKey));
}

}  // namespace ember::game
