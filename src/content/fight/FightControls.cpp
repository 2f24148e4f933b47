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
#include "game/data/GameState.hpp"
#include "game/match/GameManager.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;
using game::GameManager;

namespace {

using Forwarder = void (GameManager::*)();

// What each control does: the director's forwarder on press and on release (nullptr when
// letting go does nothing), in FightControl order.
struct Action {
    Forwarder press;
    Forwarder release;
};
constexpr std::array<Action, kFightControlCount> kActions = {{
    {&GameManager::LeftMoveButton, &GameManager::LeftMoveButtonCancel},
    {&GameManager::RightMoveButton, &GameManager::RightMoveButtonCancel},
    {&GameManager::PunchPress, nullptr},
    {&GameManager::BlockPress, &GameManager::BlockUp},
    {&GameManager::SubAttack1Press, nullptr},
    {&GameManager::SubAttack2Press, nullptr},
    {&GameManager::ChargePress, &GameManager::ChargeUp},
    {&GameManager::TeleportPress, &GameManager::TeleportUp},
    {&GameManager::TogglePause, nullptr},
}};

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

void AddTeleportTimer(World& world, UiButton& teleport, GameManager& director) {
    auto& timer =
        AddText(world, "TeleportTimerText", &teleport.gameObject(),
                {0, 0, teleport.rect.w, teleport.rect.h}, "",
                52 * teleport.rect.w / LookOf(FightControl::Teleport).home.size, TextAlign::Center);
    timer.gameObject().SetActive(false);  // shown only while the teleport cools down
    director.teleportTimerText = RefTo(timer);
}

}  // namespace

void BuildFightControls(World& world, GameObject& root, GameManager& director) {
    const auto gm = RefTo(director);
    const ControlLayout layout = ControlLayout::Read(game::GameState::Of(world).progress);
    std::array<UiButton*, kFightControlCount> b{};
    for (std::size_t i = 0; i < kFightControlCount; ++i) {
        const auto c = static_cast<FightControl>(i);
        UiButton& button = AddControlButton(world, root, c, layout);
        button.onPress = Forward(gm, kActions[i].press);
        button.onRelease = Forward(gm, kActions[i].release);
        b[i] = &button;
    }
    auto& [left, right, punch, block, sub1, sub2, charge, teleport, pause] = b;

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
    pause->BindKey(Key::Escape);
    pause->BindKey(Key::AppBack);
    pause->BindPadButton(GamepadButton::Start);
}

UiButton& AddControlButton(World& world, GameObject& root, FightControl control,
                           const ControlLayout& layout) {
    const ControlLook& look = LookOf(control);
    const Rect rect = layout.RectOf(control);
    auto& b = AddWidget<UiButton>(world, look.object, rect, &root);
    b.SetBaseColor(layout.ColorOf(control));
    b.cornerRadius = rect.w / 2;
    b.pressedInset = 7;
    // The icon is painted at the size it is drawn: about 60% of the button.
    const int iconPx = static_cast<int>(std::lround(rect.w * 0.6f));
    b.image = CachedIcon(look.icon, iconPx);
    b.imagePadding = (rect.w - static_cast<float>(iconPx)) / 2;
    if (!b.image) {
        b.label = look.label;
        b.labelSize = rect.w * 0.2f;
    }
    return b;
}

void RestyleControlButton(UiButton& b, FightControl control, const ControlLayout& layout,
                          bool repaintIcon) {
    const Rect rect = layout.RectOf(control);
    const float scale = b.rect.w > 0 ? rect.w / b.rect.w : 1;
    b.rect = rect;
    b.SetBaseColor(layout.ColorOf(control));
    b.cornerRadius = rect.w / 2;
    b.labelSize = rect.w * 0.2f;
    b.imagePadding *= scale;  // the icon drawn larger or smaller until it is painted again
    if (!repaintIcon || !b.image) return;
    const int iconPx = static_cast<int>(std::lround(rect.w * 0.6f));
    if (b.image->Width() == iconPx) return;
    b.image = CachedIcon(LookOf(control).icon, iconPx);
    b.imagePadding = (rect.w - static_cast<float>(iconPx)) / 2;
}

}  // namespace content
