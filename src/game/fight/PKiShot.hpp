#pragma once

#include "game/fight/KiShot.hpp"

namespace ember::game {

// A hero shot (tag "PSub1" or "PSub2"): hits the enemy, and meets enemy shots by the clash rule.
// It also keeps the hero's shooting flag from its creation to its explosion and counts clashes.
class PKiShot : public KiShot {
  public:
    PKiShot();

  protected:
    void Launched(FightState& fight) override;
    void Clashed(FightState& fight) override;
    void Exploded(FightState& fight) override;
};

}  // namespace ember::game
