#pragma once

#include <array>
#include <string_view>

namespace content {

enum class Pose {
    Idle,        // breathing guard
    Walk,        // stepping cycle
    Punch1,      // jab, lead hand
    Punch2,      // cross, rear hand
    Punch3,      // rising uppercut with a knee
    Block,       // forearms crossed before the face
    Charge,      // crouched power-up inside flames
    SubAttack1,  // one-hand palm blast
    SubAttack2,  // two-hand cupped beam: charge, then release
    KiShot,      // quick one-hand throw
    Hit,         // recoil
    FlyBack,     // thrown back through the air
    Down,        // lying on the back
    GetUp,
    Defeated,  // kneeling, then collapsed
};

inline constexpr std::array<Pose, 15> kAllPoses = {
    Pose::Idle,  Pose::Walk,    Pose::Punch1,     Pose::Punch2,     Pose::Punch3,
    Pose::Block, Pose::Charge,  Pose::SubAttack1, Pose::SubAttack2, Pose::KiShot,
    Pose::Hit,   Pose::FlyBack, Pose::Down,       Pose::GetUp,      Pose::Defeated,
};

int PoseFrameCount(Pose pose);
std::string_view PoseName(Pose pose);

// Frame in which an attack lands or its shot leaves the hand; -1 for poses that do not strike.
int ContactFrame(Pose pose);

}  // namespace content
