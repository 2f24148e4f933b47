#pragma once

#include <cstdint>

namespace ember::game {

// Physics layers of the fight scene.
inline constexpr int kHeroLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kHeroShotLayer = 10;
inline constexpr int kEnemyShotLayer = 11;
inline constexpr int kGroundLayer = 12;

inline constexpr std::uint32_t LayerBit(int layer) {
    return 1u << layer;
}

}  // namespace ember::game
