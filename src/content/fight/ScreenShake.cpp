/*
 * Gives each blow its feel and turns it into a screen shake: Start loads the peak and length,
 * Advance runs time down, and Offset scales two waves by what Amplitude has left.
 */
#include "content/fight/ScreenShake.hpp"

#include <algorithm>
#include <cmath>

namespace content {

BlowFeel FeelOf(Blow blow) {
    switch (blow) {
        case Blow::Punch:
            return {0.05f, 0.14f, 0.35f, 1.3f};
        case Blow::Shot:
            return {0.1f, 0.22f, 0.55f, 1.15f};
        case Blow::BigShot:
            return {0.2f, 0.34f, 0.8f, 1.35f};
        case Blow::Clash:
            return {0.26f, 0.4f, 0.9f, 2.0f};
        case Blow::Knockout:
            return {0.32f, 0.55f, 1.0f, 1.0f};
    }
    return {};
}

void ScreenShake::Start(Blow blow) {
    const BlowFeel feel = FeelOf(blow);
    // Measured against the shake as it is now: halfway through a Knockout 0.32 * 0.25 = 0.08 is
    // left, so a Shot at 0.1 takes over.
    if (feel.shake < Amplitude()) return;
    peak_ = feel.shake;
    length_ = left_ = feel.seconds;
}

void ScreenShake::Advance(float seconds) {
    t_ += seconds;
    left_ = std::max(0.0f, left_ - seconds);
}

float ScreenShake::Amplitude() const {
    if (left_ <= 0 || length_ <= 0) return 0;
    const float k = left_ / length_;
    return peak_ * k * k;  // eases out
}

ember::Vec2 ScreenShake::Offset() const {
    const float a = Amplitude();
    if (a == 0) return {0, 0};  // still: no sines to take
    // Two unrelated fast rates, so the picture jitters rather than circles.
    return {a * std::sin(t_ * 71.0f), a * std::cos(t_ * 53.0f)};
}

}  // namespace content
