#include "content/LoadingScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/fight/FightWidgets.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/match/LoadManage.hpp"

namespace content {

using namespace ember;
using namespace fight_ui;

namespace {

constexpr Color kGold{255, 212, 96, 255};

constexpr Color kBackdrop{18, 12, 20, 255};

// A soft ember glow behind the title, painted over the backdrop's colour: a picture with no
// see-through pixel is copied without blending. Twelve faint layers grow warmer toward the middle;
// each layer's edge is spread over its band so the glow falls off smoothly, without rings.
Image PaintGlow(int w, int h) {
    constexpr int kLayers = 12;
    Image img(w, h, kBackdrop);
    const float cx = w / 2.0f, cy = h / 2.0f;
    // The glow is the same in its four quarters: one is painted and mirrored into the others
    // (the distances are exact mirrors, so every pixel is as if painted on its own).
    for (int y = 0; y < (h + 1) / 2; ++y) {
        for (int x = 0; x < (w + 1) / 2; ++x) {
            const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) continue;
            for (int i = 0; i < kLayers; ++i) {
                const float k = 1.0f - static_cast<float>(i) / kLayers;
                const float cover = std::clamp((k - d) * kLayers, 0.0f, 1.0f);
                if (cover <= 0.0f) break;  // inner layers are smaller still
                img.Blend(x, y,
                          {255, static_cast<std::uint8_t>(80 + 60 * (1 - k)), 20,
                           static_cast<std::uint8_t>(std::lround(18 * cover))});
            }
            const Color c = img.At(x, y);
            img.Set(w - 1 - x, y, c);
            img.Set(x, h - 1 - y, c);
            img.Set(w - 1 - x, h - 1 - y, c);
        }
    }
    return img;
}

}  // namespace

// The ad object is the menu's to make (EnsureAdManage): the ads and their settings come in
// with the store, after the first frame.
void BuildLoadingScene(World& world) {
    auto& back = AddWidget<UiImage>(world, "LoadingBackdrop", Canvas::Bounds(), nullptr);
    back.color = kBackdrop;
    auto& glow = AddWidget<UiImage>(world, "TitleGlow", {240, 90, 800, 320}, &back.gameObject());
    // Painted at a quarter of its size, once it is drawn, and stretched smoothly.
    glow.image = Image::Deferred(200, 80, [] { return PaintGlow(200, 80); });
    glow.smooth = true;
    glow.raycastTarget = false;
    AddText(world, "Title", &back.gameObject(), {0, 170, Canvas::kWidth, 130}, "EMBER DUEL", 120,
            TextAlign::Center, kGold);
    AddText(world, "Subtitle", &back.gameObject(), {0, 300, Canvas::kWidth, 50},
            "one on one, to the last ember", 30, TextAlign::Center, {236, 200, 190, 255});

    AddText(world, "LoadingText", &back.gameObject(), {340, 470, 600, 40}, "Loading...", 30,
            TextAlign::Left);
    auto& bar = AddWidget<UiSlider>(world, "ProgressBarL", {340, 520, 600, 28}, &back.gameObject());
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.fillColor = kGold;
    bar.cornerRadius = 10;
    bar.fillInset = 4;
    AddText(world, "Tip", &back.gameObject(), {0, 610, Canvas::kWidth, 40},
            "Tip: hold BLOCK and a punch does only half its damage.", 24, TextAlign::Center,
            {170, 150, 160, 255});

    auto& director = world.CreateObject("LoadManage");
    director.AddComponent<game::LoadManage>().progressBarL = RefTo(bar);
}

}  // namespace content
