#pragma once

#include <optional>

#include "engine/core/Math.hpp"

namespace ember::game {

// One blow from one fighter to the other: who dealt it, how, how hard and from where. It is
// handed to the struck fighter's TakeBlow, which applies its own rules (blocking, fly-back,
// defeat) to it.
struct Blow {
    enum class Side { Hero, Enemy };
    enum class Kind { Punch, Shot };

    Side from = Side::Hero;
    Kind kind = Kind::Punch;
    float damage = 0;                   // before the struck fighter's block reduction
    std::optional<ember::Vec3> origin;  // the fist or the shot; a punch's spark shows here
};

}  // namespace ember::game
