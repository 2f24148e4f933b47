#pragma once

#include "engine/physics/Collider2D.hpp"

namespace ember {

// A circle centred on the offset; scaled by the larger of |scale.x| and |scale.y|.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    Shape LocalShape(Vec2 scale) const override;
};

}  // namespace ember
