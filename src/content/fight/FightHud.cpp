#include "content/fight/FightHud.hpp"

#include "content/fight/FightWidgets.hpp"
#include "content/fight/FighterNameLabel.hpp"
#include "engine/ui/Canvas.hpp"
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
constexpr Color kLifeLost{112, 26, 26, 230};  // what shows where life is gone
constexpr Color kEnergy{120, 214, 255, 255};
constexpr Color kCountdown{255, 222, 96, 255};

struct Side {
    bool hero;
    float x;  // left edge of the bar
    TextAlign align;
};

UiSlider& AddLifeBar(World& world, GameObject& root, const Side& side) {
    auto& bar = AddWidget<UiSlider>(world, side.hero ? "PlayerLifeBar" : "EnemyLifeBar",
                                    {side.x, kBarTop, kBarWidth, kBarHeight}, &root);
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.SetValue(100);
    bar.fillFromRight = !side.hero;  // both bars drain towards the middle of the screen
    bar.backgroundColor = kLifeLost;
    bar.fillColor = kLifeFill;
    bar.cornerRadius = 8;
    bar.fillInset = 4;
    return bar;
}

void AddSide(World& world, GameObject& root, game::GameManager& director, const Side& side) {
    auto& name = AddText(world, side.hero ? "PlayerName" : "EnemyName", &root,
                         {side.x, 8, kBarWidth, 32}, "", 26, side.align);
    auto& label = name.gameObject().AddComponent<FighterNameLabel>();
    label.fighterTag = side.hero ? "Player" : "Enemy";
    label.text = RefTo(name);

    auto& bar = AddLifeBar(world, root, side);
    const float energyX = side.hero ? side.x : side.x + kBarWidth - 200;
    auto& energy =
        AddText(world, side.hero ? "PlayerEnergy" : "EnemyEnergy", &root,
                {energyX, kBarTop + kBarHeight + 4, 200, 32}, "100%", 26, side.align, kEnergy);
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
    AddSide(world, root, director, {true, kMargin, TextAlign::Left});
    AddSide(world, root, director, {false, Canvas::kWidth - kMargin - kBarWidth, TextAlign::Right});

    // Above the controls: the countdown holds the fight, nothing else needs the eye then.
    auto& countdown = AddText(world, "CountdownText", &root, {340, 170, 600, 220}, "3", 160,
                              TextAlign::Center, kCountdown);
    countdown.order = 50;
    director.startFCText = RefTo(countdown);
}

}  // namespace content
