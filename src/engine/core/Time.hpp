#pragma once

namespace ember {

// The loop's clock. deltaTime is scaled by timeScale (and reads fixedDeltaTime inside physics
// steps); unscaledDeltaTime is the frame's real length.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double time = 0;          // scaled seconds since the world began
    double unscaledTime = 0;  // real seconds since the world began
    long long frameCount = 0;
    float fixedAlpha = 0;  // leftover fraction of a physics step, for drawing
};

}  // namespace ember
