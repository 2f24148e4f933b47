#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace ember::game {

// Turns an effect once, when it is created, about the vertical axis towards the side a fighter
// faces, so that effects built in depth point the right way. A later turn of the fighter leaves
// the effect as it is.
class FacingRotation : public ember::Component {
  public:
    enum class Fighter { Hero, Enemy };

    void Start() override;

  protected:
    FacingRotation(Fighter fighter, float angle) : fighter_(fighter), angle_(angle) {}

  private:
    ember::Quat rotation;
    Fighter fighter_;
    float angle_;  // degrees when the fighter faces right; the negative when it faces left
};

}  // namespace ember::game
