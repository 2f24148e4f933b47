#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"

namespace ember {

class Animator;

// Updates every animator once per frame in the animate phase, in registration order, with the
// scaled frame time (so nothing moves at time scale 0). Animators register in Awake and leave
// in OnDestroy or their destructor; entries are handles, so a freed animator is never touched.
class AnimatorSystem : public WorldSystem {
  public:
    // The world's animator system, added on first use.
    static AnimatorSystem& Install(World& world);

    void Animate(World& world, float dt) override;
    int AnimatorCount() const;  // registered and alive

  private:
    friend class Animator;
    struct Entry {
        ComponentRef<Animator> ref;
        const Animator* key;  // identity only, never dereferenced
    };
    void Register(Animator& animator);
    void Unregister(const Animator& animator);
    void Compact();

    std::vector<Entry> entries_;
    bool animating_ = false;
    bool dirty_ = false;
};

}  // namespace ember
