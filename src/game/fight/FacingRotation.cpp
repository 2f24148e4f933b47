/*
 * Turns an effect once at its start by the facing stored in FightState, and offers the presets as
 * a table searched by name.
 */
#include "game/fight/FacingRotation.hpp"

#include <array>

#include "engine/core/Transform.hpp"
#include "game/data/GameState.hpp"

namespace ember::game {

void FacingRotation::Start() {
    FightState& fight = FightOf(world());
    const bool facingRight =
        preset_.fighter == Fighter::Hero ? fight.pFacingRight : fight.eFacingRight;
    // An angle of 25 gives 25 when facing right and -25 when facing left.
    transform().SetRotation(Quat::FromEuler(0, facingRight ? preset_.angle : -preset_.angle, 0));
}

namespace facing {

namespace {
constexpr std::array kPresets{ETestScript, ETestScript2, ETestScript3, ETestScript4,
                              TesttScript, TesttScript2, TestScript3,  TestScript4};
}  // namespace

std::span<const FacingRotation::Preset> All() {
    return kPresets;
}

const FacingRotation::Preset* Find(std::string_view name) {
    // The result points into the static table, so it stays valid.
    for (const auto& p : kPresets)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace facing

}  // namespace ember::game
