#include "content/fight/FightControls.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "content/art/HudIconPainter.hpp"
#include "content/fight/FightWidgets.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/match/GameManager.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;
using game::GameManager;

namespace {

using Forwarder = void (GameManager::*)();

// Thumb-sized: the move buttons about 1.5 cm on a phone held sideways.
constexpr float kMoveSize = 150;
constexpr float kPunchSize = 170;
constexpr float kSkillSize = 96;
constexpr Vec2 kPunchCentre{1180, 626};

// Every control sits in the strip below the fighters' feet (the camera keeps the floor line
// above it), so none covers a fighter wherever the pair stands. The right thumb rests on the
// punch; block and charge sit beside it, the specials and the teleport in the row above.
constexpr Vec2 kBlockCentre{1030, 668};
constexpr Vec2 kChargeCentre{920, 668};
constexpr Vec2 kSubAttack1Centre{985, 572};
constexpr Vec2 kSubAttack2Centre{875, 572};
constexpr Vec2 kTeleportCentre{765, 572};

constexpr Rect Disc(Vec2 centre, float size) {
    return {centre.x - size / 2, centre.y - size / 2, size, size};
}

struct Control {
    const char* name;
    HudIcon icon;
    const char* label;  // shown when there is no icon
    Rect rect;
    Color color;
    Forwarder press;
    Forwarder release;  // nullptr when letting go does nothing
};

// Semi-transparent, so a fighter at the edge of the stage still shows through.
constexpr std::uint8_t kAlpha = 150;

// The handle, not the director itself: a release may come after the scene has gone.
std::function<void()> Forward(ComponentRef<GameManager> director, Forwarder op) {
    if (!op) return {};
    return [director, op] {
        if (GameManager* gm = director.Get()) (gm->*op)();
    };
}

// Icons are the same on every visit of the scene: paint each size once, for every world.
std::shared_ptr<Image> CachedIcon(HudIcon icon, int px) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<Image>> cache;
    const std::lock_guard lock(mutex);
    auto& image = cache[{static_cast<int>(icon), px}];
    if (!image) image = PaintHudIcon(icon, px);
    return image;
}

UiButton& AddControl(World& world, GameObject& root, const Control& c,
                     ComponentRef<GameManager> director) {
    auto& b = AddWidget<UiButton>(world, c.name, c.rect, &root);
    b.SetBaseColor(c.color);
    b.cornerRadius = c.rect.w / 2;
    b.pressedInset = 7;
    // The icon is painted at the size it is drawn: about 60% of the button.
    const int iconPx = static_cast<int>(std::lround(c.rect.w * 0.6f));
    b.image = CachedIcon(c.icon, iconPx);
    b.imagePadding = (c.rect.w - static_cast<float>(iconPx)) / 2;
    if (!b.image) {
        b.label = c.label;
        b.labelSize = c.rect.w * 0.2f;
    }
    b.onPress = Forward(director, c.press);
    b.onRelease = Forward(director, c.release);
    return b;
}

void AddTeleportTimer(World& world, UiButton& teleport, GameManager& director) {
    auto& timer = AddText(world, "TeleportTimerText", &teleport.gameObject(),
                          {0, 0, teleport.rect.w, teleport.rect.h}, "", 52, TextAlign::Center);
    timer.gameObject().SetActive(false);  // shown only while the teleport cools down
    director.teleportTimerText = RefTo(timer);
}

}  // namespace

void BuildFightControls(World& world, GameObject& root, GameManager& director) {
    const auto gm = RefTo(director);
    const float moveTop = Canvas::kHeight - 16 - kMoveSize;
    const std::array<Control, 8> controls = {{
        {"LeftButton",
         HudIcon::Left,
         "<",
         {32, moveTop, kMoveSize, kMoveSize},
         {70, 82, 108, kAlpha},
         &GameManager::LeftMoveButton,
         &GameManager::LeftMoveButtonCancel},
        {"RightButton",
         HudIcon::Right,
         ">",
         {200, moveTop, kMoveSize, kMoveSize},
         {70, 82, 108, kAlpha},
         &GameManager::RightMoveButton,
         &GameManager::RightMoveButtonCancel},
        {"PunchButton",
         HudIcon::Punch,
         "PUNCH",
         Disc(kPunchCentre, kPunchSize),
         {210, 70, 46, kAlpha},
         &GameManager::PunchPress,
         nullptr},
        {"BlockButton",
         HudIcon::Block,
         "BLOCK",
         Disc(kBlockCentre, kSkillSize),
         {70, 112, 176, kAlpha},
         &GameManager::BlockPress,
         &GameManager::BlockUp},
        {"SubAttack1Button",
         HudIcon::SmallOrb,
         "SP 1",
         Disc(kSubAttack1Centre, kSkillSize),
         {36, 150, 204, kAlpha},
         &GameManager::SubAttack1Press,
         nullptr},
        {"SubAttack2Button",
         HudIcon::BigBeam,
         "SP 2",
         Disc(kSubAttack2Centre, kSkillSize),
         {138, 72, 196, kAlpha},
         &GameManager::SubAttack2Press,
         nullptr},
        {"ChargeButton",
         HudIcon::Charge,
         "CHARGE",
         Disc(kChargeCentre, kSkillSize),
         {214, 164, 36, kAlpha},
         &GameManager::ChargePress,
         &GameManager::ChargeUp},
        {"TeleportButton",
         HudIcon::Teleport,
         "WARP",
         Disc(kTeleportCentre, kSkillSize),
         {46, 168, 126, kAlpha},
         &GameManager::TeleportPress,
         &GameManager::TeleportUp},
    }};
    std::array<UiButton*, controls.size()> b{};
    for (std::size_t i = 0; i < controls.size(); ++i)
        b[i] = &AddControl(world, root, controls[i], gm);
    auto& [left, right, punch, block, sub1, sub2, charge, teleport] = b;

    // E, C, T, F, G and V stay unbound: the hero reads those keys itself.
    left->BindKey(Key::Left);
    left->BindKey(Key::A);
    right->BindKey(Key::Right);
    right->BindKey(Key::D);

    left->BindPadButton(GamepadButton::DpadLeft);
    left->BindPadAxis(GamepadAxis::LeftX, -1);
    right->BindPadButton(GamepadButton::DpadRight);
    right->BindPadAxis(GamepadAxis::LeftX, +1);
    punch->BindPadButton(GamepadButton::South);
    block->BindPadButton(GamepadButton::East);
    charge->BindPadButton(GamepadButton::West);
    sub1->BindPadButton(GamepadButton::North);
    sub2->BindPadButton(GamepadButton::RightShoulder);
    teleport->BindPadButton(GamepadButton::LeftShoulder);

    director.teleportButton = RefTo(*teleport);
    AddTeleportTimer(world, *teleport, director);

    // The pause box's own controls resume; the keys toggle, as a phone's Back key does.
    UiButton& pause = AddControl(world, root,
                                 {"PauseButton",
                                  HudIcon::Pause,
                                  "II",
                                  {608, 26, 64, 64},
                                  {40, 44, 58, 200},
                                  &GameManager::TogglePause,
                                  nullptr},
                                 gm);
    pause.BindKey(Key::Escape);
    pause.BindKey(Key::AppBack);
    pause.BindPadButton(GamepadButton::Start);
}

}  // namespace content
