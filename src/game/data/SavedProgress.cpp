/*
 * Carries saved progress from the world's store into the in-memory mirrors, and holds the small
 * rules for stage keys, switch values and stage order. Each mirror read asks HasKey before GetInt,
 * so an absent key changes nothing. Writing is separate: SetInt touches only the store, and
 * neither updates a mirror nor calls Save.
 */
#include "game/data/SavedProgress.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/store/Store.hpp"
#include "engine/store/StoreService.hpp"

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

// The order jumps from 1 to 12 and then runs on by one: 12 gives 13, 13 gives 14.
int NextStage(int e) {
    if (e == 1) return 12;
    if (e >= 2 && e <= 11) return e;
    if (e == 12) return 13;
    return e + 1;
}

// Looked up anew on each call; null without a world or service, which callers turn into false, 0
// or no write.
Store* SavedProgress::store() const {
    auto* service = world_ ? world_->GetSystem<StoreService>() : nullptr;
    return service ? &service->store() : nullptr;
}

bool SavedProgress::HasKey(std::string_view key) const {
    const Store* s = store();
    return s && s->HasKey(key);
}

int SavedProgress::GetInt(std::string_view key) const {
    const Store* s = store();
    return s ? s->GetInt(key) : 0;
}

void SavedProgress::SetInt(std::string_view key, int value) {
    if (Store* s = store()) s->SetInt(key, value);
}

bool SavedProgress::Save() {
    Store* s = store();
    return s && s->Save();
}

void SavedProgress::ReadCoins() {
    // A stored -5 becomes 0 and 2,000,000,000 becomes 1,000,000,000, which leaves an int room for
    // another billion.
    if (HasKey(kCoinsKey)) savedCoins = std::clamp(GetInt(kCoinsKey), 0, kMaxCount);
}

void SavedProgress::ReadWins() {
    if (HasKey(kWinsKey)) endlessWins = std::clamp(GetInt(kWinsKey), 0, kMaxCount);
}

void SavedProgress::ReadSwitches() {
    if (HasKey(kSoundKey)) soundOn = DecodeSwitch(GetInt(kSoundKey));
    if (HasKey(kMusicKey)) musicOn = DecodeSwitch(GetInt(kMusicKey));
}

void SavedProgress::ReadScalarsIntoMirrors() {
    ReadCoins();
    ReadWins();
    ReadSwitches();
}

}  // namespace ember::game
