#include "content/fight/FirstFightHint.hpp"

#include <array>

#include "content/art/HudIconPainter.hpp"
#include "content/fight/FightWidgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/HeroAutoplay.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;

namespace {

// Above the pause and result boxes (a focus loss may pause under the card), below loading.
constexpr int kCardOrder = 150;

struct Row {
    HudIcon icon;
    HudIcon second;  // the same icon again: none
    const char* action;
    const char* keys;
};

// The keys are those the controls and the hero read: the walk buttons bind the arrows and
// A/D, the hero polls F, E, C, G, V and T itself, and the pause button binds Escape.
constexpr std::array<Row, 8> kRows = {{
    {HudIcon::Left, HudIcon::Right, "WALK", "\u2190 \u2192  or  A D"},
    {HudIcon::Punch, HudIcon::Punch, "PUNCH  (three-hit combo)", "F"},
    {HudIcon::Block, HudIcon::Block, "BLOCK  (hold)", "E"},
    {HudIcon::Charge, HudIcon::Charge, "CHARGE ENERGY  (hold)", "C"},
    {HudIcon::SmallOrb, HudIcon::SmallOrb, "SPECIAL 1  (40 energy)", "G"},
    {HudIcon::BigBeam, HudIcon::BigBeam, "SPECIAL 2  (65 energy)", "V"},
    {HudIcon::Teleport, HudIcon::Teleport, "TELEPORT BEHIND THE ENEMY", "T"},
    {HudIcon::Pause, HudIcon::Pause, "PAUSE", "Esc"},
}};

constexpr Key kDismissKeys[] = {Key::Left, Key::Right, Key::A,     Key::D,         Key::F,
                                Key::E,    Key::C,     Key::G,     Key::V,         Key::T,
                                Key::Up,   Key::Down,  Key::Space, Key::Enter,     Key::Escape,
                                Key::Tab,  Key::W,     Key::S,     Key::Backspace, Key::AppBack};
constexpr GamepadButton kDismissPadButtons[] = {
    GamepadButton::South,     GamepadButton::East,         GamepadButton::West,
    GamepadButton::North,     GamepadButton::LeftShoulder, GamepadButton::RightShoulder,
    GamepadButton::Start,     GamepadButton::Back,         GamepadButton::DpadLeft,
    GamepadButton::DpadRight, GamepadButton::DpadUp,       GamepadButton::DpadDown,
};

constexpr float kIconPx = 36;
constexpr Rect kPanel{250, 40, 780, 470};
constexpr float kRowTop = 84, kRowHeight = 40;

bool BotPlays(const World& world) {
    return world.FindComponent<game::HeroAutoplay>() != nullptr;
}

void AddIcon(World& world, GameObject& parent, HudIcon icon, Rect at) {
    auto& image = AddWidget<UiImage>(world, "HintIcon", at, &parent);
    image.image = PaintHudIcon(icon, static_cast<int>(at.w));
    image.raycastTarget = false;
}

}  // namespace

void FirstFightHint::Start() {
    const auto& progress = game::GameState::Of(world()).progress;
    if (!world().GetSystem<StoreService>() || progress.HasKey(kSeenKey) || BotPlays(world())) {
        gameObject().SetActive(false);
        return;
    }
    Build();
}

void FirstFightHint::Build() {
    // The card is one button over the whole canvas, so a tap anywhere lands on it and on
    // nothing beneath: the dismissing touch never reaches a control.
    auto& card = AddWidget<UiButton>(world(), kObjectName, Canvas::Bounds(), nullptr);
    card.order = kCardOrder;
    card.SetBaseColor({6, 8, 18, 178});
    card.pressedColor = card.normalColor;
    card.cornerRadius = 0;
    card.pressedInset = 0;
    card.focusable = false;
    card.cancel = true;
    for (Key k : kDismissKeys) card.BindKey(k);
    for (GamepadButton b : kDismissPadButtons) card.BindPadButton(b);
    card.BindPadAxis(GamepadAxis::LeftX, -1);
    card.BindPadAxis(GamepadAxis::LeftX, +1);
    const ComponentRef<FirstFightHint> self(Object(), this);
    card.onPress = [self] {
        if (FirstFightHint* h = self.Get()) h->Dismiss();
    };
    card_ = card.gameObject().Ref();

    GameObject& root = card.gameObject();
    auto& panel = AddWidget<UiImage>(world(), "HintPanel", kPanel, &root);
    panel.color = {30, 24, 40, 246};
    panel.cornerRadius = 24;
    panel.raycastTarget = false;
    GameObject& box = panel.gameObject();
    AddText(world(), "HintTitle", &box, {0, 10, kPanel.w, 60}, "YOUR CONTROLS", 42,
            TextAlign::Center, {255, 212, 96, 255});
    AddText(world(), "HintKeysHeading", &box, {kPanel.w - 210, 52, 170, 28}, "KEYS", 22,
            TextAlign::Right, {170, 176, 196, 255});

    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        const float y = kRowTop + kRowHeight * static_cast<float>(i);
        const float iconY = y + (kRowHeight - kIconPx) / 2;
        AddIcon(world(), box, row.icon, {34, iconY, kIconPx, kIconPx});
        if (row.second != row.icon)
            AddIcon(world(), box, row.second, {80, iconY, kIconPx, kIconPx});
        AddText(world(), "HintAction", &box, {140, y, 440, kRowHeight}, row.action, 26,
                TextAlign::Left);
        AddText(world(), "HintKeys", &box, {kPanel.w - 250, y, 210, kRowHeight}, row.keys, 28,
                TextAlign::Right, {255, 226, 150, 255});
    }
    AddText(world(), "HintFoot", &box, {0, kPanel.h - 56, kPanel.w, 44},
            "Tap anywhere or press a key to fight", 28, TextAlign::Center, {200, 214, 240, 255});
}

void FirstFightHint::Dismiss() {
    if (!Showing()) return;
    auto& progress = game::GameState::Of(world()).progress;
    progress.SetInt(kSeenKey, 1);
    progress.Save();
    Close();
}

void FirstFightHint::Close() {
    // Hidden at once, so the press that closed it holds nothing afterwards; time resumes at
    // the end of this frame, so the next frame is the countdown's second, as without the card.
    if (GameObject* c = card_.Get()) c->SetActive(false);
    closing_ = true;
}

void FirstFightHint::LateUpdate() {
    if (!card_) return;
    auto& fight = game::GameState::Of(world()).fight;
    if (!closing_ && BotPlays(world())) Close();  // unsaved: the player never read it
    if (closing_) {
        // A focus loss may have paused the fight under the card: the pause box keeps it.
        if (!fight.gamePaused) world().time().timeScale = 1;
        world().Destroy(card_);
        card_ = {};
        gameObject().SetActive(false);
        return;
    }
    // The set-up ran this frame at full speed, as every fight's first frame does; from the
    // next frame on nothing moves until the card goes.
    world().time().timeScale = 0;
}

}  // namespace content
