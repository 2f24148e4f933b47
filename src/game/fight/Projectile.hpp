#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class Rigidbody2D;
}

namespace ember::game {

class Character;
class GameManager;

// Base of the energy shots: flies level at `speed` and disappears once it has left the stage.
class Projectile : public ember::Component {
  public:
    float speed = 0;  // world units per second; negative flies left
    ember::ComponentRef<ember::Rigidbody2D> rigidBody;

    void FixedUpdate() override;
    void Update() override;

    static constexpr float kStageEdge = 8.5f;
    static constexpr float kShotSpeed = 6;

  protected:
    // A shot whose owner faces left is mirrored and flies left.
    void FaceOwner(bool ownerFacingRight);
    // The owner's explosion of the given sub-attack, 1 unit to the +x side of the shot.
    void SpawnExplosion(const Character* owner, int subAttack);
    static GameManager* DirectorOf(const ember::ObjectRef& gameManager);
};

}  // namespace ember::game
