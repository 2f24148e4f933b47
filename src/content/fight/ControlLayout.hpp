#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/art/HudIconPainter.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Painter.hpp"

namespace ember::game {
class SavedProgress;
}

namespace content {

// The fight's on-screen controls, in the order they are built (later ones draw on top).
enum class FightControl {
    Left,
    Right,
    Punch,
    Block,
    SubAttack1,
    SubAttack2,
    Charge,
    Teleport,
    Pause,
};
inline constexpr std::size_t kFightControlCount = 9;

// Where a control sits: its centre on the canvas and the side of its square.
struct ControlPlace {
    ember::Vec2 centre;
    float size = 0;
    friend bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

// How a control looks and where it sits until the player moves it.
struct ControlLook {
    const char* object;  // the button's object name
    const char* key;     // its part of the store keys, "ctl.<key>.x"
    const char* title;   // what the layout editor calls it
    HudIcon icon;
    const char* label;   // shown when there is no icon
    ember::Color color;  // alpha from the layout's opacity
    ControlPlace home;
};

const ControlLook& LookOf(FightControl control);

// The player's arrangement of the fight's controls, kept in the store: "ctl.<key>.x" and
// "ctl.<key>.y" (the centre in canvas pixels) and "ctl.<key>.size" for each control, and
// "ctlOpacity" for all of them. Read back clamped, so an old or tampered store never puts a
// control off the canvas or at a size nobody can press; a missing key reads as the default.
class ControlLayout {
  public:
    static constexpr float kMinSize = 48, kMaxSize = 260;
    // Alpha of the action buttons; the pause button stays a little more solid.
    static constexpr int kMinOpacity = 51, kMaxOpacity = 255, kDefaultOpacity = 150;
    static constexpr int kPauseOpacityLift = 50;

    static ControlLayout Default();
    static ControlLayout Read(const ember::game::SavedProgress& progress);
    // Writes every key (not yet saved), so the store holds the whole layout as shown.
    void Write(ember::game::SavedProgress& progress) const;

    // Whole pixels, size within its bounds, the square wholly on the canvas.
    static ControlPlace Clamped(ControlPlace place);
    static int ClampedOpacity(int alpha);

    const ControlPlace& Place(FightControl c) const { return places_[Index(c)]; }
    void SetPlace(FightControl c, ControlPlace place) { places_[Index(c)] = Clamped(place); }
    ember::Rect RectOf(FightControl c) const;

    int Opacity() const { return opacity_; }
    void SetOpacity(int alpha) { opacity_ = ClampedOpacity(alpha); }
    // The control's colour at this layout's opacity.
    ember::Color ColorOf(FightControl c) const;

    static std::string Key(FightControl c, const char* field);  // "ctl.punch.x"
    static constexpr const char* kOpacityKey = "ctlOpacity";

    friend bool operator==(const ControlLayout&, const ControlLayout&) = default;

  private:
    static std::size_t Index(FightControl c) { return static_cast<std::size_t>(c); }
    std::array<ControlPlace, kFightControlCount> places_{};
    int opacity_ = kDefaultOpacity;
};

}  // namespace content
