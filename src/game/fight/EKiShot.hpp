#pragma once

#include "game/fight/KiShot.hpp"

namespace ember::game {

// An enemy shot (tag "ESub1" or "ESub2"): hits the hero, and meets hero shots by the clash rule.
class EKiShot : public KiShot {
  public:
    EKiShot();
};

}  // namespace ember::game
