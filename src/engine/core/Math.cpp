/*
 * Converts between Euler degrees and quaternions by multiplying one rotation per axis, then
 * solving that product for its angles.
 */
#include "engine/core/Math.hpp"

#include <numbers>

namespace ember {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Snaps near-full turns to 0: -0.0001 becomes 359.9999, then 0.
    if (w >= 359.9995f) w = 0.0f;
    return w;
}

Quat AxisAngle(float ax, float ay, float az, float deg) {
    float h = deg * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}
}  // namespace

Quat Quat::FromEuler(float xDeg, float yDeg, float zDeg) {
    return AxisAngle(0, 1, 0, yDeg) * AxisAngle(1, 0, 0, xDeg) * AxisAngle(0, 0, 1, zDeg);
}

// asin keeps x within 90 degrees of 0, so (100, 0, 0) comes back as the equal rotation (80, 180,
// 180).
Vec3 Quat::EulerAngles() const {
    // Inverse of FromEuler's y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push this just past 1, where asin gives NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float ex = std::asin(sinX);
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

}  // namespace ember
