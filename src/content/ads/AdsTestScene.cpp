/*
 * Lays out a backdrop, a heading and five empty text lines, then hands those lines to an AdsTest
 * component on an object of its own.
 */
#include "content/ads/AdsTestScene.hpp"

#include <string>

#include "content/fight/FightWidgets.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ads/AdsTest.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;

void BuildAdsTestScene(World& world) {
    auto& back = AddWidget<UiImage>(world, "AdsTestBackdrop", Canvas::Bounds(), nullptr);
    back.color = {20, 24, 34, 255};
    GameObject& b = back.gameObject();
    AddText(world, "Heading", &b, {60, 40, 1160, 70}, "Ad test", 52, TextAlign::Left,
            {255, 212, 96, 255});

    auto& test = world.CreateObject("AdsTest").AddComponent<game::AdsTest>();
    // Pointers to the component's handles let one loop fill them in order; the lines sit at y =
    // 140 + 80 * i, from 140 to 460.
    ComponentRef<UiText>* lines[] = {&test.Text1, &test.Text2, &test.Text3, &test.Text4,
                                     &test.Text5};
    for (int i = 0; i < 5; ++i) {
        UiText& t = AddText(world, "Text" + std::to_string(i + 1), &b,
                            {60, 140 + 80.0f * i, 1160, 60}, "", 30, TextAlign::Left);
        *lines[i] = RefTo(t);
    }
}

}  // namespace content
