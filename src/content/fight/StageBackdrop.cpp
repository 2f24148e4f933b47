#include "content/fight/StageBackdrop.hpp"

#include <array>
#include <cmath>
#include <mutex>

#include "content/art/StagePainter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace content {

using namespace ember;

namespace {

// 72 reference pixels per world unit: painted at the size they are drawn.
constexpr float kPixelsPerUnit = 72;

int Pixels(float units) {
    return static_cast<int>(std::lround(units * kPixelsPerUnit));
}

constexpr float kTop = StageBackdrop::kSkyHeight / 2;

// The sky with the floor strip painted over its foot: the two never move apart, so they are
// composed once into one solid picture, copied once a frame with nothing drawn twice. The sky
// is painted straight onto the picture: painting holds one backdrop and a floor strip.
Image PaintStage(int k) {
    const int w = Pixels(StageBackdrop::kWidth);
    Image picture(w, Pixels(kTop - StageBackdrop::kBottom), Color{0, 0, 0, 255});
    PaintBackgroundOnto(picture, k, Pixels(StageBackdrop::kSkyHeight));
    picture.Draw(*PaintGround(k, w, Pixels(StageBackdrop::kGroundHeight)), 0,
                 Pixels(kTop - StageBackdrop::kGroundTop));
    return picture;
}

// Made on first use (worlds on several threads share the cache), painted when first drawn,
// and painted again when a zoomed texture of it is made: the window lets the pixels go once
// a texture holds them.
SpritePtr StageSprite(int stage) {
    static std::mutex mutex;
    static std::array<SpritePtr, kStageCount> cache;
    const std::lock_guard lock(mutex);
    const int k = ((stage % kStageCount) + kStageCount) % kStageCount;
    SpritePtr& slot = cache[static_cast<std::size_t>(k)];
    if (!slot) {
        auto sprite = std::make_shared<Sprite>();
        sprite->image =
            Image::Deferred(Pixels(StageBackdrop::kWidth), Pixels(kTop - StageBackdrop::kBottom),
                            [k] { return PaintStage(k); });
        sprite->pixelsPerUnit = kPixelsPerUnit;
        // The object stands at the sky's centre.
        const float top = kTop;
        sprite->pivot = {0.5f, -StageBackdrop::kBottom / (top - StageBackdrop::kBottom)};
        slot = std::move(sprite);
    }
    return slot;
}

}  // namespace

void StageBackdrop::Awake() {
    if (ground) return;  // drawn with the sky
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>())
        renderer->sprite = StageSprite(stage);
}

}  // namespace content
