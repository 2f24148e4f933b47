/*
 * Builds the fight's status display: a name, life bar and energy row for each fighter, and the
 * countdown. AddSide lays out one fighter's widgets, mirrored for the enemy, and hands references
 * to them to the shared HudMeters component and to the director, which are how the widgets are
 * reached after building. The HudMeters component has to exist before either side is added, since
 * each call fills its own half of it.
 */
#include "content/fight/FightHud.hpp"

#include <memory>
#include <mutex>
#include <string>

#include "content/art/HudIconPainter.hpp"
#include "content/fight/FightWidgets.hpp"
#include "content/fight/FighterNameLabel.hpp"
#include "content/fight/HudMeters.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/match/GameManager.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;

namespace {

constexpr float kMargin = 40;
constexpr float kBarWidth = 500;
constexpr float kBarTop = 42;
constexpr float kBarHeight = 30;
constexpr Color kLifeFill{255, 196, 48, 255};
constexpr Color kLifeLost{112, 26, 26, 230};     // what shows where life is gone
constexpr Color kLifeTrail{255, 244, 226, 235};  // life just lost, before it drains away
constexpr Color kEnergy{120, 214, 255, 255};
constexpr Color kEnergyBack{16, 36, 58, 220};
// Comes to 80. The percentage text starts 9 rows higher and is 32 tall, so the energy row ends at
// 103, inside the 112 rows that FightCamera::kHudBottom keeps clear of the fighters. Moving or
// enlarging these rows means checking that limit too.
constexpr float kEnergyTop = kBarTop + kBarHeight + 8;
constexpr float kEnergyHeight = 16;
constexpr float kEnergyWidth = 300;
constexpr float kIconSize = 26;
constexpr Color kCountdown{255, 222, 96, 255};

// The flag picks the object names, the mirroring and the director fields; x is a left edge for
// both sides, even though the enemy's row is laid out from the right.
struct Side {
    bool hero;
    float x;  // left edge of the bar
    TextAlign align;
};

UiSlider& AddBar(World& world, GameObject& root, std::string name, Rect rect, bool hero, Color back,
                 Color fill, float inset) {
    auto& bar = AddWidget<UiSlider>(world, std::move(name), rect, &root);
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.SetValue(100);
    bar.fillFromRight = !hero;  // both sides drain towards the middle of the screen
    bar.backgroundColor = back;
    bar.fillColor = fill;
    bar.cornerRadius = rect.h / 4;
    bar.fillInset = inset;
    return bar;
}

// The energy icon, painted once for every world.
std::shared_ptr<Image> EnergyIcon() {
    // The lock lets worlds on different threads ask at once without painting twice. The static
    // pointer keeps the image alive after a world is gone, and a null result is not kept as final:
    // the next call paints again.
    static std::mutex mutex;
    static std::shared_ptr<Image> icon;
    const std::lock_guard lock(mutex);
    if (!icon) icon = PaintHudIcon(HudIcon::Charge, static_cast<int>(kIconSize));
    return icon;
}

void AddSide(World& world, GameObject& root, game::GameManager& director, HudMeters& meters,
             const Side& side) {
    auto& name = AddText(world, side.hero ? "PlayerName" : "EnemyName", &root,
                         {side.x, 8, kBarWidth, 32}, "", 26, side.align);
    auto& label = name.gameObject().AddComponent<FighterNameLabel>();
    label.fighterTag = side.hero ? "Player" : "Enemy";
    label.text = RefTo(name);

    // The trail sits under the life bar, whose own background is clear.
    const Rect lifeRect{side.x, kBarTop, kBarWidth, kBarHeight};
    // Added before the life bar so that it draws beneath. If life falls from 100 to 70 while the
    // trail is still at 100, the 30 between shows in the pale trail colour, then in dark red as
    // the trail comes down. Both use the same rectangle and inset, so their edges line up.
    auto& trail = AddBar(world, root, side.hero ? "PlayerLifeTrail" : "EnemyLifeTrail", lifeRect,
                         side.hero, kLifeLost, kLifeTrail, 4);
    auto& bar = AddBar(world, root, side.hero ? "PlayerLifeBar" : "EnemyLifeBar", lifeRect,
                       side.hero, {0, 0, 0, 0}, kLifeFill, 4);

    // Energy: a lightning icon, a thin blue bar and its percentage, unlike the life bar above.
    const float iconX = side.hero ? side.x : side.x + kBarWidth - kIconSize;
    auto& icon = AddWidget<UiImage>(world, side.hero ? "PlayerEnergyIcon" : "EnemyEnergyIcon",
                                    {iconX, kEnergyTop - 5, kIconSize, kIconSize}, &root);
    icon.image = EnergyIcon();
    icon.color = kEnergy;
    icon.raycastTarget = false;
    // The hero's row runs icon, bar, text from the left: with x at 40 the bar starts at 72 and the
    // text at 380. The enemy's runs the other way: from its x, the icon is at 474, the bar at 168
    // and the text at 70.
    const float barX = side.hero ? iconX + kIconSize + 6 : iconX - 6 - kEnergyWidth;
    auto& energyBar =
        AddBar(world, root, side.hero ? "PlayerEnergyBar" : "EnemyEnergyBar",
               {barX, kEnergyTop, kEnergyWidth, kEnergyHeight}, side.hero, kEnergyBack, kEnergy, 3);
    const float textX = side.hero ? barX + kEnergyWidth + 8 : barX - 8 - 90;
    auto& energy = AddText(world, side.hero ? "PlayerEnergy" : "EnemyEnergy", &root,
                           {textX, kEnergyTop - 9, 90, 32}, "100%", 24, side.align, kEnergy);
    (side.hero ? meters.hero : meters.enemy) =
        HudMeters::Side{RefTo(bar), RefTo(trail), RefTo(energyBar)};
    // The director gets just the life bar and the percentage text; the trail and the energy bar
    // are handed to the meters alone.
    if (side.hero) {
        director.pLifeBar = RefTo(bar);
        director.pEnergyText = RefTo(energy);
    } else {
        director.eLifeBar = RefTo(bar);
        director.eEnergyText = RefTo(energy);
    }
}

}  // namespace

void BuildFightHud(World& world, GameObject& root, game::GameManager& director) {
    auto& meters = root.AddComponent<HudMeters>();
    AddSide(world, root, director, meters, {true, kMargin, TextAlign::Left});
    AddSide(world, root, director, meters,
            {false, Canvas::kWidth - kMargin - kBarWidth, TextAlign::Right});

    // Above the controls: the countdown holds the fight, nothing else needs the eye then.
    auto& countdown = AddText(world, "CountdownText", &root, {340, 170, 600, 220}, "3", 160,
                              TextAlign::Center, kCountdown);
    countdown.order = 50;
    director.startFCText = RefTo(countdown);
}

}  // namespace content
