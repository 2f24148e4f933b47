#pragma once

#include "engine/core/Math.hpp"

namespace content {

// What a blow feels like on screen and in the hands.
enum class Blow { Punch, Shot, BigShot, Clash, Knockout };

struct BlowFeel {
    float shake = 0;    // peak offset, world units
    float seconds = 0;  // how long the shake and the rumble last
    float rumble = 0;   // pad motor strength 0..1
    float sparks = 1;   // size of the hit sparks against the plain ones
};
BlowFeel FeelOf(Blow blow);

// A shake that starts at the blow's size and dies away to nothing; a weaker blow during a
// stronger shake does not cut it short. Moves in a fixed pattern: no random draws.
class ScreenShake {
  public:
    void Start(Blow blow);
    void Advance(float seconds);
    float Amplitude() const;  // 0 once the shake has ended
    ember::Vec2 Offset() const;

  private:
    float peak_ = 0, length_ = 0, left_ = 0, t_ = 0;
};

}  // namespace content
