/*
 * Paints one animation frame of a fighter from a look, a pose and a frame number, and reports the
 * pixel where that frame's strike lands. Pose tables hold joint angles. Prepare wraps the frame
 * number, picks the key, builds the hair and has BuildRig turn angles and proportions into joint
 * positions that fit the frame. The drawing functions then read that finished rig and layer aura,
 * rear limbs, torso, head, lead arm and hand effects from back to front. Painting and strike point
 * both go through Prepare, so they agree, and flicker comes from a hash of the frame number, so a
 * repaint gives the same picture.
 */
#include "content/art/FighterPainter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "content/art/ArtColor.hpp"
#include "content/art/PaintCanvas.hpp"
#include "content/art/ShapeFill.hpp"

namespace content {

using namespace art;

namespace {

using ember::Color;
using ember::Image;
using ember::Vec2;
using Poly = std::vector<Vec2>;

// Degrees times this gives radians. Dividing by it goes back to degrees, as SolveKnee does with
// the result of acos.
constexpr float kRad = 3.14159265f / 180.0f;

// Screen directions by angle: 0 points down, 90 forward (+x), 180 up.
Vec2 Dir(float deg) {
    // Sine goes to x and cosine to y because 0 means down on a screen whose y grows downwards:
    // Dir(0) is (0, 1), Dir(90) is (1, 0) and Dir(180) is (0, -1). The result has length 1, so
    // callers multiply it by a bone length.
    return {std::sin(deg * kRad), std::cos(deg * kRad)};
}
// Rotation on screen (y down): positive turns clockwise as seen.
Vec2 Rot(Vec2 v, float deg) {
    // This turns the opposite way to the angles of Dir. Rot of the downward vector (0, 1) by +90
    // gives (-1, 0), behind the fighter, while Dir(90) points in front. A forward bend of a
    // hanging limb therefore needs a negative angle here, but a positive angle leans an upright
    // torso forward.
    const float c = std::cos(deg * kRad), s = std::sin(deg * kRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
Vec2 Unit(Vec2 v) {
    const float l = Length(v);
    // A vector with almost no length has no direction, and dividing by its length would give
    // infinities or NaN that spread through the rig. Straight down is returned instead.
    return l > 1e-5f ? v * (1.0f / l) : Vec2{0, 1};
}
Vec2 Perp(Vec2 v) {
    // A quarter turn clockwise on screen, the same as Rot by 90: (1, 0) becomes (0, 1). The length
    // is kept, so a unit vector stays a unit vector.
    return {-v.y, v.x};
}
Vec2 Mid(Vec2 a, Vec2 b) {
    return (a + b) * 0.5f;
}

// A repeatable pseudo-random value in [0, 1) for flicker.
float Hash(int a, int b) {
    // The mixing is done in unsigned arithmetic, where overflow wraps by definition. The same
    // products in signed integers would be undefined behaviour.
    std::uint32_t h =
        static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits, so the largest result is 65535 / 65536, just under 1. Subtracting 0.5
    // from the result, as the sway and wave code does, gives a swing of roughly equal size to both
    // sides.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// ---------------------------------------------------------------------------------------------
// Pose tables: joint angles per frame. Lengths are in pixels of an average fighter; angles in
// degrees (arms absolute, see Dir; elbows relative to the upper arm). Feet are placed on the
// floor and the knees follow.

enum class Hand : std::uint8_t { Fist, Palm, Open };
// Calm and Shout share the open eyes, while Shout and Pain share the open mouth. That is why
// DrawFace switches on this value twice, once for the eyes and once for the mouth.
enum class Face : std::uint8_t { Calm, Shout, Pain, Shut };
// The kind decides where the light sits: PalmGlow beyond the lead hand, CupBall and TwinGlow
// between the two hands. DrawFx and StrikePoint both work out these places and must stay in step.
enum class Fx : std::uint8_t { None, PalmGlow, CupBall, TwinGlow };

// The tables below fill this struct by position, so inserting or swapping a field shifts the
// meaning of the numbers in the rows. Lengths are multiplied by the build's height in BuildRig,
// which lets one table serve both small and large fighters.
struct Key {
    // hipDrop lowers the hip from an almost straight-legged stance. A positive lean tips the torso
    // forward, and head is added on top of lean, so lean 14 with head 4 tilts the skull by 18
    // degrees.
    float hipDx, hipDrop, lean, head, twist;  // twist 0..1 brings the rear shoulder forward
    // The elbow value is added to the shoulder value. The idle rear arm with 25 and 115 hangs
    // slightly forward, then its forearm points along 140 degrees, up and in front of the chest.
    float bSh, bEl, fSh, fEl;                 // rear (b) and lead (f) arm
    float bFoot, bLift, fFoot, fLift;         // foot x from the stance centre, lift above floor
    // Negative values tip the body backwards: at -90 the head points away from the front and the
    // fighter lies on its back.
    float roll;                               // whole body about the hip (flying, lying)
    Hand bHand, fHand;
    Face face;
    Fx fx;
    // Radius of the effect in pixels before height scaling. It has no effect where fx is None.
    float fxSize;
};

using enum Hand;
using enum Face;
using enum Fx;

// clang-format off
//  hipDx hipDrop lean head twist | bSh  bEl   fSh  fEl | bFoot bLift fFoot fLift | roll | hands | face | fx
constexpr std::array kIdle = {
    Key{0, 5.0f, 6, 0, 0,      25, 115,  40, 100,   -18, 0, 16, 0,   0, Fist, Fist, Calm, None, 0},
    Key{0, 6.0f, 7, 1, 0,      24, 117,  39, 102,   -18, 0, 16, 0,   0, Fist, Fist, Calm, None, 0},
    Key{0, 7.0f, 8, 2, 0,      23, 119,  38, 104,   -18, 0, 16, 0,   0, Fist, Fist, Calm, None, 0},
    Key{0, 6.0f, 7, 1, 0,      24, 116,  39, 101,   -18, 0, 16, 0,   0, Fist, Fist, Calm, None, 0},
};
// The rear foot swings through in keys 1 and 2 and the lead foot in keys 4 and 5, which is where
// the lifts of 6 appear. The hip is lowest, with a drop of 7, in the two wide steps and highest,
// with a drop of 3, as the legs pass. The last key leads back into the first, so the steps must
// stay in this order to loop.
constexpr std::array kWalk = {
    Key{0, 7, 8, 0, 0,         22, 118,  42,  98,   -17, 0, 17, 0,   0, Fist, Fist, Calm, None, 0},
    Key{1, 4, 8, 0, 0,         26, 114,  38, 102,    -8, 6, 10, 0,   0, Fist, Fist, Calm, None, 0},
    Key{1, 3, 8, 0, 0,         30, 110,  34, 106,     5, 6, -2, 0,   0, Fist, Fist, Calm, None, 0},
    Key{0, 7, 8, 0, 0,         26, 114,  38, 102,    14, 0,-12, 0,   0, Fist, Fist, Calm, None, 0},
    Key{1, 4, 8, 0, 0,         22, 118,  42,  98,     4, 0, -3, 6,   0, Fist, Fist, Calm, None, 0},
    Key{1, 3, 8, 0, 0,         18, 122,  46,  94,    -7, 0, 10, 6,   0, Fist, Fist, Calm, None, 0},
};
constexpr std::array kPunch1 = {  // jab
    Key{-2, 7, 2, 0, 0.1f,     25, 115,  28, 128,   -18, 0, 16, 0,   0, Fist, Fist, Calm, None, 0},
    Key{ 5, 5, 14, 4, 0,       22, 120,  88,   0,   -20, 0, 23, 0,   0, Fist, Fist, Shout, None, 0},
    Key{ 2, 5, 9, 2, 0,        24, 117,  62,  60,   -19, 0, 19, 0,   0, Fist, Fist, Calm, None, 0},
};
// Twist carries the rear shoulder past the lead one. At 0.9 the spread in BuildRig becomes 6 * (1
// - 1.8) = -4.8, so the rear arm starts 4.8 pixels in front of the chest axis and gains reach.
// StrikePoint reads the rear hand for this pose, so the blow has to stay on the b arm.
constexpr std::array kPunch2 = {  // cross
    Key{-3, 8, 0, 0, 0,        -8, 135,  45, 100,   -18, 0, 16, 0,   0, Fist, Fist, Calm, None, 0},
    Key{ 8, 6, 18, 5, 0.9f,    87,   0,  22, 124,   -18, 3, 23, 0,   0, Fist, Fist, Shout, None, 0},
    Key{ 7, 6, 16, 5, 0.8f,    78,  18,  26, 120,   -18, 2, 22, 0,   0, Fist, Fist, Shout, None, 0},
    Key{ 2, 6, 9, 2, 0.3f,     40,  90,  38, 105,   -18, 0, 17, 0,   0, Fist, Fist, Calm, None, 0},
};
// The rear upper arm swings from -15, behind the body, through 105 to 152, almost overhead. The
// rising knee has no angle of its own: lifting the lead foot by 30 makes SolveKnee push the knee
// up and forward.
constexpr std::array kPunch3 = {  // uppercut with a rising knee
    Key{-2, 16, 18, 5, 0.2f,  -15,  50,  45, 100,   -20, 0, 14, 0,   0, Fist, Fist, Calm, None, 0},
    Key{10, 0, 2, -6, 0.8f,   105,  25,  30, 115,   -18, 0, 12, 30,  0, Fist, Fist, Shout, None, 0},
    Key{ 6, 0, -4, -10, 0.7f, 152,   8,  28, 110,   -18, 0, 14, 16,  0, Fist, Fist, Shout, None, 0},
    Key{ 2, 6, 6, 0, 0.2f,     35, 100,  40, 100,   -18, 0, 16, 0,   0, Fist, Fist, Calm, None, 0},
};
constexpr std::array kBlock = {
    Key{-2, 9, 3, 10, 0,       72, 120,  58, 102,   -19, 0, 15, 0,   0, Fist, Fist, Calm, None, 0},
    Key{-4, 10, 0, 13, 0,      70, 123,  55, 105,   -20, 0, 14, 0,   0, Fist, Fist, Pain, None, 0},
};
// A tremble more than a movement: the hip shifts by a pixel and the arms by a few degrees while
// both feet stay at -26 and 24. Moving the feet between keys would make the stance slide.
constexpr std::array kCharge = {
    Key{ 0, 16, -4, -10, 0,   -28,  70, -18,  70,   -26, 0, 24, 0,   0, Fist, Fist, Shout, None, 0},
    Key{ 1, 17, -5, -12, 0,   -31,  73, -21,  72,   -26, 0, 24, 0,   0, Fist, Fist, Shout, None, 0},
    Key{-1, 16, -4, -10, 0,   -27,  68, -17,  69,   -26, 0, 24, 0,   0, Fist, Fist, Shout, None, 0},
    Key{ 0, 18, -6, -13, 0,   -32,  75, -22,  74,   -26, 0, 24, 0,   0, Fist, Fist, Shout, None, 0},
};
constexpr std::array kSub1 = {  // palm blast
    Key{-3, 8, 0, 0, 0,        25, 110, -35, 130,   -18, 0, 16, 0,   0, Fist, Palm, Calm, None, 0},
    Key{ 6, 6, 14, 3, 0,       20, 120,  90,  -4,   -20, 0, 24, 0,   0, Fist, Palm, Shout, PalmGlow, 11},
    Key{ 4, 6, 12, 3, 0,       20, 120,  88,  -2,   -20, 0, 24, 0,   0, Fist, Palm, Shout, PalmGlow, 16},
};
// The first two keys gather a ball between hands drawn back by the hip, and the last two push both
// arms forward. The fx kind changes at the same key as the arms, and StrikePoint uses it to choose
// its distance from the hands.
constexpr std::array kSub2 = {  // cupped beam
    Key{-4, 10, -6, -4, 0.3f, -40,  62, -34,  58,   -22, 0, 22, 0,   0, Palm, Palm, Shout, CupBall, 7},
    Key{-5, 12, -8, -6, 0.3f, -42,  64, -36,  60,   -22, 0, 22, 0,   0, Palm, Palm, Shout, CupBall, 12},
    Key{ 6, 8, 12, 2, 0.5f,    86,   2,  90,  -2,   -22, 0, 26, 0,   0, Palm, Palm, Shout, TwinGlow, 16},
    Key{ 7, 8, 14, 2, 0.5f,    88,   0,  92,  -3,   -22, 0, 26, 0,   0, Palm, Palm, Shout, TwinGlow, 22},
};
constexpr std::array kKiShot = {
    Key{-2, 7, 2, 0, 0,        25, 115, -30, 115,   -18, 0, 16, 0,   0, Fist, Palm, Calm, None, 0},
    Key{ 4, 6, 12, 3, 0,       22, 118,  92,  -2,   -19, 0, 20, 0,   0, Fist, Palm, Shout, PalmGlow, 9},
    Key{ 2, 6, 8, 2, 0,        24, 116,  70,  40,   -18, 0, 18, 0,   0, Fist, Open, Calm, None, 0},
};
constexpr std::array kHit = {
    Key{-5, 8, -16, -14, 0,    10,  60,  35,  50,   -18, 0, 17, 3,   0, Open, Open, Pain, None, 0},
    Key{-8, 9, -24, -20, 0,   -10,  40,  55,  30,   -18, 0, 20, 6,   0, Open, Open, Pain, None, 0},
};
// The foot lifts shape the legs in the air but do not raise the fighter, because BuildRig sets the
// lowest point of each frame on the floor whatever the pose.
constexpr std::array kFlyBack = {
    Key{0, 4, -8, -18, 0,      30,  30,  50,  20,    -4, 6, 18, 14, -62, Open, Open, Pain, None, 0},
    Key{0, 4, -12, -22, 0,     40,  20,  65,  15,     0, 10, 22, 18, -73, Open, Open, Pain, None, 0},
};
// A single key, so any frame number wraps to it. The roll of -90 lays the body flat, and the feet
// are lifted in the layout before that turn, which bends the legs of the lying figure.
constexpr std::array kDown = {
    Key{0, 2, 0, -8, 0,       170,  10,  20,  20,     4, 16, -2, 6, -90, Open, Open, Shut, None, 0},
};
constexpr std::array kGetUp = {
    Key{-4, 44, 40, 10, 0,     10,   0,  70,  30,   -26, 0, 16, 0,   0, Open, Open, Pain, None, 0},
    Key{-2, 34, 22, 5, 0,      30,  60,  60,  60,   -24, 0, 18, 0,   0, Open, Fist, Calm, None, 0},
    Key{ 0, 18, 14, 0, 0,      25, 100,  40,  90,   -20, 0, 17, 0,   0, Fist, Fist, Calm, None, 0},
};
// The hip sinks to 46 below the standing height, which for an average fighter leaves it about 21
// pixels above the floor, and the lean of 55 folds the torso over. The feet stay planted and
// SolveKnee folds the legs to fit.
constexpr std::array kDefeated = {
    Key{-2, 40, 20, 30, 0,      5,   5,  10,   5,   -22, 0, 14, 0,   0, Open, Open, Shut, None, 0},
    Key{ 0, 46, 55, 35, 0,     10,   0,  20,   0,   -24, 0, 10, 0,   0, Open, Open, Shut, None, 0},
};
// clang-format on

std::span<const Key> KeysOf(Pose pose) {
    // The tables have different lengths and so different array types, and the span hides that from
    // callers. It stays valid after the return because it points at namespace-level constants.
    switch (pose) {
        case Pose::Idle:
            return kIdle;
        case Pose::Walk:
            return kWalk;
        case Pose::Punch1:
            return kPunch1;
        case Pose::Punch2:
            return kPunch2;
        case Pose::Punch3:
            return kPunch3;
        case Pose::Block:
            return kBlock;
        case Pose::Charge:
            return kCharge;
        case Pose::SubAttack1:
            return kSub1;
        case Pose::SubAttack2:
            return kSub2;
        case Pose::KiShot:
            return kKiShot;
        case Pose::Hit:
            return kHit;
        case Pose::FlyBack:
            return kFlyBack;
        case Pose::Down:
            return kDown;
        case Pose::GetUp:
            return kGetUp;
        case Pose::Defeated:
            return kDefeated;
    }
    // Reached only by a pose value outside the listed cases. The idle keys keep the span from
    // being empty, which matters because KeyFor divides by its size.
    return kIdle;
}

const Key& KeyFor(Pose pose, int frame) {
    const std::span<const Key> keys = KeysOf(pose);
    const int n = static_cast<int>(keys.size());
    // In C++ the remainder of a negative number is negative, so n is added and the remainder taken
    // again. Frame -1 of a four-key pose gives -1 + 4 = 3, the last key, and frame 5 gives 1.
    return keys[static_cast<std::size_t>(((frame % n) + n) % n)];
}

// ---------------------------------------------------------------------------------------------
// The skeleton of one frame, in frame pixels. Index 0 is the rear limb, 1 the lead limb.

struct Rig {
    float s = 1;  // height scale
    Vec2 hip, neck, headC;
    // Two unit vectors at right angles, up from hip to neck and fwd out of the chest. BuildRig
    // turns them together with the joints but leaves them out of the final shift, since a
    // direction has no position.
    Vec2 up, fwd;  // torso axes
    float headAngle = 0, headR = 12;
    float torsoLen = 0, waistHalf = 0, chestHalf = 0, shoulderHalf = 0;
    std::array<Vec2, 2> shoulder, elbow, hand;
    std::array<Vec2, 2> hipJoint, knee, ankle, heel, toe;
    // R0 is the radius at the end nearer the body and R1 at the far end, for arms here and for
    // legs below.
    float upperR0 = 0, upperR1 = 0, foreR0 = 0, foreR1 = 0, fistR = 0;
    float thighR0 = 0, thighR1 = 0, shinR0 = 0, shinR1 = 0, footR = 0;
    float roll = 0;
    // Converts head units to frame pixels: a distance of 1 is the head radius, x points to the
    // face and y to the chin. Hair, face, horns and beard go through it, so they follow the tilt
    // and size of the head without further work.
    Vec2 Head(float x, float y) const { return headC + Rot(Vec2{x, y} * headR, headAngle); }
    // h is measured along the spine from the hip and x out towards the chest, both in pixels.
    // Clothing placed this way leans and rolls with the body.
    Vec2 Torso(float h, float x) const { return hip + up * h + fwd * x; }
};

// Finds the knee from hip, ankle and the two bone lengths, a for the thigh and b for the shin. The
// ankle is passed by reference because an unreachable foot is pulled in, so the caller has to
// place heel and toe afterwards.
Vec2 SolveKnee(Vec2 hip, Vec2& ankle, float a, float b) {
    const Vec2 d = ankle - hip;
    const Vec2 n = Unit(d);
    float l = Length(d);
    // The distances the two bones can span: for 32 and 31 this is 1.5 to 62.95. The small margins
    // keep the triangle from collapsing into a line.
    const float lo = std::fabs(a - b) + 0.5f, hi = a + b - 0.05f;
    // The foot moves along the line it was already on, so the direction n worked out above still
    // holds.
    if (l > hi) ankle = hip + n * hi;
    l = std::clamp(l, lo, hi);
    // Law of cosines for the angle at the hip between the thigh and the line to the ankle. With
    // bones of 32 and 31 and a distance of 45 it is (1024 + 2025 - 961) / 2880 = 0.725, about 43.5
    // degrees. The clamp guards acos against a value that rounding has pushed just past 1.
    const float cosA = std::clamp((a * a + l * l - b * b) / (2 * a * l), -1.0f, 1.0f);
    return hip + Rot(n, -std::acos(cosA) / kRad) * a;  // the knee bends forward
}

// Chest and back, from the waist up to the neck.
Poly TorsoOutline(const Rig& r) {
    // The points run from the back of the waist across the front, up the chest to the neck and
    // down the back. BuildRig measures this same outline to place the figure, so a change here
    // affects the fit in the frame as well as the drawing.
    const float T = r.torsoLen, w = r.waistHalf, c = r.chestHalf, s = r.shoulderHalf;
    auto P = [&](float h, float x) { return r.Torso(h, x); };
    return {P(0, -w),
            P(0, w + 1),
            P(T * 0.45f, c * 0.95f + 2),
            P(T * 0.75f, c + 2),
            P(T * 0.97f, s * 0.8f),
            P(T + 1, 4),
            P(T + 1, -5),
            P(T * 0.95f, -s * 0.9f),
            P(T * 0.6f, -c * 0.9f),
            P(T * 0.25f, -w * 1.02f)};
}

// Hips and seat, below the belt.
Poly SeatOutline(const Rig& r) {
    const float w = r.waistHalf;
    // Starts 3 pixels above the hip so that it overlaps the torso, and the belt later covers the
    // seam.
    return {r.Torso(3, -w - 0.5f), r.Torso(3, w + 0.5f), r.Torso(-9, w + 1.5f), r.Torso(-13, 0),
            r.Torso(-9, -w - 1.5f)};
}

// Works in a fixed order: lay out the joints around a floor origin, roll them about the hip,
// measure the result, then shift it into the frame. The measuring needs the rolled axes, and the
// shift needs the measurements. hairPolys are in head units and serve for measuring here, not for
// drawing.
Rig BuildRig(const FighterLook& look, const Key& k, const std::vector<Poly>& hairPolys) {
    Rig r;
    const Build& b = look.build;
    const float s = b.height;
    r.s = s;
    const float thigh = 32 * s, shin = 31 * s, footH = 5 * s, upper = 23 * s, fore = 21 * s;
    r.torsoLen = 41 * s;
    r.headR = 14.5f * s;
    r.waistHalf = 10.5f * s * b.bulk;
    // Chest width follows the average of shoulders and bulk, so a fighter heavy in only one of
    // them still gets a chest between the two.
    r.chestHalf = 13.5f * s * (b.shoulders + b.bulk) * 0.5f;
    r.shoulderHalf = 14.5f * s * b.shoulders;
    r.upperR0 = 6.2f * s * b.limbs, r.upperR1 = 4.9f * s * b.limbs;
    r.foreR0 = 5.1f * s * b.limbs, r.foreR1 = 4.0f * s * b.limbs;
    // Hands follow limb thickness at a reduced rate. Limbs of 1.35 thicken the arms by 35 percent
    // but the fist by 0.6 + 0.54 = 1.14, or 14 percent. The feet below are damped even more.
    r.fistR = 6.0f * s * (0.6f + 0.4f * b.limbs);
    r.thighR0 = 7.6f * s * b.limbs, r.thighR1 = 5.9f * s * b.limbs;
    r.shinR0 = 5.8f * s * b.limbs, r.shinR1 = 4.5f * s * b.limbs;
    r.footR = 3.2f * s * (0.7f + 0.3f * b.limbs);

    // Local layout: origin on the floor under the stance centre.
    const float standH = footH + (thigh + shin) * 0.985f;
    // The floor is y = 0 and up is negative. An average fighter stands 5 + 63 * 0.985, about 67.1,
    // so the first idle key with its drop of 5 puts the hip at about -62.1. The factor 0.985 keeps
    // a slight bend in the knee even without a drop.
    r.hip = {k.hipDx * s, -(standH - k.hipDrop * s)};
    r.up = {std::sin(k.lean * kRad), -std::cos(k.lean * kRad)};
    // A quarter turn of up: an upright (0, -1) gives (1, 0), towards the opponent's side.
    r.fwd = {-r.up.y, r.up.x};
    r.neck = r.hip + r.up * r.torsoLen;
    const Vec2 shoulderBase = r.hip + r.up * (r.torsoLen - 4 * s);
    // Half the distance between the shoulders along the chest axis. A twist of 0 gives +6 for an
    // average build, 0.5 brings the shoulders level at 0, and 1 gives -6, with rear and lead
    // shoulder swapped.
    const float spread = 6 * s * b.shoulders * (1 - 2 * k.twist);
    r.shoulder = {shoulderBase - r.fwd * spread, shoulderBase + r.fwd * spread};
    const float sh[2] = {k.bSh, k.fSh}, el[2] = {k.bEl, k.fEl};
    for (int i = 0; i < 2; ++i) {
        // The angles are absolute, so leaning the torso moves the shoulder but does not swing the
        // arm. A punch at 88 degrees stays nearly level whatever the lean is.
        r.elbow[i] = r.shoulder[i] + Dir(sh[i]) * upper;
        r.hand[i] = r.elbow[i] + Dir(sh[i] + el[i]) * fore;
    }
    const Vec2 headUp = Rot(r.up, k.head);
    r.headC = r.neck + headUp * (5 * s + r.headR * 0.9f);
    r.headAngle = k.lean + k.head;
    const float foot[2] = {k.bFoot, k.fFoot}, lift[2] = {k.bLift, k.fLift};
    for (int i = 0; i < 2; ++i) {
        r.hipJoint[i] = r.hip + r.fwd * ((i == 1 ? 3.5f : -3.5f) * s * b.bulk);
        r.ankle[i] = {foot[i] * s, -(footH + lift[i] * s)};
        // Must come before the heel and toe, which are measured from an ankle that this call may
        // move.
        r.knee[i] = SolveKnee(r.hipJoint[i], r.ankle[i], thigh, shin);
        r.heel[i] = r.ankle[i] + Vec2{-2.5f * s, footH * 0.45f};
        r.toe[i] = r.ankle[i] + Vec2{9.5f * s, footH * 0.5f};
    }

    // Roll the whole body about the hip, then put it in the frame.
    r.roll = k.roll;
    // The hip is the centre of the turn and stays where it is, which is why it is missing from the
    // points rolled below.
    const Vec2 pivot = r.hip;
    auto roll = [&](Vec2& p) { p = pivot + Rot(p - pivot, k.roll); };
    for (Vec2* p : {&r.neck, &r.headC}) roll(*p);
    for (int i = 0; i < 2; ++i)
        for (Vec2* p : {&r.shoulder[i], &r.elbow[i], &r.hand[i], &r.hipJoint[i], &r.knee[i],
                        &r.ankle[i], &r.heel[i], &r.toe[i]})
            roll(*p);
    // The axes turn with the joints. If they stayed upright, the torso outline measured below and
    // the clothing drawn later would stand up inside a lying body.
    r.up = Rot(r.up, k.roll);
    r.fwd = Rot(r.fwd, k.roll);
    r.headAngle += k.roll;

    // The lowest point rests on the bottom row; the figure stays inside the frame sideways.
    struct Extent {
        Vec2 p;
        // How far the drawn part reaches around its centre. Outline points use 0, while joints use
        // the radius of the limb there.
        float rad;
    };
    std::vector<Extent> ext = {{r.headC, r.headR * 1.05f}};
    for (Vec2 p : TorsoOutline(r)) ext.push_back({p, 0});
    for (Vec2 p : SeatOutline(r)) ext.push_back({p, 0});

    for (int i = 0; i < 2; ++i) {
        ext.push_back({r.hand[i], r.fistR});
        const Hand kind = i == 0 ? k.bHand : k.fHand;  // open hands reach past the wrist point
        // The next two lines repeat the reach and tip radius that DrawHand gives its palm and open
        // hand. If the hands are redrawn longer, these values have to follow or the fingers may be
        // cut off at the edge of the frame.
        const Vec2 along = Unit(r.hand[i] - r.elbow[i]) * r.fistR;
        if (kind == Hand::Palm) ext.push_back({r.hand[i] + along * 1.1f, r.fistR * 0.8f});
        if (kind == Hand::Open) ext.push_back({r.hand[i] + along * 0.9f, r.fistR * 0.6f});
        ext.push_back({r.elbow[i], r.upperR1});
        ext.push_back({r.knee[i], r.thighR1});
        ext.push_back({r.heel[i], r.footR + 1});
        ext.push_back({r.toe[i], r.footR + 1});
        ext.push_back({r.ankle[i], r.shinR1});
    }
    float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Marks where the body entries end. Entries added after this point are hair and are left out
    // of the floor test, so a long mane that hangs below the feet of a lying fighter does not lift
    // the body off the floor.
    const std::size_t solid = ext.size();
    for (const Poly& p : hairPolys)
        for (Vec2 v : p) ext.push_back({r.Head(v.x, v.y), 2});  // hair only counts sideways
    for (std::size_t i = 0; i < ext.size(); ++i) {
        const Extent& e = ext[i];
        minX = std::min(minX, e.p.x - e.rad - 2);
        maxX = std::max(maxX, e.p.x + e.rad + 2);
        if (i < solid) maxY = std::max(maxY, e.p.y + e.rad + 1.6f);  // outline included
    }
    const float w = static_cast<float>(kFighterFramePx.w);
    // The 1.6 of outline in maxY and the 0.6 here combine so that the measured edge of the lowest
    // part ends exactly one pixel above the bottom of the frame, leaving that row for its ink.
    // Sideways the stance centre goes to kFighterFootX unless the checks below move it.
    Vec2 shift{static_cast<float>(kFighterFootX), kFighterFramePx.h + 0.6f - maxY};
    if (minX + shift.x < 2) shift.x = 2 - minX;
    // The max gives the left margin priority. If the figure is too wide for both margins, its back
    // stays 2 pixels inside and the front side may run over.
    if (maxX + shift.x > w - 2) shift.x = std::max(2 - minX, w - 2 - maxX);
    auto move = [&](Vec2& p) { p = p + shift; };
    for (Vec2* p : {&r.hip, &r.neck, &r.headC}) move(*p);
    for (int i = 0; i < 2; ++i)
        for (Vec2* p : {&r.shoulder[i], &r.elbow[i], &r.hand[i], &r.hipJoint[i], &r.knee[i],
                        &r.ankle[i], &r.heel[i], &r.toe[i]})
            move(*p);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers. Every part is drawn twice: grown, in a dark ink, then in its own colour.

constexpr float kInk = 1.7f;  // outline width outside each part

Color InkOf(Color c) {
    Color d = Mix(Shade(c, 0.3f), Hex(0x0c0a14), 0.55f);
    // Forces an opaque outline whatever alpha the part's colour has.
    d.a = 255;
    return d;
}

void Taper(PaintCanvas& pc, Vec2 a, Vec2 b, float ra, float rb, Color c) {
    pc.Fill(CapsuleShape(a, b, ra, rb), c);
}

struct Seg {
    Vec2 a, b;
    float ra, rb;
    Color c;
};

// Inks the whole group before colouring it, so an upper arm and forearm passed together share one
// outline with no dark line across the elbow. Parts that should look separate go in separate
// calls.
void DrawSegs(PaintCanvas& pc, std::span<const Seg> segs) {
    for (const Seg& s : segs) Taper(pc, s.a, s.b, s.ra + kInk, s.rb + kInk, InkOf(s.c));
    for (const Seg& s : segs) Taper(pc, s.a, s.b, s.ra, s.rb, s.c);
}

void DrawPoly(PaintCanvas& pc, const Poly& p, Color c) {
    pc.Fill(GrowShape(p, kInk), InkOf(c));
    pc.Fill(p, c);
}

void DrawDisc(PaintCanvas& pc, Vec2 p, float r, Color c) {
    pc.Circle({p.x, p.y}, r + kInk, InkOf(c));
    pc.Circle({p.x, p.y}, r, c);
}

void Glow(PaintCanvas& pc, Vec2 p, float r, Color c, float strength) {
    // An effect without size is skipped. The discs below go from wide and faint to small and
    // white, so the order builds the bright core: for a radius of 16 they are about 16, 11.5, 7.7
    // and 4.5 pixels.
    if (r <= 0) return;
    pc.Circle({p.x, p.y}, r, WithAlpha(c, 50 * strength));
    pc.Circle({p.x, p.y}, r * 0.72f, WithAlpha(c, 90 * strength));
    pc.Circle({p.x, p.y}, r * 0.48f, WithAlpha(Mix(c, Hex(0xffffff), 0.5f), 200 * strength));
    pc.Circle({p.x, p.y}, r * 0.28f, WithAlpha(Hex(0xffffff), 255 * strength));
}

// Point at share t along the polyline a-b-c.
Vec2 Along(Vec2 a, Vec2 b, Vec2 c, float t) {
    // t counts along the combined length of both pieces. With an upper arm of 23 and a forearm of
    // 21, a t of 0.42 is 18.5 pixels down the upper arm, and 0.6 is 26.4, which lies 3.4 past the
    // elbow. The checks on l1 and l2 avoid dividing by zero when points coincide.
    const float l1 = Length(b - a), l2 = Length(c - b), d = t * (l1 + l2);
    if (d <= l1) return a + (b - a) * (l1 > 0 ? d / l1 : 0);
    return b + (c - b) * (l2 > 0 ? (d - l1) / l2 : 0);
}

// ---------------------------------------------------------------------------------------------
// Aura: a flame-tongued teardrop around the body.

Poly FlameShape(Vec2 c, float rx, float ry, float tongue, int frame, int seed) {
    // Even, because points alternate between tongue and notch. An odd number would put two tongues
    // side by side where the outline closes.
    constexpr int kN = 26;
    Poly p;
    p.reserve(kN);
    for (int i = 0; i < kN; ++i) {
        const float a = (-90.0f + 360.0f * i / kN) * kRad;
        Vec2 q{std::cos(a) * rx, std::sin(a) * ry};
        // Is 1 at the top and 0 from the sides downwards, so the extra height and the long tongues
        // belong to the upper half.
        const float upness = std::max(0.0f, -std::sin(a));
        q.y -= upness * upness * ry * 0.35f;  // teardrop: taller above
        const float wob = Hash(i + seed * 31, frame);
        if (i % 2 == 0) {
            // At the top the first factor is 1.35 and below the centre 0.35, and the hash varies
            // the result between 0.6 and 1.3 times. A new frame number therefore changes the
            // tongues while the outline keeps its general shape.
            const float len = tongue * (0.35f + upness) * (0.6f + 0.7f * wob);
            q = q + Vec2{std::cos(a) * len * 0.5f, std::sin(a) * len - upness * len * 0.6f};
        } else {
            // Notches sit at 90 to 96 percent of the ellipse, which makes the tongues beside them
            // stand out.
            q = q * (0.9f + 0.06f * wob);
        }
        p.push_back(c + q);
    }
    return p;
}

void PaintAura(PaintCanvas& pc, const Rig& r, const FighterLook& look, float strength, int frame,
               bool charging) {
    if (strength <= 0) return;
    const Vec2 c = r.hip + r.up * (r.torsoLen * 0.25f);
    const float rx = (charging ? 40.0f : 34.0f) * r.s * (0.85f + 0.15f * look.build.shoulders);
    const float ry = (charging ? 62.0f : 66.0f) * r.s;
    const Color aura = look.aura;
    const Color light = Mix(aura, Hex(0xffffff), 0.55f);
    // Power scales the tongues from 0.7 for the first fighter to 1.2 for the last, so a charging
    // average-height body gets between 18.2 and 31.2 pixels.
    const float tongue = (charging ? 26.0f : 14.0f) * r.s * (0.7f + 0.5f * look.power);
    Poly outer = FlameShape(c, rx * 1.05f, ry * 1.02f, tongue, frame, 1);
    // Tall flames are squeezed down rather than cut flat by the top of the frame.
    float top = c.y;
    for (Vec2 p : outer) top = std::min(top, p.y);
    // Finds the scale that brings the highest tongue down to y = 3. With the centre at 80 and the
    // top at -20 it is 77 / 100 = 0.77, and 80 - 100 * 0.77 is 3. It is taken from the outer flame
    // and reused for the inner ones, so the layers stay nested.
    const float squeeze = top < 3 ? (c.y - 3) / (c.y - top) : 1.0f;
    auto fit = [&](Poly p) {
        for (Vec2& v : p)
            if (v.y < c.y) v.y = c.y - (c.y - v.y) * squeeze;
        return p;
    };
    outer = fit(outer);
    pc.Fill(outer, WithAlpha(aura, 70 * strength));
    if (charging)  // the idle glow makes do with two layers
        pc.Fill(fit(FlameShape(c + Vec2{0, 4}, rx * 0.86f, ry * 0.9f, tongue * 0.8f, frame, 2)),
                WithAlpha(aura, 80 * strength));
    pc.Fill(fit(FlameShape(c + Vec2{0, 8}, rx * 0.66f, ry * 0.78f, tongue * 0.6f, frame, 3)),
            WithAlpha(light, (charging ? 70 : 110) * strength));
    if (!charging) return;
    // Floor glow and rising sparks.
    const float floorY = static_cast<float>(kFighterFramePx.h) - 3;
    pc.Ellipse({r.hip.x, floorY}, rx * 1.1f, 5 * r.s, WithAlpha(light, 120 * strength));
    for (int i = 0; i < 7; ++i) {
        // Positions are drawn afresh for each frame number, so the sparks jump about and do not
        // follow a path. Their radius is hashed without the frame and stays the same for a given
        // spark.
        const float u = Hash(i, frame + 11), v = Hash(i + 40, frame + 3);
        const Vec2 p{c.x + (u - 0.5f) * rx * 2.2f, floorY - v * ry * 1.8f};
        pc.Circle({p.x, p.y}, 1.6f + 1.4f * Hash(i, 7), WithAlpha(light, 220 * strength));
    }
    // Strong fighters crackle.
    if (look.power > 0.45f) {
        for (int bolt = 0; bolt < 2; ++bolt) {
            Vec2 p = c + Vec2{(bolt ? 1.0f : -1.0f) * rx * 0.8f, -ry * 0.6f * Hash(bolt, frame)};
            for (int step = 0; step < 4; ++step) {
                // Each bolt walks down in four steps of 12 pixels and strays up to 8 to either
                // side, both scaled by height. The wide coloured line goes under the thin white
                // one to give a lit core.
                const Vec2 q = p + Vec2{(Hash(step + bolt * 9, frame) - 0.5f) * 16 * r.s, 12 * r.s};
                pc.Line(p, q, 3.2f, WithAlpha(aura, 150));
                pc.Line(p, q, 1.3f, Hex(0xffffff, 230));
                p = q;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Hair, in head units (head radius 1, x forward, y down). Angles: 0 forward, -90 up, 180 back.

Vec2 Polar(float deg, float rad) {
    // Here 0 points forward and 90 down, unlike Dir, where 0 points down. The two kinds of angle
    // must not be mixed.
    return {std::cos(deg * kRad) * rad, std::sin(deg * kRad) * rad};
}

Poly Spike(float baseDeg, float halfWidth, float tipDeg, float length, float spike) {
    // The base corners lie at 0.9, just inside the skull, so no gap shows at the root. The tip
    // lies at 1 + length * spike: a length of 1.15 with a hairSpike of 1.75 reaches about 3.0 head
    // radii. Base and tip have separate angles, and the difference between them sweeps the spike.
    return {Polar(baseDeg - halfWidth, 0.9f), Polar(tipDeg, 1 + length * spike),
            Polar(baseDeg + halfWidth, 0.9f)};
}

Poly Cap(float rad, float frontDeg, float backDeg) {
    Poly p;
    constexpr int kN = 10;
    // Eleven points walk over the crown from front to back, and the points that follow close the
    // shape along the hairline.
    for (int i = 0; i <= kN; ++i) p.push_back(Polar(frontDeg + (backDeg - frontDeg) * i / kN, rad));
    // hairline back to the forehead, leaving the face free
    p.push_back({-0.55f, 0.5f});
    p.push_back({-0.25f, 0.0f});
    p.push_back({0.2f, -0.45f});
    p.push_back({0.62f, -0.6f});
    return p;
}

// Everything here is in head units and needs no rig. That lets Prepare build the hair first and
// pass it to BuildRig for the width check.
struct HairShape {
    std::vector<Poly> back;                      // behind the body (long hair, manes)
    std::vector<Poly> front;                     // over the head
    std::vector<std::pair<Vec2, Vec2>> strands;  // light streaks
};

HairShape HairFor(const FighterLook& look, int frame) {
    HairShape h;
    const float sp = look.hairSpike;
    // A shift of at most 0.075 head radii either way, fixed by the frame number.
    const float sway = (Hash(frame, 5) - 0.5f) * 0.15f;
    // The four numbers of a spike are base angle, half-width, tip angle and length. Each spike
    // also leaves a streak that stops at 65 percent of its length, so the highlight ends before
    // the tip.
    auto spikes = [&](std::vector<Poly>& out, std::initializer_list<std::array<float, 4>> list) {
        for (const auto& s : list) {
            out.push_back(Spike(s[0], s[1], s[2], s[3], sp));
            h.strands.push_back({Polar(s[0], 0.95f), Polar(s[2], 1 + s[3] * sp * 0.65f)});
        }
    };
    switch (look.hair) {
        case HairStyle::SpikyUp:
            h.front.push_back(Cap(1.1f, -28, -240));
            spikes(h.front, {{-62, 17, -66, 0.85f},
                             {-88, 17, -92, 1.15f},
                             {-114, 17, -120, 1.1f},
                             {-140, 17, -150, 0.95f},
                             {-165, 16, -178, 0.8f},
                             {168, 14, 158, 0.55f},
                             {-38, 12, -8, 0.42f}});
            break;
        case HairStyle::SweptBack:
            h.front.push_back(Cap(1.1f, -28, -240));
            // The tips lie far behind their roots, for example a base at -55 with a tip at -150,
            // and that lays the hair back. In SpikyUp the two angles are close together and the
            // spikes stand. Switching from -174 to 174 is harmless because angles are only turned
            // into points and not interpolated.
            spikes(h.front, {{-55, 18, -150, 0.45f},
                             {-80, 18, -162, 0.85f},
                             {-108, 18, -174, 1.2f},
                             {-136, 18, 174, 1.25f},
                             {-165, 16, 160, 1.0f},
                             {165, 14, 145, 0.75f},
                             {-34, 8, -20, 0.12f}});
            break;
        case HairStyle::Mohawk:
            // Has to stay the first front shape: DrawHairLayer treats entry 0 of a mohawk as the
            // shaved sides and draws it without an outline.
            h.front.push_back(Cap(1.03f, -35, -235));  // stubble, drawn faint
            spikes(h.front, {{-62, 11, -66, 0.55f},
                             {-86, 11, -90, 0.8f},
                             {-110, 11, -112, 0.9f},
                             {-134, 11, -140, 0.85f},
                             {-158, 11, -168, 0.65f},
                             {178, 10, 172, 0.45f}});
            break;
        case HairStyle::Bald:
            break;
        case HairStyle::Topknot: {
            h.front.push_back(Cap(1.06f, -30, -235));
            Poly bun;
            for (int i = 0; i < 10; ++i)
                bun.push_back(Vec2{-0.3f, -1.22f} + Polar(i * 36.0f, 0.42f));
            h.front.push_back(bun);
            const float len = 0.6f + 0.6f * sp;
            h.back.push_back({{-0.5f, -1.35f},
                              {-0.9f - 0.5f * len, -1.0f + sway},
                              {-1.2f - 0.6f * len, -0.2f + len * 0.4f + sway},
                              {-0.95f - 0.3f * len, -0.45f + sway},
                              {-0.6f, -0.95f}});
            break;
        }
        case HairStyle::ShortCrop:
            h.front.push_back(Cap(1.12f, -30, -238));
            spikes(h.front, {{-38, 11, -22, 0.16f}, {-54, 11, -42, 0.2f}, {-70, 11, -62, 0.18f}});
            break;
        case HairStyle::WildMane:
            h.front.push_back(Cap(1.14f, -26, -242));
            spikes(h.front, {{-50, 18, -42, 0.75f},
                             {-76, 18, -80, 1.05f},
                             {-102, 18, -108, 1.15f},
                             {-128, 18, -134, 1.1f},
                             {-30, 11, 0, 0.45f}});
            // These go in the back layer and are painted before the body. With a hairSpike of 1.5
            // the longest one reaches 1 + 2.0 * 1.5 = 4 head radii, which is why BuildRig takes
            // hair into account sideways.
            spikes(h.back, {{-150, 20, -160, 1.3f},
                            {-172, 20, 178, 1.5f},
                            {165, 20, 155, 1.7f},
                            {145, 20, 132, 1.9f},
                            {125, 18, 115, 2.0f},
                            {108, 16, 100, 1.9f},
                            {95, 14, 92, 1.6f}});
            break;
        case HairStyle::Ponytail: {
            h.front.push_back(Cap(1.08f, -28, -238));
            spikes(h.front, {{-40, 11, -18, 0.22f}});
            const float len = 0.7f + 0.5f * sp;
            h.back.push_back({{-0.6f, -0.75f},
                              {-1.15f, -0.55f},
                              {-1.1f - 0.9f * len, -0.1f + sway},
                              {-1.2f - 1.1f * len, 0.9f * len + sway},
                              {-1.0f - 0.6f * len, 0.35f + sway},
                              {-0.9f, 0.0f}});
            break;
        }
        case HairStyle::Long: {
            h.front.push_back(Cap(1.12f, -28, -240));
            h.front.push_back(
                {{0.1f, -0.62f}, {0.42f, -0.78f}, {0.18f, 0.2f}, {-0.05f, 0.8f}, {-0.18f, 0.05f}});
            // The length grows with hairSpike: 1 gives 2.8 head radii and 1.35 gives 3.15. Sway is
            // added to the lower points alone, so the mane moves at the ends and stays fixed to
            // the scalp.
            const float len = 1.8f + 1.0f * sp;
            h.back.push_back({{-0.1f, -1.1f},
                              {-1.1f, -0.75f},
                              {-1.4f, 0.5f},
                              {-1.5f + sway, len * 0.7f},
                              {-1.7f + sway, len},
                              {-1.15f + sway, len * 0.86f},
                              {-0.9f + sway, len * 1.02f},
                              {-0.6f + sway, len * 0.75f},
                              {-0.3f, 0.9f},
                              {0.0f, 0.2f}});
            if (sp > 1.15f) spikes(h.back, {{-150, 16, -165, 0.7f}, {175, 16, 165, 0.8f}});
            break;
        }
        case HairStyle::Bob:
            // One outline that already contains the fringe, so this style needs no Cap.
            h.front.push_back({Polar(-25, 1.13f),
                               Polar(-60, 1.15f),
                               Polar(-100, 1.16f),
                               Polar(-140, 1.16f),
                               Polar(-180, 1.15f),
                               Polar(-215, 1.12f),
                               {-0.75f, 0.95f},
                               {-0.3f, 0.92f},
                               {-0.2f, 0.2f},
                               {0.1f, -0.3f},
                               {0.55f, -0.35f},
                               {0.8f, -0.28f}});
            break;
    }
    return h;
}

void DrawHairLayer(PaintCanvas& pc, const Rig& r, const FighterLook& look,
                   const std::vector<Poly>& polys, bool faint) {
    // Covers bald heads and styles without back hair. The faint branch reads mapped[0], so it
    // relies on this test.
    if (polys.empty()) return;
    std::vector<Poly> mapped;
    mapped.reserve(polys.size());
    for (const Poly& p : polys) {
        Poly q;
        q.reserve(p.size());
        for (Vec2 v : p) q.push_back(r.Head(v.x, v.y));
        mapped.push_back(std::move(q));
    }
    Color hair = look.hairColor;
    const bool glow = look.glowEyes && look.power > 0.3f && look.hair != HairStyle::Bald;
    std::size_t first = 0;
    if (faint) {  // the mohawk's shaved sides
        // Painted flat and without ink, then skipped by the loops below through first, so that it
        // looks like stubble and not like a layer of hair.
        pc.Fill(mapped[0], WithAlpha(Mix(look.skin, hair, 0.35f), 255));
        first = 1;
    }
    // The halo, the ink and the colour are three full passes over the shapes. Finishing one shape
    // at a time would draw the outline of each spike across its neighbour.
    if (glow)
        for (std::size_t i = first; i < mapped.size(); ++i)
            pc.Fill(GrowShape(mapped[i], 3.4f), WithAlpha(look.aura, 90));
    for (std::size_t i = first; i < mapped.size(); ++i)
        pc.Fill(GrowShape(mapped[i], kInk), InkOf(hair));
    for (std::size_t i = first; i < mapped.size(); ++i) pc.Fill(mapped[i], hair);
}

// ---------------------------------------------------------------------------------------------
// Body parts.

struct Palette {
    Color skin, top, chest, armBase, sleeveColor, trousers, belt, boots, wrist;
};

Palette PaletteOf(const FighterLook& look, bool rear) {
    // The rear limbs are darkened to 78 percent, which separates them from the lead limbs in the
    // same colours.
    const float f = rear ? 0.78f : 1.0f;
    Palette p;
    p.skin = Shade(look.skin, f);
    p.top = Shade(look.topColor, f);
    const bool under = look.undershirt.a > 0;
    // An undershirt colours the chest and the bare part of the arms together. Alpha 0 means there
    // is none and skin shows instead.
    p.chest = under ? Shade(look.undershirt, f) : p.skin;
    p.armBase = under ? Shade(look.undershirt, f) : p.skin;
    p.sleeveColor = p.top;
    p.trousers = Shade(look.trousers, f);
    p.belt = Shade(look.belt, f);
    // Without boots the foot takes the skin colour, so DrawLeg can use this entry for bare feet
    // too.
    p.boots = look.boots.a > 0 ? Shade(look.boots, f) : p.skin;
    p.wrist = Shade(look.wristbands, f);
    return p;
}

void DrawHand(PaintCanvas& pc, Vec2 at, Vec2 dir, float r, Hand kind, Color skin) {
    const Vec2 n = Perp(dir);
    switch (kind) {
        case Hand::Fist:
            DrawDisc(pc, at, r, skin);
            pc.Line(at + dir * (r * 0.45f) + n * (r * 0.5f),
                    at + dir * (r * 0.45f) - n * (r * 0.5f), 1.0f, WithAlpha(InkOf(skin), 140));
            break;
        case Hand::Palm: {
            // Palm with a thumb. The thumb leaves along -n, which is upwards when the arm points
            // straight ahead.
            const Seg segs[] = {
                {at, at + dir * (r * 1.1f), r * 0.95f, r * 0.8f, skin},
                {at, at + dir * (r * 0.4f) - n * (r * 1.1f), r * 0.42f, r * 0.38f, skin}};
            DrawSegs(pc, segs);
            break;
        }
        case Hand::Open: {
            const Seg segs[] = {{at, at + dir * (r * 0.9f), r * 0.8f, r * 0.6f, skin}};
            DrawSegs(pc, segs);
            break;
        }
    }
}

// Draws shoulder to hand for limb i, 0 being the rear one. The arm is painted in full first, and
// sleeve, wristband, hand and shoulder pad then cover parts of it, so changing the order would
// bury the later pieces.
void DrawArm(PaintCanvas& pc, const Rig& r, const FighterLook& look, int i, Hand hand) {
    const Palette p = PaletteOf(look, i == 0);
    const Vec2 sh = r.shoulder[i], el = r.elbow[i], hd = r.hand[i];
    const Seg arm[] = {{sh, el, r.upperR0, r.upperR1, p.armBase},
                       {el, hd, r.foreR0, r.foreR1, p.armBase}};
    DrawSegs(pc, arm);
    if (look.sleeve > 0.01f && look.top != TopKind::Bare) {
        // Stops a full sleeve at 93 percent, about 3 pixels short of the wrist on an average arm,
        // so that the hand stays separate.
        const float t = std::min(look.sleeve, 0.93f);
        const Vec2 end = Along(sh, el, hd, t);
        std::vector<Seg> sleeve;
        // The elbow lies at 23 / 44, about 0.523 of the arm, for all builds because both bones
        // scale by height. Up to 0.52 the sleeve ends on the upper arm and one piece is enough.
        // Beyond that it needs a second piece to follow the bend.
        if (t <= 0.52f) {
            sleeve.push_back({sh, end, r.upperR0 + 1.2f, r.upperR1 + 1.6f, p.sleeveColor});
        } else {
            sleeve.push_back({sh, el, r.upperR0 + 1.0f, r.upperR1 + 1.0f, p.sleeveColor});
            sleeve.push_back({el, end, r.foreR0 + 1.0f, r.foreR1 + 1.4f, p.sleeveColor});
        }
        DrawSegs(pc, sleeve);
    }
    const Vec2 dir = Unit(hd - el);
    if (look.wristbands.a > 0) {
        const Seg band[] = {{hd - dir * (7 * r.s), hd - dir * (2.5f * r.s), r.foreR1 + 1.3f,
                             r.foreR1 + 1.3f, p.wrist}};
        DrawSegs(pc, band);
    }
    DrawHand(pc, hd, dir, r.fistR, hand, p.skin);
    if (look.top == TopKind::Armor) {  // shoulder pad, a shell over the top of the arm
        const Vec2 down = Unit(el - sh);
        const Color pad = Shade(look.accent, i == 0 ? 0.78f : 1.0f);
        const Seg shell[] = {{sh + r.up * (1.5f * r.s), sh + down * (r.upperR0 * 0.9f),
                              r.upperR0 * 1.25f, r.upperR0 * 1.05f, pad}};
        DrawSegs(pc, shell);
        const Vec2 shine = sh - down * (1.0f * r.s) + r.up * (2.0f * r.s) + r.fwd * (1.5f * r.s);
        pc.Circle({shine.x, shine.y}, r.upperR0 * 0.45f,
                  WithAlpha(Mix(pad, Hex(0xffffff), 0.6f), 160));
    }
}

void DrawLeg(PaintCanvas& pc, const Rig& r, const FighterLook& look, int i) {
    const Palette p = PaletteOf(look, i == 0);
    // Trousers are drawn 12 percent wider than the leg, except with a bodysuit, which follows the
    // limb closely.
    const float baggy = look.top == TopKind::Bodysuit ? 1.0f : 1.12f;
    const Seg leg[] = {{r.hipJoint[i], r.knee[i], r.thighR0 * baggy, r.thighR1 * baggy, p.trousers},
                       {r.knee[i], r.ankle[i], r.shinR0 * baggy, r.shinR1 * baggy, p.trousers}};
    DrawSegs(pc, leg);
    const bool boots = look.boots.a > 0;
    const Vec2 up = Unit(r.knee[i] - r.ankle[i]);
    std::vector<Seg> foot;
    if (boots) {
        // The boot shaft begins 42 percent of the way from ankle to knee, about 13 pixels up on an
        // average shin.
        const Vec2 top = r.ankle[i] + up * (Length(r.knee[i] - r.ankle[i]) * 0.42f);
        foot.push_back({top, r.ankle[i], r.shinR1 * baggy + 0.6f, r.shinR1 + 0.4f, p.boots});
    }
    foot.push_back({r.heel[i], r.toe[i], r.footR * (boots ? 1.15f : 0.95f),
                    r.footR * (boots ? 1.0f : 0.8f), p.boots});
    DrawSegs(pc, foot);
}

void DrawTorso(PaintCanvas& pc, const Rig& r, const FighterLook& look) {
    const Palette p = PaletteOf(look, false);
    const float T = r.torsoLen, w = r.waistHalf, c = r.chestHalf, s = r.shoulderHalf;
    auto P = [&](float h, float x) { return r.Torso(h, x); };

    DrawPoly(pc, SeatOutline(r), p.trousers);
    const Poly body = TorsoOutline(r);
    const bool skinTorso = look.top == TopKind::Bare || look.top == TopKind::Vest;
    const Color fill = skinTorso ? p.chest : p.top;
    DrawPoly(pc, body, fill);
    // A darker strip down the back edge that gives the trunk some roundness. It is filled before
    // the clothing, so a vest panel or chest plate can cover it.
    pc.Fill({P(1, -w + 1), P(T * 0.95f, -s * 0.88f + 1), P(T * 0.92f, -s * 0.35f),
             P(T * 0.3f, -w * 0.3f)},
            WithAlpha(Shade(fill, 0.82f), 150));
    const Color line = WithAlpha(InkOf(fill), 150);

    switch (look.top) {
        case TopKind::Gi:
        case TopKind::Tunic: {
            const Color under = look.undershirt.a > 0 ? p.chest : p.skin;
            const Poly v = {P(T + 1, -1.5f), P(T + 1, 6), P(T * 0.55f, 4)};
            pc.Fill(v, under);
            pc.Line(P(T + 1, 6.5f), P(T * 0.5f, 3.5f), 2.2f, Shade(p.top, 0.72f));
            pc.Line(P(T + 1, -2), P(T * 0.55f, 4), 1.6f, Shade(p.top, 0.8f));
            break;
        }
        case TopKind::Vest: {
            // Chest lines belong to bare skin and are left out when an undershirt covers it.
            if (look.undershirt.a == 0) {
                pc.Line(P(T * 0.62f, 1), P(T * 0.66f, c * 0.9f), 1.3f, line);
                pc.Line(P(T * 0.32f, 2), P(T * 0.32f, c * 0.7f), 1.1f, line);
            }
            const Poly panel = {P(0, -w - 0.5f),
                                P(T * 0.25f, -w * 1.02f - 0.5f),
                                P(T * 0.6f, -c * 0.9f - 0.5f),
                                P(T * 0.95f, -s * 0.9f - 0.5f),
                                P(T + 1, -5.5f),
                                P(T + 1, 1),
                                P(T * 0.5f, 1),
                                P(0, 0)};
            DrawPoly(pc, panel, p.top);
            const Poly lapel = {P(T + 1, 3),         P(T * 0.97f, s * 0.8f),
                                P(T * 0.75f, c + 2), P(T * 0.45f, c * 0.95f + 2),
                                P(0, w + 1),         P(0, w - 3),
                                P(T * 0.5f, c - 2),  P(T * 0.8f, c - 2)};
            // Falls back to the vest's own colour when the look names no accent, so the lapel does
            // not vanish.
            DrawPoly(pc, lapel, look.accent.a > 0 ? look.accent : p.top);
            break;
        }
        case TopKind::Bare:
            pc.Line(P(T * 0.62f, -1), P(T * 0.68f, c * 0.95f), 1.4f, line);
            pc.Line(P(T * 0.45f, 1), P(T * 0.44f, c * 0.75f), 1.1f, line);
            pc.Line(P(T * 0.28f, 1), P(T * 0.27f, c * 0.7f), 1.1f, line);
            pc.Line(P(T * 0.62f, 2), P(T * 0.08f, 2), 1.0f, WithAlpha(InkOf(fill), 90));
            break;
        case TopKind::Armor: {
            const Poly plate = {P(T * 0.38f, -c * 0.85f),
                                P(T * 0.35f, c * 0.95f + 2),
                                P(T * 0.75f, c + 2.5f),
                                P(T * 0.98f, s * 0.8f),
                                P(T + 1, -5),
                                P(T * 0.95f, -s * 0.88f)};
            DrawPoly(pc, plate, look.accent);
            pc.Line(P(T * 0.62f, -c * 0.5f), P(T * 0.6f, c * 0.9f), 1.2f,
                    WithAlpha(InkOf(look.accent), 120));
            break;
        }
        case TopKind::Bodysuit:
            pc.Line(P(T + 1, -3), P(T + 1, 4), 3.0f,
                    look.undershirt.a > 0 ? p.chest : Shade(p.top, 0.7f));
            break;
    }

    // Emblems follow the switch on the top so that they lie over vest, plate or cloth. They are
    // placed forward of the spine, as the figure is seen partly from the side.
    const Color ec = look.emblemColor;
    switch (look.emblem) {
        case Emblem::None:
            break;
        case Emblem::Circle: {
            const Vec2 at = P(T * 0.68f, c * 0.45f);
            DrawDisc(pc, at, 4.2f * r.s, ec);
            pc.Line(at - r.up * (2.2f * r.s), at + r.up * (2.2f * r.s), 1.3f, InkOf(ec));
            break;
        }
        case Emblem::Sash:
            DrawSegs(pc, std::array{Seg{P(T * 0.95f, s * 0.5f), P(T * 0.1f, -w), 2.6f, 2.6f, ec}});
            break;
        case Emblem::Stripes:
            for (float h : {0.55f, 0.72f})
                pc.Line(P(T * h, -c * 0.82f), P(T * h, c * 0.95f), 2.6f, ec);
            break;
        case Emblem::Diamond: {
            const Vec2 at = P(T * 0.66f, c * 0.4f);
            const float d = 5.0f * r.s;
            DrawPoly(
                pc,
                {at - r.up * d, at + r.fwd * (d * 0.7f), at + r.up * d, at - r.fwd * (d * 0.7f)},
                ec);
            break;
        }
    }
}

// Called after both legs, so the skirt falls over the thighs and the belt hides the seam between
// torso and seat.
void DrawWaist(PaintCanvas& pc, const Rig& r, const FighterLook& look, int frame) {
    const Palette p = PaletteOf(look, false);
    const float w = r.waistHalf;
    auto P = [&](float h, float x) { return r.Torso(h, x); };
    if (look.top == TopKind::Tunic) {
        const float sway = (Hash(frame, 2) - 0.5f) * 2;
        DrawPoly(pc,
                 {P(1.5f, -w - 1), P(1.5f, w + 1), P(-24 * r.s, w + 8 + sway), P(-27 * r.s, 0),
                  P(-24 * r.s, -w - 7 - sway)},
                 p.top);
    } else if (look.top == TopKind::Gi) {
        DrawPoly(pc, {P(1.5f, -w - 1), P(1.5f, w + 1.5f), P(-8, w + 3), P(-8, -w - 2.5f)}, p.top);
    }
    const Seg belt[] = {{P(1, -w - 1), P(1, w + 1.5f), 2.7f * r.s, 2.7f * r.s, p.belt}};
    DrawSegs(pc, belt);
    const Vec2 knot = P(1, w * 0.55f);
    // Suits get a lightened buckle. The other tops get a knot with two tails that move in opposite
    // directions by up to 1.5 pixels.
    if (look.top == TopKind::Armor || look.top == TopKind::Bodysuit) {
        DrawDisc(pc, knot, 2.6f * r.s, Mix(p.belt, Hex(0xffffff), 0.3f));
    } else {
        const float flap = (Hash(frame, 9) - 0.5f) * 3;
        const Seg tails[] = {{knot, P(-11 * r.s, w * 0.75f + flap), 1.6f * r.s, 1.3f * r.s, p.belt},
                             {knot, P(-9 * r.s, w * 0.2f - flap), 1.6f * r.s, 1.3f * r.s, p.belt}};
        DrawSegs(pc, tails);
        DrawDisc(pc, knot, 2.4f * r.s, p.belt);
    }
}

void DrawFace(PaintCanvas& pc, const Rig& r, const FighterLook& look, Face face) {
    const Color skin = look.skin;
    const Color ink = InkOf(skin);
    auto H = [&](float x, float y) { return r.Head(x, y); };
    const float R = r.headR;
    // Ear
    const Vec2 ear = H(-0.12f, 0.14f);
    pc.Circle({ear.x, ear.y}, R * 0.19f, Shade(skin, 0.8f));
    pc.Circle({ear.x + 0.3f, ear.y}, R * 0.12f, Shade(skin, 0.95f));
    // A bald look still carries a hairColor, but the brow is then taken from the skin.
    const Color brow = InkOf(look.hair == HairStyle::Bald ? skin : look.hairColor);
    const Vec2 eyeA = H(0.42f, -0.02f), eyeB = H(0.72f, 0.02f);
    switch (face) {
        case Face::Calm:
        case Face::Shout: {
            if (look.glowEyes) {
                pc.Line(eyeA, eyeB, R * 0.34f, WithAlpha(look.aura, 110));
                pc.Line(eyeA, eyeB, R * 0.18f, Mix(look.aura, Hex(0xffffff), 0.7f));
            } else {
                pc.Line(eyeA, eyeB, R * 0.2f, Hex(0xffffff));
                const Vec2 pupil = H(0.64f, 0.0f);
                pc.Circle({pupil.x, pupil.y}, R * 0.1f, Hex(0x141018));
            }
            break;
        }
        case Face::Pain:
            pc.Line(H(0.4f, -0.1f), H(0.7f, 0.02f), R * 0.09f, ink);
            pc.Line(H(0.4f, 0.1f), H(0.7f, 0.02f), R * 0.09f, ink);
            break;
        case Face::Shut:
            pc.Line(H(0.42f, 0.04f), H(0.72f, 0.06f), R * 0.08f, ink);
            break;
    }
    // Brow: angled down towards the nose, a fighter's frown.
    const float lift = face == Face::Pain ? -0.08f : 0.0f;
    pc.Line(H(0.3f, -0.27f + lift), H(0.84f, -0.14f), R * 0.13f, brow);
    switch (face) {
        case Face::Shout:
        case Face::Pain: {
            const Vec2 m = H(0.72f, 0.56f);
            pc.Circle({m.x, m.y}, R * 0.17f, Hex(0x3a0e14));
            break;
        }
        default:
            pc.Line(H(0.6f, 0.56f), H(0.86f, 0.5f), R * 0.07f, ink);
            break;
    }
}

void DrawHead(PaintCanvas& pc, const Rig& r, const FighterLook& look, Face face, int frame,
              const HairShape& hair) {
    const Color skin = look.skin;
    auto H = [&](float x, float y) { return r.Head(x, y); };
    const float R = r.headR;
    // Neck, skull, jaw, nose: ink first for all, then skin, so they read as one head.
    const Vec2 neckA = r.neck - r.up * (3 * r.s), neckB = H(-0.1f, 0.5f);
    const float neckR = 4.4f * r.s * (0.7f + 0.3f * look.build.bulk);
    const Vec2 jaw = H(0.32f, 0.36f);
    const Poly nose = {H(0.9f, -0.12f), H(1.16f, 0.2f), H(0.92f, 0.28f)};
    const Color ink = InkOf(skin);
    Taper(pc, neckA, neckB, neckR + kInk, neckR + kInk, ink);
    pc.Circle({r.headC.x, r.headC.y}, R + kInk, ink);
    pc.Circle({jaw.x, jaw.y}, R * 0.66f + kInk, ink);
    pc.Fill(GrowShape(nose, kInk), ink);
    Taper(pc, neckA, neckB, neckR, neckR, Shade(skin, 0.88f));
    pc.Circle({r.headC.x, r.headC.y}, R, skin);
    pc.Circle({jaw.x, jaw.y}, R * 0.66f, skin);
    pc.Fill(nose, skin);

    // The beard is painted before the face, so the mouth remains visible on top of it.
    if (look.extra == Extra::Beard) {
        DrawPoly(pc,
                 {H(-0.1f, 0.3f), H(0.3f, 0.6f), H(0.95f, 0.62f), H(0.98f, 0.9f), H(0.7f, 1.4f),
                  H(0.3f, 1.55f), H(0.0f, 1.1f)},
                 look.extraColor);
    }
    DrawFace(pc, r, look, face);
    if (look.hair == HairStyle::Bald) {
        const Vec2 shine = H(-0.15f, -0.62f);
        pc.Ellipse({shine.x, shine.y}, R * 0.28f, R * 0.14f, Hex(0xffffff, 90));
    }
    DrawHairLayer(pc, r, look, hair.front, look.hair == HairStyle::Mohawk);
    const Color streak = WithAlpha(Mix(look.hairColor, Hex(0xffffff), 0.4f), 150);
    for (const auto& [a, b] : hair.strands) pc.Line(H(a.x, a.y), H(b.x, b.y), 1.3f, streak);

    // Horns borrow hairSpike as a size control: 1.3 gives 1.14 and 1.7 gives 1.26.
    const float hornScale = 0.75f + 0.3f * look.hairSpike;
    switch (look.extra) {
        case Extra::Headband: {
            const float wave = (Hash(frame, 4) - 0.5f) * 0.3f;
            const Seg band[] = {
                {H(-1.0f, -0.3f), H(0.9f, -0.52f), R * 0.15f, R * 0.15f, look.extraColor},
                {H(-1.0f, -0.3f), H(-2.3f, -0.15f + wave), R * 0.12f, R * 0.07f, look.extraColor},
                {H(-1.0f, -0.3f), H(-2.1f, 0.3f - wave), R * 0.12f, R * 0.07f, look.extraColor}};
            DrawSegs(pc, band);
            break;
        }
        case Extra::Horns:
            // Crescent horns rising from the crown and sweeping back; the far one darker.
            for (int side = 0; side < 2; ++side) {
                const float dx = side == 1 ? 0.25f : -0.15f;
                const float k = hornScale * (side == 1 ? 1.0f : 0.85f);
                DrawPoly(pc,
                         {H(dx + 0.3f, -0.8f), H(dx + 0.35f, -0.8f - 0.55f * k),
                          H(dx + 0.05f, -0.8f - 1.0f * k), H(dx - 0.55f, -0.8f - 1.25f * k),
                          H(dx - 0.2f, -0.8f - 0.75f * k), H(dx - 0.15f, -0.9f)},
                         side == 1 ? look.extraColor : Shade(look.extraColor, 0.72f));
            }
            break;
        case Extra::Earrings:
            DrawDisc(pc, H(-0.2f, 0.48f), R * 0.13f, look.extraColor);
            break;
        default:
            break;
    }
}

void DrawBehind(PaintCanvas& pc, const Rig& r, const FighterLook& look, int frame,
                const HairShape& hair) {
    // A swing of up to 3 pixels either way that is shared by the cape hem and the scarf tail.
    const float wave = (Hash(frame, 12) - 0.5f) * 6 * r.s;
    if (look.extra == Extra::Cape) {
        // The hem is held above this height so that the cape does not run out of the frame when
        // the hip is low.
        const float floor = static_cast<float>(kFighterFramePx.h) - 6;
        const Vec2 back = r.neck - r.fwd * (r.shoulderHalf * 0.8f);
        const Vec2 low = r.hip - r.fwd * (22 * r.s) - r.up * (30 * r.s);
        DrawPoly(pc,
                 {r.neck + r.fwd * 3, back, Vec2{low.x - 8 * r.s + wave, std::min(low.y, floor)},
                  Vec2{low.x + 14 * r.s, std::min(low.y + 4 * r.s, floor)}, r.hip},
                 Shade(look.extraColor, 0.85f));
    }
    // Only the trailing end is drawn here, behind the body. PaintFighterFrame adds the ring around
    // the neck later, on top of the torso.
    if (look.extra == Extra::Scarf) {
        const Vec2 a = r.neck - r.fwd * (3 * r.s);
        const Seg tail[] = {{a, a - r.fwd * (16 * r.s) - r.up * (4 * r.s) + Vec2{0, wave},
                             3.2f * r.s, 2.4f * r.s, Shade(look.extraColor, 0.85f)}};
        DrawSegs(pc, tail);
    }
    DrawHairLayer(pc, r, look, hair.back, false);
}

void DrawFx(PaintCanvas& pc, const Rig& r, const FighterLook& look, const Key& k) {
    const float size = k.fxSize * r.s;
    switch (k.fx) {
        case Fx::None:
            break;
        case Fx::PalmGlow:
            // The light sits 6 pixels beyond the hand along the forearm. StrikePoint uses the same
            // distance, so a shot placed there starts in the middle of the glow.
            Glow(pc, r.hand[1] + Unit(r.hand[1] - r.elbow[1]) * (6 * r.s), size, look.shot, 1);
            break;
        case Fx::CupBall:
            Glow(pc, Mid(r.hand[0], r.hand[1]) + r.fwd * (3 * r.s), size, look.shot, 1);
            break;
        case Fx::TwinGlow: {
            const Vec2 c = Mid(r.hand[0], r.hand[1]) + r.fwd * (8 * r.s);
            for (int i = 0; i < 6; ++i) {
                const Vec2 d = Dir(i * 60.0f + 15);
                pc.Line(c, c + d * (size * 1.35f), 2.0f, WithAlpha(look.shot, 160));
            }
            Glow(pc, c, size, look.shot, 1);
            break;
        }
    }
}

// Gives the point of contact or release for a frame. The cross and the uppercut are thrown with
// the rear hand, index 0, and the energy attacks use the centre of their glow. Poses that do not
// strike still get the lead hand, so the result is defined for them too.
Vec2 StrikePoint(const Rig& r, Pose pose, const Key& k) {
    switch (pose) {
        case Pose::Punch2:
        case Pose::Punch3:
            return r.hand[0];
        case Pose::SubAttack2:
            // The offsets 3 and 8 match those in DrawFx for CupBall and TwinGlow.
            return Mid(r.hand[0], r.hand[1]) + r.fwd * (k.fx == Fx::CupBall ? 3 * r.s : 8 * r.s);
        case Pose::SubAttack1:
        case Pose::KiShot:
            return r.hand[1] + Unit(r.hand[1] - r.elbow[1]) * (6 * r.s);
        default:
            return r.hand[1];
    }
}

// Everything one frame needs, worked out once for painting and for the strike point alike.
struct Frame {
    // Points into the constant pose tables, so it needs no cleanup and outlives the frame.
    const Key* key;
    int index;
    HairShape hair;
    Rig rig;
};

// The order matters: the wrapped index chooses both key and hair sway, and BuildRig needs the
// finished hair to keep it inside the frame.
Frame Prepare(const FighterLook& look, Pose pose, int frame) {
    const int n = PoseFrameCount(pose);
    const int f = ((frame % n) + n) % n;
    Frame fr{&KeyFor(pose, f), f, HairFor(look, f), {}};
    // Hair, horns and headband tails also have to stay inside the frame.
    std::vector<Poly> head = fr.hair.front;
    head.insert(head.end(), fr.hair.back.begin(), fr.hair.back.end());
    if (look.extra == Extra::Horns) head.push_back({{-0.8f, -2.3f}, {0.9f, -1.6f}});
    if (look.extra == Extra::Headband) head.push_back({{-2.4f, 0.0f}});
    fr.rig = BuildRig(look, *fr.key, head);
    return fr;
}

}  // namespace

std::shared_ptr<Image> PaintFighterFrame(const FighterLook& look, Pose pose, int frame) {
    PaintCanvas pc(0, 0, kFighterFramePx.w, kFighterFramePx.h);
    const Frame fr = Prepare(look, pose, frame);
    const Key& k = *fr.key;
    const Rig& r = fr.rig;
    const int f = fr.index;
    const HairShape& hair = fr.hair;

    if (pose == Pose::Charge) {
        // A charging fighter gets an aura at any power, from 0.65 of full strength up to 1.
        PaintAura(pc, r, look, 0.65f + 0.35f * look.power, f, true);
    } else if (look.power >= 0.3f && pose != Pose::Down && pose != Pose::Defeated &&
               pose != Pose::FlyBack) {
        // Grows from 0.1 at a power of 0.3 to 0.66 at full power, so the resting glow stays
        // fainter than that of a charge.
        PaintAura(pc, r, look, 0.1f + (look.power - 0.3f) * 0.8f, f, false);
    }
    // From here on, later calls cover earlier ones, and the sequence is what creates depth: back
    // hair, rear arm and leg, torso, lead leg, waist, head, lead arm.
    DrawBehind(pc, r, look, f, hair);
    DrawArm(pc, r, look, 0, k.bHand);
    DrawLeg(pc, r, look, 0);
    DrawTorso(pc, r, look);
    DrawLeg(pc, r, look, 1);
    DrawWaist(pc, r, look, f);
    if (look.extra == Extra::Scarf) {
        const Seg ring[] = {{r.neck - r.fwd * (4 * r.s), r.neck + r.fwd * (5 * r.s), 3.6f * r.s,
                             3.6f * r.s, look.extraColor}};
        DrawSegs(pc, ring);
    }
    DrawHead(pc, r, look, k.face, f, hair);
    // Comes after the head so that a raised guard passes in front of the face. The hand effects
    // follow, since they shine over both hands.
    DrawArm(pc, r, look, 1, k.fHand);
    DrawFx(pc, r, look, k);
    auto img = std::make_shared<Image>(kFighterFramePx.w, kFighterFramePx.h);
    pc.DrawOnto(*img);
    return img;
}

// The result is in the pixels of the painted frame and includes the sideways shift that BuildRig
// may apply for wide bodies or hair. It therefore has to be asked for with the same look, pose and
// frame that were painted.
Vec2 StrikePointPx(const FighterLook& look, Pose pose, int frame) {
    const Frame fr = Prepare(look, pose, frame);
    return StrikePoint(fr.rig, pose, *fr.key);
}

}  // namespace content
