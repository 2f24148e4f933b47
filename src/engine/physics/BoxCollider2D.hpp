#pragma once

#include "engine/physics/Collider2D.hpp"

namespace ember {

// An axis-aligned box of the given size (before scale), centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};
    Shape LocalShape(Vec2 scale) const override;
};

}  // namespace ember
