/*
 * Holds per-pose animation facts as three switches: frame count, name and contact frame. Two of
 * them depend on each other: a contact frame is an index from 0 and has to stay below the pose's
 * count, so shortening a pose means checking ContactFrame too.
 */
#include "content/art/Pose.hpp"

namespace content {

int PoseFrameCount(Pose pose) {
    switch (pose) {
        case Pose::Idle:
            return 4;
        case Pose::Walk:
            return 6;
        case Pose::Punch1:
            return 3;
        case Pose::Punch2:
            return 4;
        case Pose::Punch3:
            return 4;
        case Pose::Block:
            return 2;
        case Pose::Charge:
            return 4;
        case Pose::SubAttack1:
            return 3;
        case Pose::SubAttack2:
            return 4;
        case Pose::KiShot:
            return 3;
        case Pose::Hit:
            return 2;
        case Pose::FlyBack:
            return 2;
        case Pose::Down:
            return 1;
        case Pose::GetUp:
            return 3;
        case Pose::Defeated:
            return 2;
    }
    // Reached only for a value that is no enumerator; 1 keeps wrapping by the count free of a
    // division by zero.
    return 1;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view PoseName(Pose pose) {
    switch (pose) {
        case Pose::Idle:
            return "Idle";
        case Pose::Walk:
            return "Walk";
        case Pose::Punch1:
            return "Punch1";
        case Pose::Punch2:
            return "Punch2";
        case Pose::Punch3:
            return "Punch3";
        case Pose::Block:
            return "Block";
        case Pose::Charge:
            return "Charge";
        case Pose::SubAttack1:
            return "SubAttack1";
        case Pose::SubAttack2:
            return "SubAttack2";
        case Pose::KiShot:
            return "KiShot";
        case Pose::Hit:
            return "Hit";
        case Pose::FlyBack:
            return "FlyBack";
        case Pose::Down:
            return "Down";
        case Pose::GetUp:
            return "GetUp";
        case Pose::Defeated:
            return "Defeated";
    }
    return "";
}

// Punch1 makes contact on the middle of its 3 frames, SubAttack2 on the third of its 4. Poses
// without contact give -1, which must be checked before use as a frame index.
int ContactFrame(Pose pose) {
    switch (pose) {
        case Pose::Punch1:
        case Pose::Punch2:
        case Pose::Punch3:
        case Pose::SubAttack1:
        case Pose::KiShot:
            return 1;
        case Pose::SubAttack2:
            return 2;
        default:
            return -1;
    }
}

}  // namespace content
