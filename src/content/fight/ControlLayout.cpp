#include "content/fight/ControlLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.hpp"
#include "game/data/SavedProgress.hpp"

namespace content {

using namespace ember;

namespace {

// Thumb-sized: the move buttons about 1.5 cm on a phone held sideways, punch the biggest.
constexpr float kMoveSize = 150;
constexpr float kPunchSize = 170;
constexpr float kSkillSize = 96;
constexpr float kMoveY = Canvas::kHeight - 16 - kMoveSize / 2;

// Every control sits in the strip below the fighters' feet (the camera keeps the floor line
// above it), so none covers a fighter wherever the pair stands. The right thumb rests on the
// punch; block and charge sit beside it, the specials and the teleport in the row above.
constexpr std::array<ControlLook, kFightControlCount> kLooks = {{
    {"LeftButton",
     "left",
     "Move left",
     HudIcon::Left,
     "<",
     {70, 82, 108, 255},
     {{107, kMoveY}, kMoveSize}},
    {"RightButton",
     "right",
     "Move right",
     HudIcon::Right,
     ">",
     {70, 82, 108, 255},
     {{275, kMoveY}, kMoveSize}},
    {"PunchButton",
     "punch",
     "Punch",
     HudIcon::Punch,
     "PUNCH",
     {210, 70, 46, 255},
     {{1180, 626}, kPunchSize}},
    {"BlockButton",
     "block",
     "Block",
     HudIcon::Block,
     "BLOCK",
     {70, 112, 176, 255},
     {{1030, 668}, kSkillSize}},
    {"SubAttack1Button",
     "special1",
     "Special 1",
     HudIcon::SmallOrb,
     "SP 1",
     {36, 150, 204, 255},
     {{985, 572}, kSkillSize}},
    {"SubAttack2Button",
     "special2",
     "Special 2",
     HudIcon::BigBeam,
     "SP 2",
     {138, 72, 196, 255},
     {{875, 572}, kSkillSize}},
    {"ChargeButton",
     "charge",
     "Charge",
     HudIcon::Charge,
     "CHARGE",
     {214, 164, 36, 255},
     {{920, 668}, kSkillSize}},
    {"TeleportButton",
     "teleport",
     "Teleport",
     HudIcon::Teleport,
     "WARP",
     {46, 168, 126, 255},
     {{765, 572}, kSkillSize}},
    {"PauseButton", "pause", "Pause", HudIcon::Pause, "II", {40, 44, 58, 255}, {{640, 58}, 64}},
}};

constexpr FightControl ControlAt(std::size_t i) {
    return static_cast<FightControl>(i);
}

// A stored whole number, or the fallback when the key is missing.
int Stored(const game::SavedProgress& progress, const std::string& key, int fallback) {
    return progress.HasKey(key) ? progress.GetInt(key) : fallback;
}

}  // namespace

const ControlLook& LookOf(FightControl control) {
    return kLooks[static_cast<std::size_t>(control)];
}

ControlLayout ControlLayout::Default() {
    ControlLayout layout;
    for (std::size_t i = 0; i < kFightControlCount; ++i) layout.places_[i] = kLooks[i].home;
    return layout;
}

std::string ControlLayout::Key(FightControl c, const char* field) {
    return std::string("ctl.") + LookOf(c).key + "." + field;
}

ControlPlace ControlLayout::Clamped(ControlPlace p) {
    // NaN fails every comparison: take the smallest size rather than pass it on.
    const float size =
        std::isnan(p.size) ? kMinSize : std::clamp(std::round(p.size), kMinSize, kMaxSize);
    const float half = size / 2;
    const auto axis = [half](float v, float extent) {
        if (std::isnan(v)) v = extent / 2;
        return std::clamp(std::round(v - half) + half, half, extent - half);
    };
    return {{axis(p.centre.x, Canvas::kWidth), axis(p.centre.y, Canvas::kHeight)}, size};
}

int ControlLayout::ClampedOpacity(int alpha) {
    return std::clamp(alpha, kMinOpacity, kMaxOpacity);
}

ControlLayout ControlLayout::Read(const game::SavedProgress& progress) {
    ControlLayout layout = Default();
    for (std::size_t i = 0; i < kFightControlCount; ++i) {
        const FightControl c = ControlAt(i);
        const ControlPlace home = kLooks[i].home;
        // Read as float from the start: a huge stored value must not overflow on the way.
        const auto read = [&](const char* field, float fallback) {
            return static_cast<float>(Stored(progress, Key(c, field), static_cast<int>(fallback)));
        };
        layout.SetPlace(
            c, {{read("x", home.centre.x), read("y", home.centre.y)}, read("size", home.size)});
    }
    layout.SetOpacity(Stored(progress, kOpacityKey, kDefaultOpacity));
    return layout;
}

void ControlLayout::Write(game::SavedProgress& progress) const {
    for (std::size_t i = 0; i < kFightControlCount; ++i) {
        const FightControl c = ControlAt(i);
        const ControlPlace& p = places_[i];
        progress.SetInt(Key(c, "x"), static_cast<int>(p.centre.x));
        progress.SetInt(Key(c, "y"), static_cast<int>(p.centre.y));
        progress.SetInt(Key(c, "size"), static_cast<int>(p.size));
    }
    progress.SetInt(kOpacityKey, opacity_);
}

Rect ControlLayout::RectOf(FightControl c) const {
    const ControlPlace& p = Place(c);
    return {p.centre.x - p.size / 2, p.centre.y - p.size / 2, p.size, p.size};
}

Color ControlLayout::ColorOf(FightControl c) const {
    Color color = LookOf(c).color;
    const int alpha =
        c == FightControl::Pause ? std::min(255, opacity_ + kPauseOpacityLift) : opacity_;
    color.a = static_cast<std::uint8_t>(alpha);
    return color;
}

}  // namespace content
